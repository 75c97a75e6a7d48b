#pragma once

#include <QDialog>
#include <QList>

class QPlainTextEdit;
class QTabWidget;

namespace qor::data {
class Connection;
}
namespace qor::ui {
class Prompter;
}

namespace qor::definition {

struct ValueListPage;

// "<title>-数据列表维护": the value lists of all fields of an application at once, one page
// per field with a value list (or without a type: the text fields registered for a detail
// table). "确认" stores every page and closes with OK.
class TfrmCode1 : public QDialog {
  Q_OBJECT

 public:
  TfrmCode1(data::Connection& connection, ui::Prompter& prompter, const QString& appTitle,
            QWidget* parent = nullptr);

  // Reads the value lists into the pages; a failure is shown and leaves no page.
  void FormActivate();

 private slots:
  void btnOKClick();

 private:
  data::Connection& connection_;
  ui::Prompter& prompter_;
  QString appTitle_;
  QTabWidget* pages_ = nullptr;
  QList<QString> pageFields_;
  QList<QPlainTextEdit*> memos_;
};

// Opens the value-list window modally; true when the lists were stored.
bool showValueListEditor(data::Connection& connection, ui::Prompter& prompter,
                         const QString& appTitle, QWidget* parent);

}  // namespace qor::definition
