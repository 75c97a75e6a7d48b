// Measures the grid window on the demo library's register grown to 1,000,000 rows: building
// the window to its first screen, the whole load with the record counter and footers, the
// footer totals on their own, scrolling to the last row, a post with the footer repaint that
// follows it, and peak memory; each beside a raw sqlite3 baseline of the same work in the
// same run. The loads run five times in turn with the raw scan (median and worst), each in a
// window made afresh. Runs on the offscreen platform. With "postgres", the same register in a
// library on the PostgreSQL server the tests use (QOR_TEST_PGHOST, QOR_TEST_PGPORT,
// QOR_TEST_PGUSER) beside a raw libpq read of the table. Usage: grid_bench [rows] [postgres]
#include <QApplication>
#include <QEventLoop>
#include <cstdio>
#include <memory>

#include "EquipmentRegister.h"
#include "RawPostgres.h"
#include "RegisterGrid.h"
#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"

using namespace qor;
using bench::secondsOf;
using bench::Spread;
using bench::spreadOf;

namespace {

// Each load is measured this many times beside its raw baseline, in turns, so that a drift
// of the machine's speed touches both alike; the figures are the median and the worst.
constexpr int kRounds = 5;

// What the event loop does when the window has been shown: the rows after the first ones
// start loading then.
void turnOfTheEventLoop() { QCoreApplication::processEvents(); }

// A register row as a line of COPY's text format: tabs between, \N for null.
QByteArray copyLine(sqlite3_stmt* row, int columns) {
  QByteArray line;
  for (int i = 0; i < columns; ++i) {
    if (i > 0) line += '\t';
    if (sqlite3_column_type(row, i) == SQLITE_NULL) {
      line += "\\N";
      continue;
    }
    const QByteArray text(reinterpret_cast<const char*>(sqlite3_column_text(row, i)),
                          sqlite3_column_bytes(row, i));
    for (const char c : text) {
      switch (c) {
        case '\\':
          line += "\\\\";
          break;
        case '\t':
          line += "\\t";
          break;
        case '\n':
          line += "\\n";
          break;
        case '\r':
          line += "\\r";
          break;
        default:
          line += c;
          break;
      }
    }
  }
  return line + '\n';
}

// The rows of the file's register into the server library's, through COPY.
void copyRegister(const QString& path, const bench::PgBenchDatabase& database) {
  sqlite3* db = nullptr;
  bench::check(sqlite3_open(path.toUtf8().constData(), &db), db);
  sqlite3_stmt* rows = nullptr;
  bench::check(
      sqlite3_prepare_v2(
          db, (QStringLiteral("select * from ") + bench::kRegisterTable).toUtf8().constData(), -1,
          &rows, nullptr),
      db);
  bench::PgSession session(database.server(), database.name());
  PGresult* copying = PQexec(
      session.handle(), ("copy \"" + bench::kRegisterTable + "\" from stdin").toUtf8().constData());
  if (PQresultStatus(copying) != PGRES_COPY_IN) bench::pgCheck(session.handle(), copying);
  PQclear(copying);
  QByteArray chunk;
  const auto send = [&] {
    if (PQputCopyData(session.handle(), chunk.constData(), int(chunk.size())) != 1) std::exit(1);
    chunk.clear();
  };
  while (sqlite3_step(rows) == SQLITE_ROW) {
    chunk += copyLine(rows, sqlite3_column_count(rows));
    if (chunk.size() > (1 << 20)) send();
  }
  send();
  PQputCopyEnd(session.handle(), nullptr);
  bench::pgCheck(session.handle(), PQgetResult(session.handle()));
  sqlite3_finalize(rows);
  sqlite3_close(db);
  database.exec(QStringLiteral("vacuum analyze \"%1\"").arg(bench::kRegisterTable));
}

// The grid window over the register of a PostgreSQL library beside a raw libpq read of the
// table, in the same run: wall time, the server's work counts.
int comparePostgres(bench::RegisterGrid& register_) {
  const std::optional<bench::PgServer> server = bench::pgServerFromEnvironment();
  if (!server) return 0;
  const bench::PgBenchDatabase database(*server);
  {
    data::Connection library;
    library.open(database.connectionString());
    demo::buildDemoLibrary(library, {});
  }
  copyRegister(register_.path(), database);
  const QString everyRow = QStringLiteral("select * from \"%1\"").arg(bench::kRegisterTable);
  bench::rawPostgresRead(database.conninfo(), everyRow);  // warm the server's cache
  register_.useServerLibrary(database.connectionString());
  qint64 checksum = 0;
  int firstRows = 0;
  std::vector<double> raw, firstScreen, postWhileLoading, wholeLoad;
  for (int round = 0; round < kRounds; ++round) {
    raw.push_back(
        secondsOf([&] { checksum = bench::rawPostgresRead(database.conninfo(), everyRow); }));
    register_.closeWindow();
    grid::TfrmDBGrid& window = register_.window();
    ui::DataGrid& grid = *window.grid();
    firstScreen.push_back(secondsOf([&] {
      register_.showApplication();
      bench::paint(grid);
    }));
    firstRows = window.records()->loadedRecordCount();
    const double loadingStarted = secondsOf(turnOfTheEventLoop);
    postWhileLoading.push_back(secondsOf([&] {
      data::Recordset& records = *window.records();
      records.setRecNo(firstRows / 2);
      records.edit();
      records.setValue(QStringLiteral("单价"), 1234.5 + round);  // a change each round
      records.post();
    }));
    const double rest = secondsOf([&] {
      QEventLoop loop;
      QObject::connect(window.records(), &data::Recordset::loadFinished, &loop, &QEventLoop::quit);
      if (window.records()->isLoading()) loop.exec();
      bench::paint(grid);
    });
    wholeLoad.push_back(firstScreen.back() + loadingStarted + postWhileLoading.back() + rest);
  }

  const Spread a = spreadOf(raw);
  const auto line = [&](const char* what, const Spread& s, const QString& note) {
    std::printf("%-36s median %7.3f s  worst %7.3f s  %5.2fx (pa) median  %5.2fx (pa) worst  %s\n",
                what, s.median, s.worst, s.median / a.median, s.worst / a.worst, qPrintable(note));
  };
  std::printf("PostgreSQL, %d rounds, wall time\n", kRounds);
  std::printf("%-36s median %7.3f s  worst %7.3f s  (checksum %lld)\n",
              "(pa) raw libpq read of the table", a.median, a.worst,
              static_cast<long long>(checksum));
  line("(pb) open to first screen", spreadOf(firstScreen),
       QStringLiteral("%1 rows, target <= 0.2 s").arg(firstRows));
  line("(pc) whole load, counter and footers", spreadOf(wholeLoad),
       QStringLiteral("counter \"%1\", target <= 1.5x (pa)").arg(register_.counter()));
  line("(pe) post of one row, loading", spreadOf(postWhileLoading),
       QStringLiteral("target < 20 ms"));
  std::printf("peak memory (VmHWM)                  %7.1f MB\n", bench::peakMemoryKb() / 1024.0);
  return 0;
}

using FooterKind = data::RecordsetModel::FooterKind;

const QString kPrice = QStringLiteral("单价");

// Paints what the screen shows of the grid: titles, rows and footer rows.
void paintWhole(ui::DataGrid& grid) { grid.grab(); }

int columnOf(const ui::DataGrid& grid, const data::Recordset& records, const QString& field) {
  const auto& model = static_cast<const data::RecordsetModel&>(*grid.model());
  for (int column = 0; column < model.columnCount(); ++column)
    if (model.fieldIndexOfColumn(column) == records.fieldIndex(field)) return column;
  return -1;
}

void printLine(const char* what, double seconds, const char* baselineName, double baseline,
               const QString& note) {
  std::printf("%-40s %8.4f s  raw %-22s %8.4f s  %6.2fx  %s\n", what, seconds, baselineName,
              baseline, seconds / baseline, qPrintable(note));
}

// A figure of repeated rounds beside the raw scan of the same rounds: medians, and the
// worst beside the worst.
void printSpread(const char* what, const Spread& seconds, const Spread& raw, const QString& note) {
  std::printf("%-40s median %7.4f s  worst %7.4f s  %5.2fx (a) median  %5.2fx (a) worst  %s\n",
              what, seconds.median, seconds.worst, seconds.median / raw.median,
              seconds.worst / raw.worst, qPrintable(note));
}

struct LoadFigures {
  double firstScreen = 0;
  int firstRows = 0;
  QString firstCounter;
  double loadingStarted = 0;  // the turn of the event loop after the first screen
  double postWhileLoading = 0;
  double rest = 0;  // from the post to every row loaded and painted
};

// Builds the window, shows the application and paints the first screen; lets the event loop
// turn once, as it does before the user can touch the window, which starts the loading of
// the rest; posts one row while the rest loads; waits for the last row and paints the
// window again. The whole load is the sum of the four.
LoadFigures measureLoad(bench::RegisterGrid& register_, double price) {
  LoadFigures figures;
  figures.firstScreen = secondsOf([&] {
    register_.window();
    register_.showApplication();
    paintWhole(*register_.window().grid());
  });
  grid::TfrmDBGrid& window = register_.window();
  data::Recordset& records = *window.records();
  figures.firstRows = records.loadedRecordCount();
  figures.firstCounter = register_.counter();
  figures.loadingStarted = secondsOf(turnOfTheEventLoop);
  figures.postWhileLoading = secondsOf([&] {
    records.setRecNo(figures.firstRows / 2);
    records.edit();
    records.setValue(kPrice, price);
    records.post();
  });
  figures.rest = secondsOf([&] {
    QEventLoop loop;
    QObject::connect(&records, &data::Recordset::loadFinished, &loop, &QEventLoop::quit);
    if (records.isLoading()) loop.exec();
    paintWhole(*window.grid());
  });
  return figures;
}

// The footer totals the grid made within the whole load, made once more by a model of their
// own over the same rows.
double measureFooterTotals(data::Recordset& records, int priceColumn) {
  data::RecordsetModel fresh(std::shared_ptr<data::Recordset>(&records, [](data::Recordset*) {}));
  return secondsOf([&] {
    fresh.footerValue(priceColumn, FooterKind::Sum);
    fresh.footerValue(priceColumn, FooterKind::Average);
    fresh.footerValue(priceColumn, FooterKind::Count);
  });
}

// A post of the last row and the repaint of the window with its footers; the footer text
// must then be what a fresh sum of every row shows.
double measurePostWithFooter(grid::TfrmDBGrid& window, int priceColumn, bool& footerFollowed) {
  data::Recordset& records = *window.records();
  ui::DataGrid& grid = *window.grid();
  const double seconds = secondsOf([&] {
    records.last();
    records.edit();
    records.setValue(kPrice, 99.5);
    records.post();
    paintWhole(grid);
  });
  data::RecordsetModel fresh(std::shared_ptr<data::Recordset>(&records, [](data::Recordset*) {}));
  footerFollowed =
      grid.footerText(0, priceColumn) == fresh.footerText(priceColumn, FooterKind::Sum);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  bench::RegisterGrid register_(argc, argv, argc > 1 ? std::atoi(argv[1]) : 1000000);
  if (argc > 2 && qstrcmp(argv[2], "postgres") == 0) return comparePostgres(register_);
  const QString& path = register_.path();
  const QString everyRow = QStringLiteral("select * from ") + bench::kRegisterTable;
  bench::rawScan(path, everyRow);  // warm the file cache so every read below comes from memory
  qint64 checksum = 0;
  std::vector<double> rawTable, firstScreen, wholeLoad, postWhileLoading;
  LoadFigures load;
  for (int round = 0; round < kRounds; ++round) {
    rawTable.push_back(secondsOf([&] { checksum = bench::rawScan(path, everyRow); }));
    register_.closeWindow();
    load = measureLoad(register_, 1234.5 + round);  // a change each round
    firstScreen.push_back(load.firstScreen);
    wholeLoad.push_back(load.firstScreen + load.loadingStarted + load.postWhileLoading + load.rest);
    postWhileLoading.push_back(load.postWhileLoading);
  }
  const Spread raw = spreadOf(rawTable);
  const double rawTotals = secondsOf([&] {
    bench::rawScan(path, QStringLiteral("select sum(单价), avg(单价), count(单价) from ") +
                             bench::kRegisterTable);
  });
  grid::TfrmDBGrid& window = register_.window();
  ui::DataGrid& grid = *window.grid();
  data::Recordset& records = *window.records();
  const int priceColumn = columnOf(grid, records, kPrice);
  const double footerTotals = measureFooterTotals(records, priceColumn);
  const double scrollToLast = secondsOf([&] {
    grid.scrollToBottom();
    paintWhole(grid);
  });
  bool footerFollowed = false;
  const double postWithFooter = measurePostWithFooter(window, priceColumn, footerFollowed);
  const double rawPost = [&] {
    bench::RawDatabase raw(path);
    return secondsOf([&] {
      raw.scan(QStringLiteral("update ") + bench::kRegisterTable +
               QStringLiteral(" set 单价 = 98.5 where rowid = (select max(rowid) from ") +
               bench::kRegisterTable + u')');
    });
  }();

  std::printf("%d rounds of (a), (b), (c) and (e); the others once, on the last round's window\n",
              kRounds);
  std::printf("%-40s median %7.4f s  worst %7.4f s  (checksum %lld)\n",
              "(a) raw sqlite3 scan of the table", raw.median, raw.worst,
              static_cast<long long>(checksum));
  printSpread("(b) window built, first screen painted", spreadOf(firstScreen), raw,
              QStringLiteral("%1 rows, counter \"%2\", target <= 0.2 s")
                  .arg(load.firstRows)
                  .arg(load.firstCounter));
  printSpread("(c) whole load, counter and footers", spreadOf(wholeLoad), raw,
              QStringLiteral("counter \"%1\", footer \"%2\", target <= 1.5x")
                  .arg(register_.counter(), grid.footerText(0, priceColumn)));
  printLine("(c1) footer totals, part of (c)", footerTotals, "sum/avg/count", rawTotals,
            QStringLiteral("one pass over every row"));
  printLine("(d) scroll to the last row", scrollToLast, "scan (a), median", raw.median,
            QStringLiteral("painted"));
  const Spread post = spreadOf(postWhileLoading);
  printLine("(e) post of one row, loading, median", post.median, "update of one row", rawPost,
            QStringLiteral("target < 20 ms"));
  printLine("(e) post of one row, loading, worst", post.worst, "update of one row", rawPost,
            QStringLiteral("target < 20 ms"));
  printLine("(f) post of the last row, footer repainted", postWithFooter, "update of one row",
            rawPost,
            QStringLiteral("target < 20 ms, footer %1")
                .arg(footerFollowed ? "equals a fresh sum" : "WRONG"));
  std::printf("peak memory (VmHWM)                      %8.1f MB  target < 600 MB\n",
              bench::peakMemoryKb() / 1024.0);
  return footerFollowed ? 0 : 1;
}
