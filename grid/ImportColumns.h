#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "core/dictionary/CaptionServices.h"

namespace qor::data {
class Recordset;
}

namespace qor::grid {

// The grid field a column of an imported file stands for. A column may carry the field's
// name, the title the grid shows above it or the field's caption in the dictionary (files
// exported from the grid carry titles, files made by hand often captions); names are
// compared without case, and a field's own name wins over another field's title or caption.
class ImportColumns {
 public:
  // captions: the dictionary's (field, caption) pairs of the grid's application.
  ImportColumns(const data::Recordset& grid, const core::CaptionMap& captions);

  // The grid field's index, -1 when the name stands for none.
  int fieldOf(const QString& columnName) const;

 private:
  QList<QPair<QString, int>> names_;  // in the order they are tried
};

// The closing words of an import's report that name the columns left out, empty when there
// are none.
QString leftOutColumnsText(const QStringList& columns);

}  // namespace qor::grid
