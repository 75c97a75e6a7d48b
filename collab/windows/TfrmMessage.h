#pragma once

#include <QWidget>
#include <memory>

#include "core/library/UserState.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTableView;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qor::data {
class Connection;
class Recordset;
class RecordsetModel;
}  // namespace qor::data
namespace qor::ui {
class Prompter;
class RecordNavigator;
}  // namespace qor::ui

namespace qor::collab {

// Which notices the message window shows: the user's unread ones (marked read as they are
// shown) or every notice addressed to the user.
enum class MessageMode { Unread, History };

// The message window ("系统消息"): a tree of titles, the notices as a card and as a table,
// their recipients and readers. It loads when first shown.
class TfrmMessage : public QWidget {
  Q_OBJECT
 public:
  TfrmMessage(data::Connection& connection, ui::Prompter& prompter, core::UserState user,
              MessageMode mode, QWidget* parent = nullptr);
  ~TfrmMessage() override;

  MessageMode mode() const { return mode_; }
  data::Recordset* records() const { return records_.get(); }

 protected:
  void showEvent(QShowEvent* event) override;

 private slots:
  void showCurrentNotice();
  void treeClick(QTreeWidgetItem* item);
  void titleClick(int column);
  void btnDeleteClick();
  void btnPrintClick();

 private:
  QWidget* makeCardPage();
  QWidget* makeBottomBar();
  void load();
  // The table page shows 标题, 内容, 发送日期 and 发送人, in that order.
  void showColumnsInOrder();
  void fillTitleTree();
  void showCount();
  void placeNavigator();

  data::Connection& connection_;
  ui::Prompter& prompter_;
  core::UserState user_;
  MessageMode mode_;
  bool loaded_ = false;
  std::shared_ptr<data::Recordset> records_;
  data::RecordsetModel* model_ = nullptr;

  QTreeWidget* titleTree_;
  QTabWidget* pages_;
  QLineEdit* title_;
  QPlainTextEdit* content_;
  QLineEdit* editor_;
  QLineEdit* informDate_;
  QLineEdit* sentTo_;
  QLabel* readersLabel_;
  QLineEdit* readers_;
  QTableView* grid_;
  ui::RecordNavigator* navigator_;
  QToolButton* delete_;
  QLabel* count_;
  QCheckBox* showReaders_;
};

// Opens a new message window, not modal, as the most recent one.
TfrmMessage* openMessageWindow(data::Connection& connection, ui::Prompter& prompter,
                               const core::UserState& user, MessageMode mode);
// The message window opened last, while it is open.
TfrmMessage* recentMessageWindow();

}  // namespace qor::collab
