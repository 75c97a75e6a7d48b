#pragma once

#include <QList>
#include <QString>

namespace qor::data {
class Recordset;
}

namespace qor::grid {

// A column of the grid as the record hint names it.
struct HintColumn {
  int field = -1;
  QString title;
};

// The hint over the current record: one line per column, "【title】∶value". Memos show
// their whole text, pictures and OLE objects whether they hold one; at most 60 lines, a
// longer hint ends with "......".
QString recordHint(const data::Recordset& records, const QList<HintColumn>& columns);

}  // namespace qor::grid
