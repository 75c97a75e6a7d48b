// Measures the table import into a new table of a SQLite library against a raw copy of the
// same rows, in the same run, for two sources:
// - a dBase table: the raw copy reads each record with shapelib, decodes the text from GBK
//   and stores it through one prepared sqlite3 insert in one transaction;
// - an Access table (written by tests/fixtures/foreign/access/make_access.py): the raw copy
//   is `mdb-export file big | sqlite3 raw.qor ".import --csv /dev/stdin big"`.
// The Access copy runs five rounds of each in turn (median and worst). Prints the times, the
// ratios and the process's peak memory.
// Usage: table_import_bench [rows] [dbase|access] (200,000 rows of both by default)
#include <shapefil.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "definition/TableImport.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/text/Encoding.h"

using qor::bench::Spread;
using qor::bench::spreadOf;

namespace {

const char* const kFieldNames[] = {"编号", "名称", "数量", "价格", "购置日期"};

void makeTable(const QString& path, int rows) {
  DBFHandle dbf = DBFCreateEx(path.toLocal8Bit().constData(), "LDID/77");
  const QByteArray names[] = {
      qor::text::toGb18030(kFieldNames[0]), qor::text::toGb18030(kFieldNames[1]),
      qor::text::toGb18030(kFieldNames[2]), qor::text::toGb18030(kFieldNames[3]),
      qor::text::toGb18030(kFieldNames[4])};
  DBFAddField(dbf, names[0].constData(), FTString, 10, 0);
  DBFAddField(dbf, names[1].constData(), FTString, 20, 0);
  DBFAddField(dbf, names[2].constData(), FTInteger, 8, 0);
  DBFAddField(dbf, names[3].constData(), FTDouble, 12, 2);
  DBFAddNativeFieldType(dbf, names[4].constData(), 'D', 8, 0);
  const QByteArray kinds[] = {qor::text::toGb18030("激光打印机"), qor::text::toGb18030("扫描仪"),
                              qor::text::toGb18030("投影仪")};
  for (int i = 0; i < rows; ++i) {
    DBFWriteStringAttribute(dbf, i, 0, QByteArray::number(i).rightJustified(8, '0').constData());
    DBFWriteStringAttribute(dbf, i, 1, kinds[i % 3].constData());
    DBFWriteIntegerAttribute(dbf, i, 2, i % 100);
    DBFWriteDoubleAttribute(dbf, i, 3, (i % 10000) / 100.0);
    DBFWriteStringAttribute(
        dbf, i, 4, QDate(2000, 1, 1).addDays(i % 5000).toString("yyyyMMdd").toLatin1().constData());
  }
  DBFClose(dbf);
}

double rawCopy(const QString& dbfPath, const QString& libraryPath) {
  QElapsedTimer timer;
  timer.start();
  DBFHandle dbf = DBFOpen(dbfPath.toLocal8Bit().constData(), "rb");
  const qor::text::CodePageDecoder decoder("GBK");
  sqlite3* db = nullptr;
  sqlite3_open(libraryPath.toUtf8().constData(), &db);
  sqlite3_exec(db,
               "create table raw (编号 varchar(10), 名称 varchar(20), 数量 int, 价格 float, "
               "购置日期 datetime); begin",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "insert into raw values (?, ?, ?, ?, ?)", -1, &insert, nullptr);
  for (int i = 0; i < DBFGetRecordCount(dbf); ++i) {
    if (DBFIsRecordDeleted(dbf, i)) continue;
    for (int f : {0, 1}) {
      const QByteArray text = decoder.decode(DBFReadStringAttribute(dbf, i, f)).toUtf8();
      sqlite3_bind_text(insert, f + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    sqlite3_bind_int(insert, 3, DBFReadIntegerAttribute(dbf, i, 2));
    sqlite3_bind_double(insert, 4, DBFReadDoubleAttribute(dbf, i, 3));
    const QByteArray stored(DBFReadStringAttribute(dbf, i, 4));
    const QByteArray date = stored.left(4) + '-' + stored.mid(4, 2) + '-' + stored.mid(6, 2);
    sqlite3_bind_text(insert, 5, date.constData(), int(date.size()), SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  DBFClose(dbf);
  return timer.elapsed() / 1000.0;
}

bool makeAccessTable(const QString& path, int rows) {
  const int status = QProcess::execute(
      "python3", {QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/foreign/access/make_access.py"),
                  "--bench", QString::number(rows), path});
  return status == 0;
}

double rawAccessCopy(const QString& mdbPath, const QString& libraryPath) {
  QElapsedTimer timer;
  timer.start();
  QProcess::execute(
      "sh", {"-c", "mdb-export \"$0\" big | sqlite3 \"$1\" \".import --csv /dev/stdin big\"",
             mdbPath, libraryPath});
  return timer.elapsed() / 1000.0;
}

double tableImport(const QString& sourceConnection, const QString& libraryPath, int& rows) {
  QElapsedTimer timer;
  timer.start();
  qor::data::Connection source;
  source.open(sourceConnection);
  qor::data::Connection library;
  library.create(qor::data::ConnectionString::libraryFile(libraryPath, {}));
  rows =
      qor::definition::importTable(source, "big", library, "big", qor::definition::ImportRows::Copy,
                                   [](const QString&) { return true; })
          .rows;
  return timer.elapsed() / 1000.0;
}

long peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// The dBase table against shapelib and a prepared sqlite3 insert.
void compareDBase(const QTemporaryDir& dir, int rows) {
  const QString dbfPath = dir.filePath("big.dbf");
  makeTable(dbfPath, rows);
  const double raw = rawCopy(dbfPath, dir.filePath("raw.qor"));
  std::printf("raw copy (shapelib + sqlite3 prepared insert): %.2f s, peak %ld MB\n", raw,
              peakMegabytes());
  int imported = 0;
  const double ours = tableImport(qor::data::ConnectionString::dBaseFolder(dir.path()),
                                  dir.filePath("library.qor"), imported);
  std::printf("table import of %d dBase rows:                  %.2f s, peak %ld MB\n", imported,
              ours, peakMegabytes());
  std::printf("ratio: %.2f\n", ours / raw);
}

// The Access table against mdb-export piped into sqlite3's .import, in turns, each round
// into new files, so a drift of the machine's speed touches both alike.
bool compareAccess(const QTemporaryDir& dir, int rows, int rounds) {
  const QString mdbPath = dir.filePath("big.mdb");
  if (!makeAccessTable(mdbPath, rows)) {
    std::printf("could not write the Access table (python3 and make_access.py are needed)\n");
    return false;
  }
  std::vector<double> raw, ours;
  int imported = 0;
  for (int round = 0; round < rounds; ++round) {
    raw.push_back(
        rawAccessCopy(mdbPath, dir.filePath(QStringLiteral("raw-access-%1.qor").arg(round))));
    ours.push_back(tableImport(qor::data::ConnectionString::libraryFile(mdbPath, {}),
                               dir.filePath(QStringLiteral("library-access-%1.qor").arg(round)),
                               imported));
  }
  const Spread a = spreadOf(raw), b = spreadOf(ours);
  std::printf("Access, %d rounds\n", rounds);
  std::printf("raw copy (mdb-export | sqlite3 .import):   median %.2f s  worst %.2f s\n", a.median,
              a.worst);
  std::printf("table import of %d Access rows:        median %.2f s  worst %.2f s, peak %ld MB\n",
              imported, b.median, b.worst, peakMegabytes());
  double worstPair = 0;
  for (int round = 0; round < rounds; ++round)
    worstPair = std::max(worstPair, ours[round] / raw[round]);
  std::printf(
      "ratio: median %.2f  worst %.2f  worst of the rounds' own %.2f (target <= 1.5 in the "
      "worst)\n",
      b.median / a.median, b.worst / a.worst, worstPair);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 200000;
  const QString only = argc > 2 ? QString::fromLatin1(argv[2]) : QString();
  QTemporaryDir dir;
  if (only != "access") compareDBase(dir, rows);
  if (only != "dbase" && !compareAccess(dir, rows, 5)) return 1;
  return 0;
}
