// Measures the grid window on the demo library's register grown to 1,000,000 rows: open to
// first screen, record counter and footers over every row, scrolling to the last row, the
// post of one edited row and peak memory, each beside a raw sqlite3 scan of the same table
// in the same run. Runs on the offscreen platform. Usage: grid_bench [rows]
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "DemoLibrary.h"
#include "core/library/AppContext.h"
#include "core/library/LibraryFile.h"
#include "grid/windows/GridHost.h"
#include "grid/windows/TfrmDBGrid.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Prompter.h"
#include "shell/dispatch/ApplicationRow.h"
#include "shell/dispatch/ApplicationValues.h"

using namespace qor;

namespace {

const char* const kTable = "设备管理";

void check(int rc, sqlite3* db) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
    std::exit(1);
  }
}

// Reads every cell of the register through the C API the cheapest way.
qint64 rawScan(const QString& path) {
  sqlite3* db = nullptr;
  check(sqlite3_open(path.toUtf8().constData(), &db), db);
  sqlite3_stmt* statement = nullptr;
  check(sqlite3_prepare_v2(db, QByteArray("select * from ").append(kTable).constData(), -1,
                           &statement, nullptr), db);
  const int columns = sqlite3_column_count(statement);
  qint64 checksum = 0;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    for (int i = 0; i < columns; ++i) {
      switch (sqlite3_column_type(statement, i)) {
        case SQLITE_INTEGER: checksum += sqlite3_column_int64(statement, i); break;
        case SQLITE_FLOAT: checksum += static_cast<qint64>(sqlite3_column_double(statement, i)); break;
        case SQLITE_TEXT: checksum += *sqlite3_column_text(statement, i) + sqlite3_column_bytes(statement, i); break;
        default: break;
      }
    }
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return checksum;
}

long peakMemoryKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
  return -1;
}

double secondsOf(const std::function<void()>& work) {
  QElapsedTimer timer;
  timer.start();
  work();
  return timer.nsecsElapsed() / 1e9;
}

// Makes the library in a child process, so that the memory the maker holds does not count
// in this process's peak.
void createLibraryApart(const QString& path, int rows) {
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

// Paints the grid's visible part now, as the screen would show it.
void paint(ui::DataGrid& grid) { grid.viewport()->grab(); }

// The bench expects no question or message: any one means the run went wrong.
class StoppingPrompter : public ui::Prompter {
 public:
  ui::Button message(const QString& caption, const QString& text, ui::Icon, ui::Buttons,
                     const QString& detail) override {
    stop(caption + ": " + text + " " + detail);
  }
  std::optional<QString> inputText(const QString& caption, const QString&, const QString&,
                                   ui::Echo) override {
    stop(caption);
  }
  std::optional<ui::FileChoice> openFile(const QString& caption, const QString&, const QString&,
                                         int) override {
    stop(caption);
  }
  std::optional<ui::FileChoice> saveFile(const QString& caption, const QString&, const QString&,
                                         int, const QString&, ui::ExistingFile) override {
    stop(caption);
  }
  std::optional<QString> chooseFolder(const QString& caption, const QString&) override {
    stop(caption);
  }

 private:
  [[noreturn]] static void stop(const QString& what) {
    std::fprintf(stderr, "unexpected prompt: %s\n", qPrintable(what));
    std::exit(1);
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
  QTemporaryDir dir;
  const QString path = dir.filePath(demo::kLibraryFileName);
  std::printf("creating the demo library with %d register rows...\n", rows);
  std::fflush(stdout);
  createLibraryApart(path, rows);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  settings::IniFile ini(dir.filePath(QStringLiteral("qor2000.ini")));
  rawScan(path);  // warm the file cache so every read below comes from memory
  qint64 checksum = 0;
  const double raw = secondsOf([&] { checksum = rawScan(path); });

  data::Connection connection;
  core::connectLibraryFile(connection, path, QString());
  StoppingPrompter prompter;
  core::AppContext context;
  context.connection = &connection;
  context.settings = &ini;
  context.prompter = &prompter;
  context.user.userName = QStringLiteral("admin");
  context.user.level = 0;
  const auto row = shell::findApplication(connection, QString::fromUtf8(kTable));
  if (!row) {
    std::fprintf(stderr, "the demo library has no application %s\n", kTable);
    return 1;
  }
  shell::takeApplication(context.app, *row, connection, context.user, ini);

  QString counter;
  grid::GridHost host;
  host.showRecordCounter = [&](const QString& text) { counter = text; };
  grid::TfrmDBGrid window(context, host);
  window.resize(1280, 800);
  window.show();
  ui::DataGrid& grid = *window.grid();

  const double firstScreen = secondsOf([&] {
    window.showApplication(row->mainTable, row->title, QString());
    paint(grid);
  });
  const int firstRows = window.records()->loadedRecordCount();
  const QString firstCounter = counter;

  const double postWhileLoading = secondsOf([&] {
    data::Recordset& records = *window.records();
    records.setRecNo(firstRows / 2);
    records.edit();
    records.setValue(QStringLiteral("单价"), 1234.5);
    records.post();
  });

  const double wholeLoad = secondsOf([&] {
    QEventLoop loop;
    QObject::connect(window.records(), &data::Recordset::loadFinished, &loop, &QEventLoop::quit);
    if (window.records()->isLoading()) loop.exec();
    paint(grid);
  });
  const int priceColumn = [&] {
    const auto& model = static_cast<const data::RecordsetModel&>(*grid.model());
    for (int column = 0; column < model.columnCount(); ++column)
      if (model.fieldIndexOfColumn(column) == window.records()->fieldIndex(QStringLiteral("单价")))
        return column;
    return -1;
  }();

  const double scrollToLast = secondsOf([&] {
    grid.scrollToBottom();
    paint(grid);
  });
  const double postAfterLoad = secondsOf([&] {
    data::Recordset& records = *window.records();
    records.last();
    records.edit();
    records.setValue(QStringLiteral("单价"), 99.5);
    records.post();
    paint(grid);
  });

  const auto line = [&](const char* what, double seconds, const QString& note) {
    std::printf("%-34s %7.3f s  %5.2fx (a)  %s\n", what, seconds, seconds / raw, qPrintable(note));
  };
  std::printf("%-34s %7.3f s  (checksum %lld)\n", "(a) raw sqlite3 scan of the table", raw,
              static_cast<long long>(checksum));
  line("(b) open to first screen", firstScreen,
       QStringLiteral("%1 rows, counter \"%2\", target <= 0.2 s").arg(firstRows).arg(firstCounter));
  line("(c) whole load, counter and footers", firstScreen + postWhileLoading + wholeLoad,
       QStringLiteral("counter \"%1\", footer \"%2\", target <= 1.5x (a)")
           .arg(counter, priceColumn < 0 ? QStringLiteral("none") : grid.footerText(0, priceColumn)));
  line("(d) scroll to the last row", scrollToLast, QStringLiteral("painted"));
  line("(e) post of one row, loading", postWhileLoading, QStringLiteral("target < 20 ms"));
  line("(f) post of the last row", postAfterLoad, QStringLiteral("target < 20 ms"));
  std::printf("peak memory (VmHWM)                %7.1f MB  target < 600 MB\n", peakMemoryKb() / 1024.0);
  return 0;
}
