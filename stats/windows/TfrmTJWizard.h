#pragma once

#include <QDialog>
#include <memory>

#include "grid/GridStatement.h"
#include "stats/StatisticFields.h"
#include "stats/windows/StatisticChart.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTreeWidget;

namespace qor::core {
struct AppContext;
}
namespace qor::data {
class Recordset;
}
namespace qor::ui {
class DataGrid;
}

namespace qor::stats {

class TfrmQuery;

// What the statistics window counts: the application's table within the window's filter
// and the user's department restriction.
struct StatisticsTarget {
  QString title;
  QString table;
  grid::BoundCondition windowCondition;
};

// "数据统计": counts per value, sums per group, per year and per year and month, and age
// bands of a table, as a result table and as a bar or pie chart.
class TfrmTJWizard : public QDialog {
  Q_OBJECT
 public:
  TfrmTJWizard(core::AppContext& context, StatisticsTarget target, QWidget* parent = nullptr);
  ~TfrmTJWizard() override;

  // Reads the statistics of the table and runs the first; false (shown) when it cannot.
  bool prepare();
  // Runs the statistic at that place of the list with the grouping chosen.
  void runStatistic(int index);
  data::Recordset* result() const { return result_.get(); }
  StatisticChart* chart() const { return chart_; }

 protected:
  // Keeps the width of the statistics tree for the title.
  void done(int result) override;

 private slots:
  void btnPrintClick();
  void btnExcelClick();
  void btnSaveClick();
  void btnQueryClick(bool pressed);

 private:
  void buildWidgets();
  QWidget* buildChartPage();
  void rerun();
  grid::BoundCondition condition() const;
  bool isDateField(const QString& field) const;
  // The statement of the statistic at `index` with the grouping the panels show.
  grid::GridStatement statement(int index) const;
  grid::GridStatement bandStatement(const StatisticField& field) const;
  void showResult(const grid::GridStatement& statement);
  void bindChart();
  void showTable();
  QString statisticName(int index) const;

  core::AppContext& context_;
  StatisticsTarget target_;
  StatisticsSetup setup_;
  int current_ = -1;
  grid::BoundCondition queryCondition_;
  std::unique_ptr<TfrmQuery> query_;
  std::shared_ptr<data::Recordset> result_;
  std::shared_ptr<data::Recordset> table_;

  QSplitter* splitter_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QComboBox* statList_ = nullptr;
  QGroupBox* groupPanel_ = nullptr;
  QComboBox* groupField_ = nullptr;
  QGroupBox* datePanel_ = nullptr;
  QComboBox* datePart_ = nullptr;
  QComboBox* secondGroup_ = nullptr;
  QTabWidget* pages_ = nullptr;
  StatisticChart* chart_ = nullptr;
  QComboBox* chartType_ = nullptr;
  QCheckBox* raised_ = nullptr;
  QCheckBox* legend_ = nullptr;
  QComboBox* labelStyle_ = nullptr;
  ui::DataGrid* resultGrid_ = nullptr;
  ui::DataGrid* tableGrid_ = nullptr;
};

}  // namespace qor::stats
