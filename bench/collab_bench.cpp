// Measures, each beside the same statement stepped through the raw sqlite3 C API in the same
// run: the unread-notice check with 100,000 notices of ten recipients each among 1,000 users;
// the phone look-up over 500,000 prefix ranges; and the reminder window's first tab over the
// demo register grown to a million rows. Runs on the offscreen platform.
// Usage: collab_bench [register rows]
#include <sqlite3.h>
#include <QApplication>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchSupport.h"
#include "RawSqlite.h"
#include "RegisterGrid.h"
#include "collab/NoticeReading.h"
#include "collab/PhonePrefixes.h"
#include "collab/windows/TfrmEvent.h"
#include "core/library/AppContext.h"
#include "core/library/LibraryFile.h"
#include "core/schema/SystemTableCreator.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/settings/IniFile.h"

using namespace qor;
using bench::check;
using bench::secondsOf;

namespace {

constexpr int kUsers = 1000;
constexpr int kNotices = 100000;
constexpr int kRecipients = 10;
constexpr int kPrefixes = 500000;
constexpr int kLookUps = 2000;

// A statement prepared once, run with one text or number and stepped to its first row.
class RawFirstRow {
 public:
  RawFirstRow(sqlite3* db, const char* sql) : db_(db) {
    check(sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr), db);
  }
  ~RawFirstRow() { sqlite3_finalize(statement_); }
  bool run(const QByteArray& text) {
    sqlite3_reset(statement_);
    sqlite3_bind_text(statement_, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    return step();
  }
  bool run(qint64 number) {
    sqlite3_reset(statement_);
    sqlite3_bind_int64(statement_, 1, number);
    return step();
  }

 private:
  bool step() {
    const int rc = sqlite3_step(statement_);
    check(rc, db_);
    return rc == SQLITE_ROW;
  }
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

void exec(sqlite3* db, const char* sql) {
  check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db);
}

QString userName(int number) {
  return QStringLiteral("用户%1").arg(number, 4, 10, QLatin1Char('0'));
}

// Every notice is read except the last one of user 0001's.
void fillNotices(const QString& path) {
  sqlite3* db = nullptr;
  check(sqlite3_open(path.toUtf8().constData(), &db), db);
  exec(db, "begin");
  sqlite3_stmt* notice = nullptr;
  check(sqlite3_prepare_v2(db,
                           "insert into usys_inform (ID, Title, Content, Editor, InformDate) "
                           "values (?, '通知', '内容', 'system', '2026-12-14 08:00:00')",
                           -1, &notice, nullptr),
        db);
  sqlite3_stmt* flag = nullptr;
  check(
      sqlite3_prepare_v2(db, "insert into usys_inform1 (ID, UserName, AlreadyRead) values (?,?,?)",
                         -1, &flag, nullptr),
      db);
  QRandomGenerator random(7);
  for (int id = 1; id <= kNotices; ++id) {
    sqlite3_reset(notice);
    sqlite3_bind_int(notice, 1, id);
    check(sqlite3_step(notice), db);
    for (int r = 0; r < kRecipients; ++r) {
      const int user = int(random.bounded(kUsers)) + 1;
      const QByteArray name = userName(user).toUtf8();
      sqlite3_reset(flag);
      sqlite3_bind_int(flag, 1, id);
      sqlite3_bind_text(flag, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int(flag, 3, 1);
      check(sqlite3_step(flag), db);
    }
  }
  exec(db,
       "update usys_inform1 set AlreadyRead=0 where rowid=(select max(rowid) from "
       "usys_inform1 where UserName='用户0001')");
  sqlite3_finalize(notice);
  sqlite3_finalize(flag);
  exec(db, "commit");
  sqlite3_close(db);
}

void fillPrefixes(const QString& path) {
  sqlite3* db = nullptr;
  check(sqlite3_open(path.toUtf8().constData(), &db), db);
  exec(db,
       "create table 手机归属地 (start integer not null primary key, \"end\" integer not null, "
       "city varchar(20), url varchar(60))");
  exec(db, "begin");
  sqlite3_stmt* insert = nullptr;
  check(sqlite3_prepare_v2(db, "insert into 手机归属地 values (?, ?, '北京', '10086 中国移动')", -1,
                           &insert, nullptr),
        db);
  // Ranges of one prefix with a gap of one after each: half the look-ups find nothing.
  for (int i = 0; i < kPrefixes; ++i) {
    sqlite3_reset(insert);
    sqlite3_bind_int(insert, 1, 1000000 + 2 * i);
    sqlite3_bind_int(insert, 2, 1000000 + 2 * i);
    check(sqlite3_step(insert), db);
  }
  sqlite3_finalize(insert);
  exec(db, "commit");
  sqlite3_close(db);
}

void report(const char* what, const bench::Spread& ours, const bench::Spread& raw) {
  std::printf("%-34s median %8.3f ms  worst %8.3f ms | raw median %8.3f ms  worst %8.3f ms\n", what,
              ours.median * 1e3, ours.worst * 1e3, raw.median * 1e3, raw.worst * 1e3);
}

void benchNotices(const QTemporaryDir& folder) {
  const QString path = folder.filePath(QStringLiteral("notices.qor"));
  data::Connection connection;
  connection.create(data::ConnectionString::libraryFile(path, QString()));
  core::createSystemTables(connection);
  connection.close();
  std::printf("writing %d notices with %d read flags...\n", kNotices, kNotices * kRecipients);
  std::fflush(stdout);
  fillNotices(path);
  core::connectLibraryFile(connection, path, QString());
  collab::ensureNoticeIndexes(connection);

  sqlite3* raw = nullptr;
  check(sqlite3_open(path.toUtf8().constData(), &raw), raw);
  RawFirstRow rawCheck(raw, "select ID from usys_inform1 where UserName=? and AlreadyRead=0");
  std::vector<double> ours;
  std::vector<double> rawTimes;
  int found = 0;
  for (int round = 0; round < 200; ++round) {
    const QString user = userName(round % 5 + 1);
    ours.push_back(secondsOf([&] { found += collab::hasUnreadNotices(connection, user); }));
    rawTimes.push_back(secondsOf([&] { found -= rawCheck.run(user.toUtf8()); }));
  }
  if (found != 0) std::fprintf(stderr, "the unread checks disagree\n");
  report("unread check", bench::spreadOf(ours), bench::spreadOf(rawTimes));
  sqlite3_close(raw);
}

void benchPhoneLookUp(const QTemporaryDir& folder) {
  const QString path = folder.filePath(QStringLiteral("prefixes.qor"));
  data::Connection connection;
  connection.create(data::ConnectionString::libraryFile(path, QString()));
  connection.close();
  fillPrefixes(path);
  core::connectLibraryFile(connection, path, QString());

  sqlite3* raw = nullptr;
  check(sqlite3_open(path.toUtf8().constData(), &raw), raw);
  RawFirstRow rawLookUp(raw,
                        "select \"end\", city, url from 手机归属地 where start<=? order by "
                        "start desc limit 1");
  QRandomGenerator random(11);
  std::vector<double> ours;
  std::vector<double> rawTimes;
  for (int round = 0; round < kLookUps; ++round) {
    const qint64 prefix = 1000000 + random.bounded(2 * kPrefixes);
    ours.push_back(secondsOf([&] { collab::findPhoneRegion(connection, prefix); }));
    rawTimes.push_back(secondsOf([&] { rawLookUp.run(prefix); }));
  }
  report("phone look-up", bench::spreadOf(ours), bench::spreadOf(rawTimes));
  sqlite3_close(raw);
}

void benchReminders(const QString& path) {
  data::Connection connection;
  core::connectLibraryFile(connection, path, QString());
  settings::IniFile ini(QFileInfo(path).dir().filePath(QStringLiteral("qor2000.ini")));
  bench::StoppingPrompter prompter;
  core::AppContext context;
  context.connection = &connection;
  context.settings = &ini;
  context.prompter = &prompter;
  context.user.userName = QStringLiteral("admin");
  context.user.level = 0;

  bench::RawDatabase raw(path);
  const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
  std::vector<double> ours;
  std::vector<double> rawTimes;
  int rows = 0;
  for (int round = 0; round < 3; ++round) {
    ours.push_back(secondsOf([&] {
      collab::TfrmEvent window(context);
      window.buildTabs();
      window.show();
      QApplication::processEvents();
      rows = window.findChild<QTabWidget*>()->count();
    }));
    rawTimes.push_back(secondsOf([&] {
      raw.scan(QStringLiteral("select * from 设备管理 where 购置日期='%1'").arg(today));
    }));
  }
  if (rows != 1) std::fprintf(stderr, "the reminder window shows %d tabs\n", rows);
  report("reminder window, first tab", bench::spreadOf(ours), bench::spreadOf(rawTimes));
}

}  // namespace

int main(int argc, char** argv) {
  const int registerRows = argc > 1 ? std::atoi(argv[1]) : 1000000;
  QTemporaryDir folder;
  const QString registerPath = folder.filePath(demo::kLibraryFileName);
  bench::createLibraryApart(registerPath, registerRows);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchNotices(folder);
  benchPhoneLookUp(folder);
  benchReminders(registerPath);
  return 0;
}
