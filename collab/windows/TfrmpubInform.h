#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace qor::data {
class Connection;
}
namespace qor::ui {
class Prompter;
}

namespace qor::collab {

// The notice editor ("消息发送"): title, body, author and the recipients, everybody
// ("全部") or those chosen in the user picker ("设置"). "发消息" stores the notice and
// closes; "取消发送" closes without storing anything.
class TfrmpubInform : public QDialog {
  Q_OBJECT
 public:
  TfrmpubInform(data::Connection& connection, ui::Prompter& prompter, QWidget* parent = nullptr);

 private slots:
  void chooseRecipients();
  void btnSendClick();

 private:
  bool draftIsComplete();

  data::Connection& connection_;
  ui::Prompter& prompter_;
  // The picker's list of the chosen recipients (users, empty line, groups).
  QStringList pickerList_;
  QLineEdit* title_;
  QPlainTextEdit* content_;
  QLineEdit* editor_;
  QRadioButton* everybody_;
  QRadioButton* chosen_;
};

// Shows the editor modally.
void showNoticeEditor(data::Connection& connection, ui::Prompter& prompter,
                      QWidget* parent = nullptr);

}  // namespace qor::collab
