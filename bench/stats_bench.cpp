// Measures statistics and queries on the demo library's register grown to 1,000,000 rows,
// each beside a raw sqlite3 baseline of the same work in the same run: the count per
// category and the sum of the price per month bought (each beside the same GROUP BY through
// the C API), the age bands of the purchase dates (beside a scan of the date column that
// works out the ages itself), a bar chart of 50 groups drawn, and a query on an indexed field
// through the grid's query dialog to its first screen. Runs on the offscreen platform.
// Usage: stats_bench [rows]
#include <QEventLoop>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "RegisterGrid.h"
#include "grid/commands/GridContribution.h"
#include "platform/data/Recordset.h"
#include "stats/AgeBands.h"
#include "stats/StatisticStatement.h"
#include "stats/commands/StatisticsCommands.h"
#include "stats/windows/StatisticChart.h"

using namespace qor;
using bench::secondsOf;
using bench::Spread;
using bench::spreadOf;

namespace {

constexpr int kRounds = 5;
const QString kTable = bench::kRegisterTable;

void printSpread(const char* what, const Spread& ours, const Spread& raw, const QString& note) {
  std::printf("%-34s median %7.4f s  worst %7.4f s  raw median %7.4f s  %5.2fx  %s\n", what,
              ours.median, ours.worst, raw.median, ours.median / raw.median, qPrintable(note));
}

// The statement read into a Recordset, as the statistics window shows its result.
int openStatistic(data::Connection& connection, const stats::Statistic& statistic) {
  const grid::GridStatement statement =
      stats::statisticStatement(connection, kTable, statistic, {});
  return data::openRecordset(connection, statement.sql, statement.params)->recordCount();
}

// The raw side of the age bands: every purchase date read and its age in completed years
// counted into the bands.
qint64 rawBands(sqlite3* db, const QDate& today) {
  sqlite3_stmt* rows = nullptr;
  bench::check(sqlite3_prepare_v2(db, "select 购置日期 from 设备管理", -1, &rows, nullptr), db);
  qint64 bands[3] = {0, 0, 0};
  while (sqlite3_step(rows) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
    int year = 0, month = 0, day = 0;
    if (!text || std::sscanf(text, "%d-%d-%d", &year, &month, &day) != 3) continue;
    int age = today.year() - year;
    if (today.month() < month || (today.month() == month && today.day() < day)) --age;
    if (age <= 5) ++bands[0];
    if (age >= 5 && age <= 10) ++bands[1];
    if (age >= 10) ++bands[2];
  }
  sqlite3_finalize(rows);
  return bands[0] + bands[1] * 7 + bands[2] * 13;
}

struct Figure {
  std::vector<double> ours;
  std::vector<double> raw;
};

}  // namespace

int main(int argc, char** argv) {
  bench::RegisterGrid register_(argc, argv, argc > 1 ? std::atoi(argv[1]) : 1000000);
  const QString& path = register_.path();
  bench::RawDatabase raw(path);
  raw.scan(QStringLiteral("select * from ") + kTable);  // warm the file cache
  raw.scan(QStringLiteral("create index if not exists 设备管理分类 on 设备管理(分类)"));

  register_.window();  // connects and logs admin in

  data::Connection& connection = *register_.context().connection;
  const QDate today = QDate::currentDate();
  const auto bands = stats::parseAgeBands(QStringLiteral("5年以下\n5-10年\n10年以上"));

  Figure count, month, ages;
  qint64 checksum = 0;
  for (int round = 0; round < kRounds; ++round) {
    count.raw.push_back(secondsOf([&] {
      checksum += raw.scan(QStringLiteral("select 分类, count(分类) from 设备管理 group by 分类"));
    }));
    count.ours.push_back(secondsOf([&] {
      openStatistic(connection, {stats::StatisticKind::CountPerValue, QStringLiteral("分类"),
                                 QStringLiteral("设备分类")});
    }));
    month.raw.push_back(secondsOf([&] {
      checksum +=
          raw.scan(QStringLiteral("select substr(购置日期, 1, 7), sum(单价) from 设备管理 group by "
                                  "substr(购置日期, 1, 7)"));
    }));
    month.ours.push_back(secondsOf([&] {
      openStatistic(connection, {stats::StatisticKind::SumPerYearMonth,
                                 QStringLiteral("单价"),
                                 QStringLiteral("单价"),
                                 {},
                                 QStringLiteral("购置日期")});
    }));
    ages.raw.push_back(secondsOf([&] { checksum += rawBands(raw.handle(), today); }));
    ages.ours.push_back(secondsOf([&] {
      stats::countAgeBands(connection, kTable, QStringLiteral("购置日期"), {}, bands, today);
    }));
  }
  std::printf("statistics on %s rows, %d rounds (checksum %lld)\n", argc > 1 ? argv[1] : "1000000",
              kRounds, static_cast<long long>(checksum));
  printSpread("count per category", spreadOf(count.ours), spreadOf(count.raw),
              QStringLiteral("target < 0.5 s and <= 1.5x"));
  printSpread("sum of price per year-month", spreadOf(month.ours), spreadOf(month.raw),
              QStringLiteral("target < 0.5 s and <= 1.5x"));
  printSpread("age bands of the purchase date", spreadOf(ages.ours), spreadOf(ages.raw),
              QStringLiteral("target < 0.5 s and <= 1.5x (raw: scan of the dates)"));

  QList<stats::ChartPoint> points;
  for (int group = 0; group < 50; ++group)
    points.append({QStringLiteral("分组%1").arg(group), double(group * 37 % 101)});
  stats::StatisticChart chart;
  chart.resize(1000, 700);
  chart.QWidget::show();
  std::vector<double> drawn;
  for (int round = 0; round < kRounds; ++round)
    drawn.push_back(secondsOf([&] {
      chart.show(QStringLiteral("按单价统计"), points,
                 {round % 2 ? stats::ChartType::Pie : stats::ChartType::Bar});
      chart.grab();
    }));
  const Spread chartTime = spreadOf(drawn);
  std::printf("%-34s median %7.4f s  worst %7.4f s  target < 0.2 s\n", "chart of 50 groups drawn",
              chartTime.median, chartTime.worst);

  // A query through the grid's query dialog: 分类 equal to a category, to the first screen.
  grid::addGridContributor(stats::contributeStatistics);
  register_.closeWindow();
  grid::TfrmDBGrid& queried = register_.window();
  register_.showApplication();
  const auto waitForRows = [&] {
    QEventLoop loading;
    QObject::connect(queried.records(), &data::Recordset::loadFinished, &loading,
                     &QEventLoop::quit);
    if (queried.records()->isLoading()) loading.exec();
  };
  waitForRows();
  std::vector<double> queries;
  int firstRows = 0;
  for (int round = 0; round < kRounds; ++round) {
    QAction* command = queried.findChild<QAction*>(QStringLiteral("QueryDialog"));
    if (command->isChecked()) {
      command->trigger();  // the window's rows again, read to the end before the next query
      waitForRows();
    }
    queries.push_back(secondsOf([&] {
      QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        auto* fields = dialog->findChild<QListWidget*>(QStringLiteral("lstFields"));
        fields->setCurrentItem(
            fields->findItems(QStringLiteral("设备分类"), Qt::MatchExactly).value(0));
        dialog->findChild<QLineEdit*>(QStringLiteral("edtValue"))
            ->setText(QStringLiteral("办公设备"));
        dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
      });
      command->trigger();
      bench::paint(*queried.grid());
    }));
    firstRows = queried.records()->loadedRecordCount();
  }
  const Spread queryTime = spreadOf(queries);
  std::printf("%-34s median %7.4f s  worst %7.4f s  %d rows  target < 0.2 s\n",
              "query on 分类 to first screen", queryTime.median, queryTime.worst, firstRows);
  return 0;
}
