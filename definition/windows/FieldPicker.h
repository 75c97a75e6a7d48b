#pragma once

#include <QStringList>
#include <QWidget>

class QListWidget;
class QPushButton;

namespace qor::definition {

// Two lists of field names, "可用字段：" and "选定字段：", and the buttons that move fields
// between them: ">" and "<" the current field, ">>" and "<<" all of them; a double click
// moves the field clicked. A button is enabled only when it has something to move.
class FieldPicker : public QWidget {
  Q_OBJECT

 public:
  explicit FieldPicker(QWidget* parent = nullptr);

  // Offers the fields, none of them selected.
  void offer(const QStringList& fields);
  QStringList available() const;
  QStringList selected() const;

 signals:
  void moved();

 private:
  void afterMove();

  QListWidget* availableList_;
  QListWidget* selectedList_;
  QPushButton* addButton_;
  QPushButton* removeButton_;
  QPushButton* addAllButton_;
  QPushButton* removeAllButton_;
};

// The names a list holds, in order.
QStringList listEntries(const QListWidget& list);

}  // namespace qor::definition
