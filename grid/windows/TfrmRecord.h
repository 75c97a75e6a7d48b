#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QTabWidget;
class QWidget;

namespace qor::data {
class Connection;
}
namespace qor::ui {
class Prompter;
}

namespace qor::grid {

// Whether the receivers may be changed or only looked at.
enum class ReceiverMode { Choose, ViewOnly };

// The receivers of a notice: one check box per user (tab "用户") and per group (tab
// "用户组"), ticked for the names of the given list; "确认" makes the list anew from the
// ticked boxes.
class TfrmRecord : public QDialog {
  Q_OBJECT
 public:
  TfrmRecord(data::Connection& connection, ui::Prompter& prompter, QStringList receiverList,
             ReceiverMode mode, QWidget* parent = nullptr);

  // Reads the users and groups and puts up their boxes.
  void loadNames();
  // The list in the receiver-list form (grid/ReceiverList.h) after "确认"; the given one
  // otherwise.
  QStringList receiverList() const { return receiverList_; }

 private slots:
  void btnOKClick();

 private:
  QList<QCheckBox*> addNameBoxes(QWidget& page, const QStringList& names);
  static QStringList tickedNames(const QList<QCheckBox*>& boxes);

  data::Connection& connection_;
  ui::Prompter& prompter_;
  QStringList receiverList_;
  ReceiverMode mode_;
  QTabWidget* pages_ = nullptr;
  QWidget* userPage_ = nullptr;
  QWidget* groupPage_ = nullptr;
  QList<QCheckBox*> userBoxes_;
  QList<QCheckBox*> groupBoxes_;
};

// Shows the dialog modally; true when the list was confirmed (and rewritten).
bool pickReceivers(data::Connection& connection, ui::Prompter& prompter, QStringList& receiverList,
                   ReceiverMode mode, QWidget* parent = nullptr);

}  // namespace qor::grid
