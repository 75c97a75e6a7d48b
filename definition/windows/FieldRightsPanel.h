#pragma once

#include <QList>
#include <QWidget>

#include "definition/AppFieldRights.h"

class QCheckBox;
class QVBoxLayout;

namespace qor::definition {

// The panel of one user's field rights: a header and one line per field with the boxes
// "允许写" and "允许读". Each line is named "fieldRow_" + the field name.
class FieldRightsPanel : public QWidget {
  Q_OBJECT
 public:
  explicit FieldRightsPanel(QWidget* parent = nullptr);

  void showLines(const QList<FieldRightLine>& lines);
  QList<FieldRightLine> lines() const;
  void clear();

 private:
  struct Line {
    QString fieldName;
    QCheckBox* write = nullptr;
    QCheckBox* read = nullptr;
  };

  QWidget* linesBox_ = nullptr;
  QVBoxLayout* linesLayout_ = nullptr;
  QList<Line> lines_;
};

}  // namespace qor::definition
