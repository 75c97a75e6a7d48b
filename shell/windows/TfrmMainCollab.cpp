// The collaboration windows as the main window offers them: the notice polling and the
// built-in titles of the notices, reminders, weekly plan and phone look-up.
#include <QAction>
#include <QDesktopServices>
#include <QUrl>

#include "collab/NoticeReading.h"
#include "collab/windows/TfrmEvent.h"
#include "collab/windows/TfrmMessage.h"
#include "collab/windows/TfrmMod.h"
#include "collab/windows/TfrmWorkPlan.h"
#include "collab/windows/TfrmpubInform.h"
#include "core/library/AppContext.h"
#include "platform/ui/Prompter.h"
#include "shell/GuardedAction.h"
#include "shell/NoticeTimer.h"
#include "shell/dispatch/ApplicationOpener.h"
#include "shell/windows/TfrmMain.h"

namespace qor::shell {

void TfrmMain::plugCollaboration() {
  noticeTimer_->setUnreadCheck([this] {
    bool unread = false;
    runGuarded(context_, [&] {
      unread = collab::hasUnreadNotices(*context_.connection, context_.user.userName);
    });
    return unread;
  });
  const auto openMessages = [this](collab::MessageMode mode) {
    collab::openMessageWindow(*context_.connection, *context_.prompter, context_.user, mode);
  };
  noticeTimer_->setShowMessages([openMessages] { openMessages(collab::MessageMode::Unread); });

  connect(action(QStringLiteral("actPublishNotice")), &QAction::triggered, this,
          [this] { opener_->openByTitle(QStringLiteral("信息发布"), QString()); });
  connect(action(QStringLiteral("actNoticeHistory")), &QAction::triggered, this,
          [this] { opener_->openByTitle(QStringLiteral("历史消息"), QString()); });
  connect(action(QStringLiteral("actViewNotices")), &QAction::triggered, this,
          &TfrmMain::showUnreadNotices);

  ApplicationTargets& targets = opener_->targets();
  targets.setModule(QStringLiteral("信息发布"), [this] {
    collab::showNoticeEditor(*context_.connection, *context_.prompter, this);
  });
  targets.setModule(QStringLiteral("历史消息"),
                    [openMessages] { openMessages(collab::MessageMode::History); });
  targets.setModule(QStringLiteral("事件提醒"), [this] { collab::showReminders(context_, this); });
  targets.setModule(QStringLiteral("手机归属地"), [this] {
    collab::showPhoneLookUp(*context_.connection, *context_.prompter, this);
  });
  targets.setModule(QStringLiteral("一周工作安排"), [this] {
    collab::showWorkPlan(
        context_, [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); },
        this);
  });
}

void TfrmMain::remindAfterOpening() {
  if (!context_.state.libraryOpen) return;
  runGuarded(context_, [this] { collab::showRemindersAfterOpening(context_, this); });
}

void TfrmMain::showUnreadNotices() {
  runGuarded(context_, [this] {
    if (collab::hasUnreadNotices(*context_.connection, context_.user.userName))
      collab::openMessageWindow(*context_.connection, *context_.prompter, context_.user,
                                collab::MessageMode::Unread);
    else
      context_.prompter->inform(QStringLiteral("系统提示"), QStringLiteral("没有发现新消息!"));
  });
}

}  // namespace qor::shell
