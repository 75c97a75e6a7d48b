#pragma once

#include <gtest/gtest.h>
#include <QList>
#include <QStringList>
#include <QUrl>
#include <memory>

#include "ShellFixture.h"
#include "shell/dispatch/ApplicationOpener.h"
#include "shell/dispatch/DesktopShell.h"
#include "shell/dispatch/MainWindowControls.h"

namespace qor::test {

// The main window as the dispatch sees it, recording what it is asked.
class RecordingMainWindow final : public shell::MainWindowControls {
 public:
  void showWaitPanel(const QString& text) override {
    waitTexts.append(text);
    ++waitShown;
  }
  void hideWaitPanel() override { ++waitHidden; }
  void setStatusText(StatusPanel panel, const QString& text) override {
    (panel == StatusPanel::Message ? messages : applications).append(text);
  }
  bool showChildWindow(const QString& caption) override { return childWindows.contains(caption); }
  void openStartupLibrary() override { ++startupOpens; }
  void runCommand(shell::ShellCommand command) override { commands.append(command); }
  void applySkin(int skin) override { skins.append(skin); }

  QStringList waitTexts;
  int waitShown = 0;
  int waitHidden = 0;
  QStringList messages;
  QStringList applications;
  QStringList childWindows;
  int startupOpens = 0;
  QList<shell::ShellCommand> commands;
  QList<int> skins;
};

// The desktop, recording what would have been opened or started.
class RecordingDesktop final : public shell::DesktopShell {
 public:
  void openUrl(const QUrl& url) override { urls.append(url); }
  void startProgram(const QString& program, const QString&) override { programs.append(program); }
  bool showWindowTitled(const QString& caption) override { return windows.contains(caption); }

  QList<QUrl> urls;
  QStringList programs;
  QStringList windows;  // captions of windows already up
};

// One window a target opened: which target ("grid", "form", "statistics", "list",
// "codes", "module", "browser", "media"), what for and, for grids, where.
struct OpenedWindow {
  QString target;
  QString title;  // the title, the module, the address or the file
  shell::WindowRequest request{};
  shell::GridPlacement placement = shell::GridPlacement::OpenNew;
};

// A library with user tables and application rows, a logged-in user and an opener whose
// targets all record what they are asked to open (plugTargets) or are left unbuilt. On a
// PostgreSQL library that has no server, nothing is set up (the test skips).
class DispatchFixture {
 protected:
  explicit DispatchFixture(LibraryFixture::Kind kind = LibraryFixture::Kind::SQLite);

  // Adds an application row: title, Flag, FirstTable and any further columns; the title
  // goes into the user's application list. Returns its id.
  int addApplication(const QString& title, const QString& flag, const QString& table = {},
                     const data::Params& columns = {});
  void logIn(const QString& name, int level, const QString& group = {});
  void plugTargets();
  void openEntry(shell::NavigationEntry::Source source, const QString& caption, int image,
                 int parentImage = -1);
  QStringList targetsOpened() const;

  ShellFixture f;
  RecordingMainWindow mainWindow;
  RecordingDesktop* desktop = nullptr;
  std::unique_ptr<shell::ApplicationOpener> opener;
  QList<OpenedWindow> opened;
  QString recentGrid;
  bool browserPageOpen = false;
};

class DispatchTest : public DispatchFixture, public ::testing::Test {};

// Runs once per engine: TEST_P with INSTANTIATE_TEST_SUITE_P(Engines, ..., kLibraryKinds,
// libraryKindName).
class DispatchEngineTest : public DispatchFixture,
                           public ::testing::TestWithParam<LibraryFixture::Kind> {
 protected:
  DispatchEngineTest() : DispatchFixture(GetParam()) {}
  void SetUp() override;
};

}  // namespace qor::test
