#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace qor::data {
class Connection;
}
namespace qor::ui {
class Prompter;
}

namespace qor::collab {

// The phone number look-up ("手机归属地查询"): the region and network of a mobile number
// from its first seven digits. Typing the seventh digit looks up at once; "确认" and Enter
// look up whatever has been typed.
class TfrmMod : public QDialog {
  Q_OBJECT
 public:
  TfrmMod(data::Connection& connection, ui::Prompter& prompter, QWidget* parent = nullptr);

 private slots:
  void numberEdited(const QString& text);
  void btnOKClick();

 private:
  void lookUp();

  data::Connection& connection_;
  ui::Prompter& prompter_;
  QLineEdit* number_;
  QPlainTextEdit* result_;
};

// Shows the look-up modally; a library without the prefix table is reported instead.
void showPhoneLookUp(data::Connection& connection, ui::Prompter& prompter,
                     QWidget* parent = nullptr);

}  // namespace qor::collab
