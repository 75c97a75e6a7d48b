// The reminder window after the start-up library is opened and a user logs in: shown when
// the library defines reminders and "自动打开" is on, and its check box decides the next start.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QFile>
#include <QTest>
#include <optional>

#include "DemoLibrary.h"
#include "ShellFixture.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/LibraryPassword.h"
#include "shell/windows/TfrmMain.h"
#include "support/Child.h"
#include "support/TempDir.h"

using qor::shell::TfrmMain;
using qor::test::child;

namespace {

class RemindersAfterOpening : public ::testing::Test {
 protected:
  // Starts the program on the demo library (which reminds of purchase dates) or on the
  // fixture's library (which defines no reminders) and logs admin in.
  bool remindedAtStart(bool demoLibrary, const std::function<void(QDialog&)>& inWindow = {}) {
    if (demoLibrary && !QFile::exists(demoPath()))
      qor::demo::createDemoLibrary(demoPath(), qor::settings::libraryPassword(f.ini), 20);
    f.context.arguments = {demoLibrary ? demoPath() : f.libraryPath()};
    TfrmMain window(f.context);
    qor::test::loginWhenAsked("admin", "");
    const bool shown = qor::test::remindersShownDuring([&] { window.FormActivate(); }, inWindow);
    EXPECT_TRUE(f.context.state.libraryOpen);
    return shown;
  }
  QString demoPath() const { return files.file(qor::demo::kLibraryFileName); }

  qor::test::ShellFixture f;
  qor::test::TempDir files;
};

TEST_F(RemindersAfterOpening, ShownWhenTheLibraryRemindsAndAutoOpenIsOn) {
  const struct {
    const char* name;
    bool demoLibrary;
    std::optional<bool> autoOpen;  // qor2000/Event; nothing: not in the settings file
    bool shown;
  } cases[] = {
      {"reminders, key absent", true, std::nullopt, true},
      {"reminders, key on", true, true, true},
      {"reminders, key off", true, false, false},
      {"no reminders, key on", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.autoOpen)
      f.ini.writeBool("qor2000", "Event", *c.autoOpen);
    else
      f.ini.deleteKey("qor2000", "Event");
    bool onTop = false;
    EXPECT_EQ(remindedAtStart(c.demoLibrary,
                              [&](QDialog& window) {
                                onTop = window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                              }),
              c.shown);
    EXPECT_EQ(onTop, c.shown);
  }
}

TEST_F(RemindersAfterOpening, UntickingAutoOpenKeepsTheWindowClosedAtTheNextStart) {
  bool ticked = false;
  ASSERT_TRUE(remindedAtStart(true, [&](QDialog& window) {
    auto* autoOpen = child<QCheckBox>(window, "chkAutoOpen");
    ticked = autoOpen->isChecked();
    QTest::mouseClick(autoOpen, Qt::LeftButton);
  }));
  EXPECT_TRUE(ticked);
  EXPECT_FALSE(f.ini.readBool("qor2000", "Event", true));
  EXPECT_FALSE(remindedAtStart(true));
}

}  // namespace
