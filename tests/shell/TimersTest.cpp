/*
 * Unit tests for NoticeTimer, stepped by tick(), with its unread-check and show-messages callbacks
 * replaced by lambdas; also tests for the status-bar date and weekday texts. They pin down these
 * rules: start() uses a 1000 ms first interval, and later intervals are Message/Time seconds, so 7
 * gives 7000 ms. Zero stops the timer before any check. Unread notices pause the timer while they
 * are shown, and polling then resumes at 5000 ms when the settings file has no Time key.
 */
#include <gtest/gtest.h>
#include <QDateTime>

#include "platform/settings/IniFile.h"
#include "shell/ClockText.h"
#include "shell/NoticeTimer.h"
#include "support/TempDir.h"

using qor::settings::IniFile;
using qor::shell::NoticeTimer;

TEST(NoticeTimer, PollsEveryMessageTimeSecondsAfterAFirstSecond) {
  qor::test::TempDir dir;
  IniFile ini(dir.file("qor2000.ini"));
  ini.writeInteger("Message", "Time", 7);
  NoticeTimer timer(ini);
  int checks = 0;
  // Comma expression: counts the call, then reports nothing unread.
  timer.setUnreadCheck([&] { return ++checks, false; });
  timer.start();
  EXPECT_EQ(timer.interval(), 1000);
  timer.tick();
  EXPECT_EQ(checks, 1);
  EXPECT_TRUE(timer.isActive());
  EXPECT_EQ(timer.interval(), 7000);
}

TEST(NoticeTimer, TimeZeroStopsPolling) {
  qor::test::TempDir dir;
  IniFile ini(dir.file("qor2000.ini"));
  ini.writeInteger("Message", "Time", 0);
  NoticeTimer timer(ini);
  int checks = 0;
  timer.setUnreadCheck([&] { return ++checks, true; });
  timer.start();
  timer.tick();
  EXPECT_FALSE(timer.isActive());
  EXPECT_EQ(checks, 0);
}

TEST(NoticeTimer, UnreadNoticesOpenTheMessagesWhileTheTimerPauses) {
  qor::test::TempDir dir;
  IniFile ini(dir.file("qor2000.ini"));
  NoticeTimer timer(ini);
  bool activeWhileShown = true;
  timer.setUnreadCheck([] { return true; });
  // Captures isActive at the moment the messages are shown.
  timer.setShowMessages([&] { activeWhileShown = timer.isActive(); });
  timer.start();
  timer.tick();
  EXPECT_FALSE(activeWhileShown);
  EXPECT_TRUE(timer.isActive());
  EXPECT_EQ(timer.interval(), 5000);
}

TEST(ClockText, StatusPanelsShowChineseDateAndWeekday) {
  const QDateTime moment(QDate(2024, 3, 3), QTime(9, 5, 7));
  EXPECT_EQ(qor::shell::statusDateTimeText(moment), QString("2024年03月03日 09:05:07"));
  // The weekday text begins with a space; 2024-03-03 is a Sunday and 2024-03-09 a Saturday.
  EXPECT_EQ(qor::shell::statusWeekdayText(moment.date()), QString(" 星期日"));
  EXPECT_EQ(qor::shell::statusWeekdayText(QDate(2024, 3, 9)), QString(" 星期六"));
}
