#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QLineEdit;
class QPushButton;

namespace qor::core {
struct AppContext;
struct TableChange;
}  // namespace qor::core
namespace qor::data {
class Connection;
}
namespace qor::ui {
class Prompter;
}

namespace qor::definition {

class FieldDesignGrid;

// "新建数据表": a table name and rows of fields, created through the library's dialect on
// "确定". "修改表结构": the table's fields shown unchangeable, new rows added to it on
// "确定", its rows kept. Faults of the design are shown and the dialog stays open.
class TfrmTableDesign : public QDialog {
  Q_OBJECT

 public:
  // A new table.
  TfrmTableDesign(data::Connection& connection, ui::Prompter& prompter, QWidget* parent = nullptr);
  // New fields for the existing user table.
  TfrmTableDesign(data::Connection& connection, ui::Prompter& prompter, const QString& table,
                  QWidget* parent = nullptr);

  QString tableName() const;

 private slots:
  void btnOKClick();
  // Removes the current field row; an existing field is dropped once the user agrees.
  void deleteFieldClick();

 private:
  enum class Mode { NewTable, ChangeTable };
  void buildControls();
  // The fault of what the dialog holds, empty when none; then the change is made.
  QString designProblem() const;
  void applyDesign();
  // What "新建数据表" made, shown before the window closes.
  QString creationReport() const;
  core::TableChange change() const;

  data::Connection& connection_;
  ui::Prompter& prompter_;
  Mode mode_;
  QLineEdit* tableNameBox_ = nullptr;
  FieldDesignGrid* fieldGrid_ = nullptr;
  QPushButton* deleteFieldButton_ = nullptr;
};

// Opens "新建数据表" modally; the name of the created table, nothing when cancelled.
std::optional<QString> designNewTable(core::AppContext& context, QWidget* parent = nullptr);

// Opens "修改表结构" on a user table modally; true when the table was changed. A system table
// or a missing one is refused with a message.
bool changeTableDesign(core::AppContext& context, const QString& table, QWidget* parent = nullptr);

}  // namespace qor::definition
