// Measures narrowing a grid window on the demo library's register grown to 1,000,000 rows:
// the find bar's filter on one field, keystrokes of pinyin initials (on 设备名称, and on
// 使用人, rewritten to hold 100,000 distinct names), and the group tree over two fields
// with record counts, each beside the same work done by one statement on the raw sqlite3
// C API in the same run. Runs on the offscreen platform.
// Usage: find_bench [rows]
#include <sqlite3.h>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <cstdio>

#include "RegisterGrid.h"
#include "grid/windows/GroupTree.h"
#include "platform/data/Recordset.h"

using namespace qor;
using bench::secondsOf;

namespace {

template <typename W>
W& named(QWidget& window, const char* name) {
  W* widget = window.findChild<W*>(QLatin1String(name));
  if (!widget) {
    std::fprintf(stderr, "no %s in the window\n", name);
    std::exit(1);
  }
  return *widget;
}

// The raw statement's time, best of three, beside the window's.
constexpr int kDistinctUsers = 100000;

double rawSeconds(const QString& path, const QString& sql) {
  double best = 1e9;
  for (int round = 0; round < 3; ++round)
    best = std::min(best, secondsOf([&] { bench::rawScan(path, sql); }));
  return best;
}

// Gives 使用人 100,000 distinct three-character names, row by row in turn.
void writeDistinctUsers(const QString& path) {
  const QString characters = QStringLiteral(
      "王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程苏魏"
      "吕丁任沈");
  const qsizetype n = characters.size();
  sqlite3* db = nullptr;
  bench::check(sqlite3_open(path.toUtf8().constData(), &db), db);
  bench::check(sqlite3_exec(db, "begin; create temp table names(id integer primary key, name text)",
                            nullptr, nullptr, nullptr),
               db);
  sqlite3_stmt* insert = nullptr;
  bench::check(sqlite3_prepare_v2(db, "insert into names values(?1, ?2)", -1, &insert, nullptr),
               db);
  for (int id = 0; id < kDistinctUsers; ++id) {
    const QByteArray name =
        (QString(characters[id % n]) + characters[id / n % n] + characters[id / n / n % n])
            .toUtf8();
    sqlite3_bind_int(insert, 1, id);
    sqlite3_bind_text(insert, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    bench::check(sqlite3_step(insert), db);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  const QByteArray update =
      (QStringLiteral(
           "update 设备管理 set 使用人 = (select name from names where id = 设备管理.rowid % ") +
       QString::number(kDistinctUsers) + QStringLiteral("); commit"))
          .toUtf8();
  bench::check(sqlite3_exec(db, update.constData(), nullptr, nullptr, nullptr), db);
  sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
  bench::RegisterGrid register_(argc, argv, argc > 1 ? std::atoi(argv[1]) : 1000000);
  const QString& path = register_.path();
  const QString table = bench::kRegisterTable;
  writeDistinctUsers(path);
  bench::rawScan(path, QStringLiteral("select * from ") + table);  // warm the file cache

  grid::TfrmDBGrid& window = register_.window();
  register_.showApplication();
  data::Recordset& records = *window.records();
  QEventLoop loop;
  QObject::connect(&records, &data::Recordset::loadFinished, &loop, &QEventLoop::quit);
  if (records.isLoading()) loop.exec();
  const int allRows = records.recordCount();

  window.ToolButton1Click();  // the find bar
  auto& field = named<QComboBox>(window, "FieldComboBox");
  auto& value = named<QLineEdit>(window, "edtValue");
  field.setCurrentText(QStringLiteral("使用部门"));
  named<QComboBox>(window, "combComp").setCurrentIndex(0);
  value.setText(QStringLiteral("技术部"));
  const double filter = secondsOf([&] { named<QPushButton>(window, "btnFilter").click(); });
  const int filtered = records.recordCount();
  const double rawFilter = rawSeconds(
      path, QStringLiteral("select * from ") + table + QStringLiteral(" where 部门='技术部'"));
  const double restore = secondsOf([&] { named<QPushButton>(window, "btnFilter").click(); });

  field.setCurrentText(QStringLiteral("设备名称"));
  value.clear();
  const double firstKey = secondsOf([&] {
    value.setText(QStringLiteral("b"));
    emit value.textEdited(value.text());
  });
  const int afterFirstKey = records.recordCount();
  const double secondKey = secondsOf([&] {
    value.setText(QStringLiteral("bj"));
    emit value.textEdited(value.text());
  });
  const int afterSecondKey = records.recordCount();
  const double rawPinyin =
      rawSeconds(path, QStringLiteral("select * from ") + table +
                           QStringLiteral(" where 设备名称 in ('笔记本电脑')"));
  value.clear();
  emit value.textEdited(QString());

  // Every keystroke on 使用人 narrows by a set of up to 100,000 names; "???" matches them all.
  field.setCurrentText(QStringLiteral("使用人"));
  QFocusEvent enter(QEvent::FocusIn);
  const double readUsers =
      secondsOf([&] { QApplication::sendEvent(&value, &enter); });  // reads the values
  QList<std::pair<QString, double>> userKeys;
  QList<int> userRows;
  for (const char* typed : {"w", "wl", "wlz", "?", "??", "???"}) {
    const QString text = QString::fromLatin1(typed);
    userKeys.append({text, secondsOf([&] {
                       value.setText(text);
                       emit value.textEdited(text);
                     })});
    userRows.append(records.recordCount());
  }
  const double rawUsers = rawSeconds(path, QStringLiteral("select * from ") + table);
  value.clear();
  emit value.textEdited(QString());

  settings::IniFile& ini = register_.settings();
  ini.writeString(QStringLiteral("设备管理"), QStringLiteral("ClassField"),
                  QStringLiteral("设备分类"));
  ini.writeString(QStringLiteral("设备管理"), QStringLiteral("ClassField1"),
                  QStringLiteral("使用部门"));
  ini.writeBool(QStringLiteral("设备管理"), QStringLiteral("ClassDisplay"), true);
  register_.context().app.groupShowsCounts = true;
  auto& tree = named<grid::GroupTree>(window, "PanelTree");
  const double treeBuild = secondsOf([&] { tree.loadGroupSettings(); });
  const auto& view = named<QTreeWidget>(window, "TreeView1");
  const QString root = view.topLevelItemCount() ? view.topLevelItem(0)->text(0) : QString();
  const double rawTree = rawSeconds(path, QStringLiteral("select 分类, 部门, count(*) from ") +
                                              table + QStringLiteral(" group by 分类, 部门"));

  const auto line = [](const char* what, double ours, double raw, const QString& note) {
    std::printf("%-30s %7.3f s   raw %7.3f s  %6.2fx  %s\n", what, ours, raw,
                raw > 0 ? ours / raw : 0.0, qPrintable(note));
  };
  std::printf("%d rows in the grid\n", allRows);
  line("filter 部门 = 技术部", filter, rawFilter,
       QStringLiteral("%1 rows, target < 0.3 s").arg(filtered));
  line("filter restored", restore, 0, QStringLiteral("target < 0.3 s"));
  line("pinyin \"b\" (reads the values)", firstKey, rawPinyin,
       QStringLiteral("%1 rows").arg(afterFirstKey));
  line("pinyin \"bj\" (one keystroke)", secondKey, rawPinyin,
       QStringLiteral("%1 rows, target < 0.3 s").arg(afterSecondKey));
  line("pinyin values of 使用人 read", readUsers,
       rawSeconds(path, QStringLiteral("select distinct 使用人 from ") + table),
       QStringLiteral("entering the box"));
  for (qsizetype i = 0; i < userKeys.size(); ++i)
    line(qPrintable(QStringLiteral("pinyin \"%1\" on 100,000 names").arg(userKeys[i].first)),
         userKeys[i].second, rawUsers,
         QStringLiteral("%1 rows, target < 0.3 s (raw: every row read)").arg(userRows[i]));
  line("group tree 分类 → 部门, counts", treeBuild, rawTree,
       QStringLiteral("root \"%1\", target < 0.3 s").arg(root));
  return 0;
}
