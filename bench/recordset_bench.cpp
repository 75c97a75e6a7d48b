// Measures the Recordset against a raw sqlite3 scan of the same statement on a table of
// 1,000,000 rows x 8 columns (text, integer, real, date), and prints the ratios and the
// process's peak memory. Usage: recordset_bench [rows]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <sqlite3.h>

#include "RawSqlite.h"

#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"

using namespace qor::data;
using qor::bench::check;
using qor::bench::rawScan;

namespace {

// The same statement feeds the warm-up, the raw scan and both Recordsets, so every ratio compares
// work on the same rows.
const char* const selectAll = "select * from goods";

void createTable(const QString& path, int rows) {
  sqlite3* db = nullptr;
  check(sqlite3_open(path.toUtf8().constData(), &db), db);
  // The trailing "begin" opens one transaction that the commit after the loop closes; without it
  // SQLite would commit each insert on its own, which would make building a million rows far
  // slower.
  check(sqlite3_exec(db,
                     "create table goods (id INTEGER PRIMARY KEY AUTOINCREMENT, code varchar(20), "
                     "name varchar(40), city varchar(20), qty integer, price float, amount float, "
                     "made date); begin",
                     nullptr, nullptr, nullptr), db);
  sqlite3_stmt* insert = nullptr;
  check(sqlite3_prepare_v2(db, "insert into goods (code, name, city, qty, price, amount, made) "
                               "values (?, ?, ?, ?, ?, ?, ?)", -1, &insert, nullptr), db);
  const QStringList cities = {"北京", "上海", "广州", "深圳", "成都", "武汉", "西安", "南京"};
  const QStringList kinds = {"电机", "轴承", "Valve", "齿轮", "Pump", "螺栓", "Sensor", "阀门"};
  // A fixed seed gives the same table on every run, so results from different runs can be
  // compared.
  QRandomGenerator random(20240101);
  const QDate start(2015, 1, 1);
  for (int i = 0; i < rows; ++i) {
    // Field width 8, base 10, padded with '0': row 42 gets the code "SB00000042".
    const QByteArray code = QStringLiteral("SB%1").arg(i, 8, 10, QChar('0')).toUtf8();
    const QByteArray name = (kinds[random.bounded(kinds.size())] + QStringLiteral(" 型号%1").arg(random.bounded(100000))).toUtf8();
    const QByteArray city = cities[random.bounded(cities.size())].toUtf8();
    const int qty = random.bounded(1000);
    // A value in hundredths from 0.00 to 999.99; amount is then bound as qty * price, e.g. qty 3
    // and price 12.50 give 37.5.
    const double price = random.bounded(100000) / 100.0;
    // A day within 3650 days after 2015-01-01, stored as "yyyy-MM-dd" text.
    const QByteArray made = start.addDays(random.bounded(3650)).toString("yyyy-MM-dd").toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because these QByteArrays are
    // destroyed at the end of each iteration.
    sqlite3_bind_text(insert, 1, code.constData(), code.size(), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, name.constData(), name.size(), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, city.constData(), city.size(), SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 4, qty);
    sqlite3_bind_double(insert, 5, price);
    sqlite3_bind_double(insert, 6, qty * price);
    sqlite3_bind_text(insert, 7, made.constData(), made.size(), SQLITE_TRANSIENT);
    check(sqlite3_step(insert), db);
    // Reset lets the one prepared statement run again; the next iteration's binds replace these
    // values.
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  check(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr), db);
  sqlite3_close(db);
}

// Returns VmHWM from /proc/self/status, the process's peak resident size in kB. A line such as
// "VmHWM:   123456 kB" gives "123456 kB" after mid(6) and trimmed(), and the first word is 123456.
// Returns -1 if the file cannot be opened or has no such line.
long peakMemoryKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
  return -1;
}

// Counts only the CPU time of the calling thread, so waits and work on other threads are left out.
double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

// The CPU time of this thread (steady on a busy machine), and the wall time beside it.
struct Timing {
  double cpu = 0;
  double wall = 0;
};

Timing timingOf(const std::function<void()>& work) {
  QElapsedTimer timer;
  timer.start();
  const double cpuStart = threadSeconds();
  work();
  return {threadSeconds() - cpuStart, timer.nsecsElapsed() / 1e9};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // atoi gives 0 for a non-numeric argument, which makes an empty table.
  const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
  // The directory and the database inside it are removed when dir is destroyed at the end of main.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bench.qor"));
  std::printf("creating %d rows x 8 columns...\n", rows);
  createTable(path, rows);
  rawScan(path, QString::fromLatin1(selectAll));  // warm the file cache so both scans read from memory

  qint64 checksum = 0;
  const Timing raw = timingOf([&] { checksum = rawScan(path, QString::fromLatin1(selectAll)); });

  Connection connection;
  connection.open(ConnectionString::libraryFile(path, QString()));
  // Held in a shared_ptr because RecordsetModel takes one; rs is a reference to the same object
  // for the direct calls.
  const auto records = std::make_shared<Recordset>(connection);
  Recordset& rs = *records;
  rs.setSql(QString::fromLatin1(selectAll));
  // setSql runs before the timer starts, so only open is measured.
  const Timing open = timingOf([&] { rs.open(); });

  // The timed span covers both setting the expression and switching filtering on. The count is
  // read outside the timer, and filtering is switched off before the sort and the footers run, so
  // they see all rows.
  const Timing filter = timingOf([&] {
    rs.setFilter(QStringLiteral("city = '北京' AND qty > 500"));
    rs.setFiltered(true);
  });
  const int filtered = rs.recordCount();
  rs.setFiltered(false);

  const Timing sort = timingOf([&] { rs.setSort(QStringLiteral("name ASC")); });

  RecordsetModel model(records);
  // The indexes are looked up by name after open.
  const int qty = rs.fieldIndex("qty"), price = rs.fieldIndex("price"), amount = rs.fieldIndex("amount");
  model.setFooter(qty, RecordsetModel::FooterKind::Sum);
  model.setFooter(price, RecordsetModel::FooterKind::Average);
  model.setFooter(amount, RecordsetModel::FooterKind::Sum);
  QVariant qtySum, priceAverage, amountSum;
  // setFooter runs before the timer, so only the three footerValue calls are measured.
  const Timing footers = timingOf([&] {
    qtySum = model.footerValue(qty);
    priceAverage = model.footerValue(price);
    amountSum = model.footerValue(amount);
  });

  // A grid window's way: the first rows at once, the rest read on a loading thread and
  // joined by the event loop while the user may already edit.
  const int openedRows = rs.recordCount();
  // The count is taken before close, and this Recordset is closed before a second one opens on the
  // same connection.
  rs.close();
  const auto shown = std::make_shared<Recordset>(connection);
  shown->setSql(QString::fromLatin1(selectAll));
  shown->setLoadInBackground(true);
  int firstRows = 0;
  const Timing firstScreen = timingOf([&] {
    shown->open();
    // With background loading, open returns before every row is read, so this count is the rows
    // available at that moment.
    firstRows = shown->loadedRecordCount();
  });
  const Timing post = timingOf([&] {
    // Half of firstRows is a row that is already loaded when the edit starts.
    shown->setRecNo(firstRows / 2);
    shown->edit();
    shown->setValue(QStringLiteral("qty"), 4321);
    shown->post();
  });
  int loadedRows = 0;
  // Connecting before the isLoading check catches a finish that happens after the check; when
  // loading has already finished, the loop is skipped and nothing waits forever.
  const Timing wholeLoad = timingOf([&] {
    QEventLoop loop;
    QObject::connect(shown.get(), &Recordset::loadFinished, &loop, &QEventLoop::quit);
    if (shown->isLoading()) loop.exec();
    loadedRows = shown->loadedRecordCount();
  });

  // The factor is this step's CPU time divided by the raw scan's, e.g. open 0.90 s against raw
  // 0.40 s prints 2.25x.
  const auto line = [&](const char* what, const Timing& t, const char* note) {
    std::printf("%-28s cpu %7.3f s  wall %7.3f s  %5.2fx (a)  %s\n", what, t.cpu, t.wall, t.cpu / raw.cpu, note);
  };
  std::printf("%-28s cpu %7.3f s  wall %7.3f s  (checksum %lld)\n", "(a) raw sqlite3 scan", raw.cpu, raw.wall,
              static_cast<long long>(checksum));
  line("(b) Recordset open", open, "target <= 2.5x (a)");
  line("(c) two-clause filter", filter, qPrintable(QStringLiteral("%1 rows, target < 1 s").arg(filtered)));
  line("(d) sort on a text column", sort, "target < 1 s");
  line("(e) three footers", footers,
       qPrintable(QStringLiteral("sum(qty)=%1 avg(price)=%2").arg(qtySum.toLongLong()).arg(priceAverage.toDouble(), 0, 'f', 2)));
  // Background steps are compared by wall time, because rows read on the loading thread do not add
  // to this thread's CPU clock.
  const auto wallLine = [&](const char* what, double wall, const char* note) {
    std::printf("%-28s                 wall %7.3f s  %5.2fx (a) wall  %s\n", what, wall, wall / raw.wall, note);
  };
  wallLine("(f) first rows, background", firstScreen.wall,
           qPrintable(QStringLiteral("%1 rows, target <= 0.2 s").arg(firstRows)));
  // The whole load is the sum of three spans, because loading starts in open and continues through
  // the edit and the wait.
  wallLine("(g) whole load, background", firstScreen.wall + post.wall + wholeLoad.wall,
           qPrintable(QStringLiteral("%1 rows, target <= 1.5x (a)").arg(loadedRows)));
  wallLine("(h) post of one edited row", post.wall, "while loading, target < 20 ms");
  // If peakMemoryKb returns -1, this prints about -0.0 MB.
  std::printf("peak memory (VmHWM)         %8.1f MB  target < 600 MB\n", peakMemoryKb() / 1024.0);
  // A recordCount equal to rows shows that the first Recordset read every row.
  std::printf("rows %d, recordCount %d\n", rows, openedRows);
  Q_UNUSED(amountSum);
  return 0;
}
