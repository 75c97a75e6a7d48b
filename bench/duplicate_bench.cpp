// Measures the duplicate check on the demo library's register grown to 1,000,000 rows: the
// dialog opened on the table, "查重" over two text fields (few large groups) and over a text
// and a date field (many small groups), and opening the largest group, each beside the same
// grouped statement stepped through the raw sqlite3 C API in the same run (best of three). Runs on
// the offscreen platform. Usage: duplicate_bench [rows]
#include <sqlite3.h>
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "RawSqlite.h"

#include "BenchSupport.h"
#include "DemoLibrary.h"
#include "core/library/AppContext.h"
#include "core/library/LibraryFile.h"
#include "grid/DuplicateGroups.h"
#include "grid/windows/TfrmCheck.h"
#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/DataGrid.h"

using namespace qor;
using bench::check;
using bench::secondsOf;

namespace {

const QString kTable = QStringLiteral("设备管理");
// Each check runs this often, alternating with the raw statement; the best time of each
// counts, as the machine may be busy with other work.
constexpr int kRounds = 3;

// Steps through every row of the statement, reading each cell; answers the number of rows.
int rawGroups(sqlite3* db, const QString& sql) {
  sqlite3_stmt* statement = nullptr;
  check(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr), db);
  const int columns = sqlite3_column_count(statement);
  int rows = 0;
  qint64 bytes = 0;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    ++rows;
    for (int i = 0; i < columns; ++i) bytes += sqlite3_column_bytes(statement, i);
  }
  check(rc, db);
  sqlite3_finalize(statement);
  return bytes > 0 ? rows : 0;
}

void tickOnly(grid::TfrmCheck& dialog, const QStringList& fields) {
  auto* all = dialog.findChild<QCheckBox*>(QStringLiteral("chkSelectAll"));
  all->setChecked(true);
  all->setChecked(false);
  for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
    if (fields.contains(box->toolTip())) box->setChecked(true);
}

struct CheckTiming {
  double dialog = 0;
  double raw = 0;
  int rawRows = 0;
  QString shown;
};

CheckTiming timeCheck(grid::TfrmCheck& dialog, data::Connection& connection, sqlite3* raw,
                      const QStringList& fields) {
  tickOnly(dialog, fields);
  const QString sql = grid::duplicateGroupsSql(connection.dialect(), kTable, fields);
  CheckTiming timing{1e9, 1e9, 0, {}};
  for (int round = 0; round < kRounds; ++round) {
    timing.dialog =
        std::min(timing.dialog, secondsOf([&] {
                   dialog.findChild<QPushButton*>(QStringLiteral("btnCheck"))->click();
                   dialog.findChild<ui::DataGrid*>(QStringLiteral("grdResult"))->viewport()->grab();
                 }));
    timing.raw = std::min(timing.raw, secondsOf([&] { timing.rawRows = rawGroups(raw, sql); }));
  }
  timing.shown = dialog.findChild<QLabel*>(QStringLiteral("pnlResultCount"))->text();
  return timing;
}

// Double-clicks the result row with the largest count, as a user looking at the worst group.
double timeLargestGroup(grid::TfrmCheck& dialog, int* rows) {
  auto* result = dialog.findChild<ui::DataGrid*>(QStringLiteral("grdResult"));
  QAbstractItemModel* model = result->model();
  const int countColumn = model->columnCount() - 1;
  int largest = 0;
  for (int row = 1; row < model->rowCount(); ++row)
    if (model->index(row, countColumn).data(Qt::EditRole).toLongLong() >
        model->index(largest, countColumn).data(Qt::EditRole).toLongLong())
      largest = row;
  auto* duplicates = dialog.findChild<ui::DataGrid*>(QStringLiteral("grdDuplicates"));
  const double seconds = secondsOf([&] {
    emit result->doubleClicked(model->index(largest, 0));
    duplicates->viewport()->grab();
  });
  *rows = duplicates->model()->rowCount();
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
  QTemporaryDir dir;
  const QString path = dir.filePath(demo::kLibraryFileName);
  std::printf("creating the demo library with %d register rows...\n", rows);
  std::fflush(stdout);
  demo::createDemoLibrary(path, QString(), rows);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  data::Connection connection;
  core::connectLibraryFile(connection, path, QString());
  settings::IniFile ini(dir.filePath(QStringLiteral("qor2000.ini")));
  bench::StoppingPrompter prompter;
  core::AppContext context;
  context.connection = &connection;
  context.settings = &ini;
  context.prompter = &prompter;

  grid::TfrmCheck dialog(context, kTable, kTable, grid::TableAccess::ReadOnly);
  dialog.resize(1024, 700);
  dialog.show();
  const double opening = secondsOf([&] {
    dialog.openTable();
    dialog.findChild<ui::DataGrid*>(QStringLiteral("grdTable"))->viewport()->grab();
  });
  const double wholeLoad = secondsOf([&] {
    // The check is measured on its own, not beside the table still loading.
    auto* table = dialog.findChild<ui::DataGrid*>(QStringLiteral("grdTable"));
    auto& records = static_cast<data::RecordsetModel*>(table->model())->recordset();
    QEventLoop loop;
    QObject::connect(&records, &data::Recordset::loadFinished, &loop, &QEventLoop::quit);
    if (records.isLoading()) loop.exec();
  });
  const QString tableCount = dialog.findChild<QLabel*>(QStringLiteral("pnlTableCount"))->text();

  sqlite3* raw = nullptr;
  check(sqlite3_open(path.toUtf8().constData(), &raw), raw);
  const CheckTiming pairs = timeCheck(dialog, connection, raw, {"设备名称", "规格型号"});
  int groupRows = 0;
  const double largestGroup = timeLargestGroup(dialog, &groupRows);
  const CheckTiming dates = timeCheck(dialog, connection, raw, {"设备名称", "购置日期"});
  sqlite3_close(raw);

  std::printf("%-44s %7.3f s  %s\n", "open the dialog to its first screen", opening,
              qPrintable(tableCount));
  std::printf("%-44s %7.3f s\n", "rest of the table loaded (background)", wholeLoad);
  const auto line = [](const char* what, const CheckTiming& timing) {
    std::printf("%-44s %7.3f s  \"%s\"; raw sqlite3 %.3f s (%d groups), %.2fx; target < 2 s\n",
                what, timing.dialog, qPrintable(timing.shown), timing.raw, timing.rawRows,
                timing.dialog / timing.raw);
  };
  line("查重 设备名称 + 规格型号", pairs);
  line("查重 设备名称 + 购置日期", dates);
  std::printf("%-44s %7.3f s  %d rows\n", "open the largest group (double click)", largestGroup,
              groupRows);
  return 0;
}
