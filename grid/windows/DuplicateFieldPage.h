#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QGridLayout;

namespace qor::grid {

// A field offered to the duplicate check: its caption shown, its name as the hint.
struct OfferedCheckField {
  QString name;
  QString caption;
  bool comparable = true;
};

// The page "查重字段": one check box per field in columns of twelve, all comparable fields
// ticked, the others disabled; "全选" ticks or unticks every enabled box.
class DuplicateFieldPage : public QWidget {
  Q_OBJECT
 public:
  explicit DuplicateFieldPage(QWidget* parent = nullptr);

  // Once, when the table is open.
  void setFields(const QList<OfferedCheckField>& fields);
  // The names of the ticked, enabled boxes, in field order.
  QStringList selectedFields() const;

 private:
  void tickAll(bool ticked);

  struct FieldBox {
    QCheckBox* box;
    QString name;
  };

  QCheckBox* selectAll_ = nullptr;
  QGridLayout* boxLayout_ = nullptr;
  QList<FieldBox> fieldBoxes_;
};

}  // namespace qor::grid
