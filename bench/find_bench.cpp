// Measures narrowing a grid window on the demo library's register grown to 1,000,000 rows:
// the find bar's filter on one field, one keystroke of pinyin initials, and the group tree
// over two fields with record counts, each beside the same work done by one statement on
// the raw sqlite3 C API in the same run. Runs on the offscreen platform.
// Usage: find_bench [rows]
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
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
double rawSeconds(const QString& path, const QString& sql) {
  double best = 1e9;
  for (int round = 0; round < 3; ++round)
    best = std::min(best, secondsOf([&] { bench::rawScan(path, sql); }));
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  bench::RegisterGrid register_(argc, argv, argc > 1 ? std::atoi(argv[1]) : 1000000);
  const QString& path = register_.path();
  const QString table = bench::kRegisterTable;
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
  const double rawFilter = rawSeconds(path, QStringLiteral("select * from ") + table + QStringLiteral(" where 部门='技术部'"));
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
  const double rawPinyin = rawSeconds(path, QStringLiteral("select * from ") + table +
                                                 QStringLiteral(" where 设备名称 in ('笔记本电脑')"));
  value.clear();
  emit value.textEdited(QString());

  settings::IniFile& ini = register_.settings();
  ini.writeString(QStringLiteral("设备管理"), QStringLiteral("ClassField"), QStringLiteral("设备分类"));
  ini.writeString(QStringLiteral("设备管理"), QStringLiteral("ClassField1"), QStringLiteral("使用部门"));
  ini.writeBool(QStringLiteral("设备管理"), QStringLiteral("ClassDisplay"), true);
  register_.context().app.groupShowsCounts = true;
  auto& tree = named<grid::GroupTree>(window, "PanelTree");
  const double treeBuild = secondsOf([&] { tree.loadGroupSettings(); });
  const auto& view = named<QTreeWidget>(window, "TreeView1");
  const QString root = view.topLevelItemCount() ? view.topLevelItem(0)->text(0) : QString();
  const double rawTree = rawSeconds(path, QStringLiteral("select 分类, 部门, count(*) from ") + table +
                                              QStringLiteral(" group by 分类, 部门"));

  const auto line = [](const char* what, double ours, double raw, const QString& note) {
    std::printf("%-30s %7.3f s   raw %7.3f s  %6.2fx  %s\n", what, ours, raw, raw > 0 ? ours / raw : 0.0,
                qPrintable(note));
  };
  std::printf("%d rows in the grid\n", allRows);
  line("filter 部门 = 技术部", filter, rawFilter, QStringLiteral("%1 rows, target < 0.3 s").arg(filtered));
  line("filter restored", restore, 0, QStringLiteral("target < 0.3 s"));
  line("pinyin \"b\" (reads the values)", firstKey, rawPinyin, QStringLiteral("%1 rows").arg(afterFirstKey));
  line("pinyin \"bj\" (one keystroke)", secondKey, rawPinyin,
       QStringLiteral("%1 rows, target < 0.3 s").arg(afterSecondKey));
  line("group tree 分类 → 部门, counts", treeBuild, rawTree, QStringLiteral("root \"%1\", target < 0.3 s").arg(root));
  return 0;
}
