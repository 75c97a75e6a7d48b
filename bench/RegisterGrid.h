#pragma once

// The demo library's register grown to many rows, made in a child process (so that the
// memory the maker holds does not count in the benchmark's peak), and a grid window over it
// for admin on the offscreen platform.
#include <sys/wait.h>
#include <unistd.h>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "BenchSupport.h"
#include "DemoLibrary.h"
#include "RawSqlite.h"
#include "core/library/AppContext.h"
#include "core/library/LibraryFile.h"
#include "grid/windows/GridHost.h"
#include "grid/windows/TfrmDBGrid.h"
#include "platform/data/Connection.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/DataGrid.h"
#include "shell/dispatch/ApplicationRow.h"
#include "shell/dispatch/ApplicationValues.h"

namespace qor::bench {

inline const QString kRegisterTable = QStringLiteral("设备管理");

inline void createLibraryApart(const QString& path, int rows) {
  std::printf("creating the demo library with %d register rows...\n", rows);
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    demo::createDemoLibrary(path, QString(), rows);
    std::_Exit(0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "making the demo library failed\n");
    std::exit(1);
  }
}

inline long peakMemoryKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
  return -1;
}

// Paints the grid's visible part now, as the screen would show it.
inline void paint(ui::DataGrid& grid) { grid.viewport()->grab(); }

// Owns the program's QApplication, made once the library is there (the library is made in
// a forked child, which must not inherit a running application).
class RegisterGrid {
 public:
  RegisterGrid(int& argc, char** argv, int rows) : path_(folder_.filePath(demo::kLibraryFileName)) {
    createLibraryApart(path_, rows);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QApplication>(argc, argv);
  }

  const QString& path() const { return path_; }
  // Shows the register of a server library (the connection string) instead of the file's.
  void useServerLibrary(const QString& connectionString) { serverLibrary_ = connectionString; }

  // Connects, logs admin in and makes the window (not yet showing the application).
  grid::TfrmDBGrid& window() {
    if (window_) return *window_;
    ini_ = std::make_unique<settings::IniFile>(folder_.filePath(QStringLiteral("qor2000.ini")));
    if (serverLibrary_.isEmpty())
      core::connectLibraryFile(connection_, path_, QString());
    else
      connection_.open(serverLibrary_);
    context_.connection = &connection_;
    context_.settings = ini_.get();
    context_.prompter = &prompter_;
    context_.user.userName = QStringLiteral("admin");
    context_.user.level = 0;
    row_ = shell::findApplication(connection_, kRegisterTable);
    if (!row_) {
      std::fprintf(stderr, "the demo library has no application 设备管理\n");
      std::exit(1);
    }
    shell::takeApplication(context_.app, *row_, connection_, context_.user, *ini_);
    grid::GridHost host;
    host.showRecordCounter = [this](const QString& text) { counter_ = text; };
    window_ = std::make_unique<grid::TfrmDBGrid>(context_, host);
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    window_->resize(1280, 800);
    window_->show();
    return *window_;
  }

  void showApplication() { window().showApplication(row_->mainTable, row_->title, QString()); }
  // Closes the window and drops its rows, so that the next window() starts afresh.
  void closeWindow() {
    window_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    counter_.clear();
  }
  const QString& counter() const { return counter_; }
  settings::IniFile& settings() { return *ini_; }
  core::AppContext& context() { return context_; }

 private:
  std::unique_ptr<QApplication> app_;  // first made, last gone
  QTemporaryDir folder_;
  QString path_;
  QString serverLibrary_;
  std::unique_ptr<settings::IniFile> ini_;
  data::Connection connection_;
  StoppingPrompter prompter_;
  core::AppContext context_;
  std::optional<shell::ApplicationRow> row_;
  QString counter_;
  std::unique_ptr<grid::TfrmDBGrid> window_;
};

}  // namespace qor::bench
