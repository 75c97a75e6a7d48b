// Measures "全部替换" of the replace dialog over every row of a 100,000-row SQLite table,
// a text replacement and a "字段" expression, each beside one SQL update doing the same on
// the raw engine (on a copy of the same table). Usage: replace_bench [rows]
#include <sqlite3.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

#include "RawSqlite.h"

#include "grid/FieldReplacer.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Recordset.h"
#include "platform/ui/Prompter.h"

using namespace qor;
using bench::check;

namespace {

// Every city ends in "仓", so a replacement of "仓" reaches every row.
void createTable(const QString& path, int rows) {
  sqlite3* db = nullptr;
  check(sqlite3_open(path.toUtf8().constData(), &db), db);
  // The "begin" here starts a transaction that the commit after the loop ends, so all inserts
  // share one commit.
  check(sqlite3_exec(db,
                     "create table goods (id INTEGER PRIMARY KEY AUTOINCREMENT, code varchar(20), "
                     "name varchar(40), city varchar(20), qty integer, price float); begin",
                     nullptr, nullptr, nullptr),
        db);
  sqlite3_stmt* insert = nullptr;
  check(sqlite3_prepare_v2(
            db, "insert into goods (code, name, city, qty, price) values (?, ?, ?, ?, ?)", -1,
            &insert, nullptr),
        db);
  const QStringList cities = {"北京仓", "上海仓", "广州仓", "深圳仓",
                              "成都仓", "武汉仓", "西安仓", "南京仓"};
  // The same seed in both calls fills the two files with identical rows.
  QRandomGenerator random(20240101);
  for (int i = 0; i < rows; ++i) {
    const QByteArray code = QStringLiteral("SB%1").arg(i, 8, 10, QChar('0')).toUtf8();
    const QByteArray name = QStringLiteral("电机 型号%1").arg(random.bounded(100000)).toUtf8();
    const QByteArray city = cities[random.bounded(cities.size())].toUtf8();
    sqlite3_bind_text(insert, 1, code.constData(), code.size(), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, name.constData(), name.size(), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, city.constData(), city.size(), SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 4, random.bounded(1000));
    // A price from 0.00 to 999.99 in steps of 0.01.
    sqlite3_bind_double(insert, 5, random.bounded(100000) / 100.0);
    check(sqlite3_step(insert), db);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  check(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr), db);
  sqlite3_close(db);
}

// Measures wall time only; there is no CPU clock in this file.
double secondsOf(const std::function<void()>& work) {
  QElapsedTimer timer;
  timer.start();
  work();
  return timer.nsecsElapsed() / 1e9;
}

// Opening and closing the database fall outside the timed span; only the exec of the update is
// measured.
double rawUpdate(const QString& path, const char* sql) {
  sqlite3* db = nullptr;
  check(sqlite3_open(path.toUtf8().constData(), &db), db);
  const double seconds =
      secondsOf([&] { check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db); });
  sqlite3_close(db);
  return seconds;
}

// Says Yes to every question and keeps the last message, as a user confirming would.
class ConfirmingPrompter final : public ui::Prompter {
 public:
  // Holds the text alone, or "text / detail" when a detail is given.
  QString lastMessage;
  ui::Button message(const QString&, const QString& text, ui::Icon, ui::Buttons buttons,
                     const QString& detail) override {
    lastMessage = detail.isEmpty() ? text : text + QStringLiteral(" / ") + detail;
    // A question that offers Yes gets Yes, and a message without Yes gets Ok.
    return buttons.testFlag(ui::Button::Yes) ? ui::Button::Yes : ui::Button::Ok;
  }
  // The input and file dialogs return no value at all.
  std::optional<QString> inputText(const QString&, const QString&, const QString&,
                                   ui::Echo) override {
    return {};
  }
  std::optional<ui::FileChoice> openFile(const QString&, const QString&, const QString&,
                                         int) override {
    return {};
  }
  std::optional<ui::FileChoice> saveFile(const QString&, const QString&, const QString&, int,
                                         const QString&, ui::ExistingFile) override {
    return {};
  }
  std::optional<QString> chooseFolder(const QString&, const QString&) override { return {}; }
};

// "全部替换" through the replace service on the whole table.
double replaceAll(const QString& path, const grid::ReplaceRequest& request, QString& told) {
  // Each call opens its own connection and Recordset, so the second replacement reads the file as
  // the first one left it.
  data::Connection connection;
  connection.open(data::ConnectionString::libraryFile(path, QString()));
  data::Recordset records(connection);
  records.setSql(QStringLiteral("select * from goods"));
  // The Recordset is opened before the timer starts; only replaceAll is measured.
  records.open();
  ConfirmingPrompter prompter;
  const double seconds =
      secondsOf([&] { grid::FieldReplacer(connection, prompter, records, request).replaceAll(); });
  // The last message the replacer showed is printed beside the time.
  told = prompter.lastMessage;
  return seconds;
}

// The factor is ours over raw, e.g. 1.2 s against 0.3 s prints 4.0x.
void line(const char* what, double ours, double raw, const QString& told) {
  std::printf("%-34s %7.3f s   raw update %7.3f s   %6.1fx   %s\n", what, ours, raw, ours / raw,
              qPrintable(told));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
  QTemporaryDir dir;
  const QString ours = dir.filePath(QStringLiteral("ours.qor"));
  const QString raw = dir.filePath(QStringLiteral("raw.qor"));
  std::printf("creating %d rows twice...\n", rows);
  // Two files, one for the replace service and one for the raw update, each get both replacements
  // in the same order.
  createTable(ours, rows);
  createTable(raw, rows);

  grid::ReplaceRequest text;
  text.field = QStringLiteral("city");
  text.searchText = QStringLiteral("仓");
  text.replacement = QStringLiteral("库");
  text.fuzzy = true;
  QString told;
  const double textOurs = replaceAll(ours, text, told);
  // The raw side replaces 仓 inside city only in rows that contain it.
  const double textRaw =
      rawUpdate(raw, "update goods set city = replace(city, '仓', '库') where city like '%仓%'");
  line("(a) text: 仓 -> 库 in city", textOurs, textRaw, told);

  grid::ReplaceRequest expression;
  expression.field = QStringLiteral("price");
  expression.replacement = QStringLiteral("price*1.05");
  expression.wholeValue = true;
  expression.fieldExpression = true;
  // told is overwritten with this run's last message.
  const double expressionOurs = replaceAll(ours, expression, told);
  // The raw side sets price to price*1.05 on every row.
  const double expressionRaw = rawUpdate(raw, "update goods set price = price*1.05");
  line("(b) 字段: price*1.05", expressionOurs, expressionRaw, told);
  std::printf("target: each < 3 s\n");
  return 0;
}
