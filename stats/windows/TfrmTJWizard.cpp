/*
 * Shows statistics for one target table as a chart, a result grid and a grid of the table's rows.
 * prepare reads the statistics setup, fills the grouping combos, the tree and the statistic list,
 * and runs the first statistic. Each run builds a statement from the chosen statistic, the
 * grouping choices and the window condition joined with the query condition, opens it into
 * result_, shows it with a sum footer and redraws the chart when that page is showing. The table
 * page reads its rows only when first shown. The checkable "查询" button applies or clears a
 * TfrmQuery condition, drops the loaded table and reruns.
 */
#include "stats/windows/TfrmTJWizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/dictionary/DisplayFormatServices.h"
#include "core/library/AppContext.h"
#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"
#include "platform/office/RecordsetTable.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TDBExpress.h"
#include "stats/AgeBands.h"
#include "stats/StatisticStatement.h"
#include "stats/windows/TfrmQuery.h"

namespace qor::stats {
namespace {

const QString kCaption = QStringLiteral("系统提示");
// Settings section holding the tree width per target title; 161 is the default width.
const QString kTreeWidths = QStringLiteral("统计列表宽度");
constexpr int kTreeWidth = 161;

// Sets the object name and returns the widget, so creating and naming fit in one expression.
template <typename Widget>
Widget* named(Widget* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

}  // namespace

TfrmTJWizard::TfrmTJWizard(core::AppContext& context, StatisticsTarget target, QWidget* parent)
    : QDialog(parent), context_(context), target_(std::move(target)) {
  setObjectName(QStringLiteral("frmTJWizard"));
  setWindowTitle(target_.title + QStringLiteral("数据统计"));
  resize(800, 560);
  buildWidgets();
}

TfrmTJWizard::~TfrmTJWizard() = default;

void TfrmTJWizard::buildWidgets() {
  auto* layout = new QVBoxLayout(this);
  auto* options = new QHBoxLayout;
  statList_ = named(new QComboBox(this), QStringLiteral("combStat"));
  options->addWidget(statList_, 1);
  groupPanel_ = named(new QGroupBox(QStringLiteral("分组求和"), this), QStringLiteral("pnlGroup"));
  auto* groupLayout = new QHBoxLayout(groupPanel_);
  groupField_ = named(new QComboBox(groupPanel_), QStringLiteral("cmbGroup"));
  groupLayout->addWidget(groupField_);
  options->addWidget(groupPanel_);
  datePanel_ = named(new QGroupBox(QStringLiteral("日期"), this), QStringLiteral("pnlDate"));
  auto* dateLayout = new QHBoxLayout(datePanel_);
  datePart_ = named(new QComboBox(datePanel_), QStringLiteral("cmbDatePart"));
  datePart_->addItems({QStringLiteral("按年"), QStringLiteral("年月")});
  secondGroup_ = named(new QComboBox(datePanel_), QStringLiteral("cmbSecondGroup"));
  dateLayout->addWidget(datePart_);
  dateLayout->addWidget(secondGroup_);
  options->addWidget(datePanel_);
  layout->addLayout(options);

  auto* splitter = new QSplitter(this);
  // Kept so prepare can restore the stored tree width.
  splitter_ = splitter;
  tree_ = named(new QTreeWidget(splitter), QStringLiteral("TreeView1"));
  tree_->setHeaderHidden(true);
  pages_ = named(new QTabWidget(splitter), QStringLiteral("PageControl1"));
  pages_->addTab(buildChartPage(), QStringLiteral("统计图"));
  resultGrid_ = named(new ui::DataGrid(pages_), QStringLiteral("grdResult"));
  resultGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  pages_->addTab(resultGrid_, QStringLiteral("数据统计"));
  tableGrid_ = named(new ui::DataGrid(pages_), QStringLiteral("grdData"));
  tableGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  pages_->addTab(tableGrid_, QStringLiteral("数据表"));
  splitter->setStretchFactor(1, 1);
  layout->addWidget(splitter, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  const auto button = [&](const QString& text, const QString& name) {
    auto* pushButton = named(new QPushButton(text, this), name);
    buttons->addWidget(pushButton);
    return pushButton;
  };
  connect(button(QStringLiteral("打印"), QStringLiteral("btnPrint")), &QPushButton::clicked, this,
          &TfrmTJWizard::btnPrintClick);
  connect(button(QStringLiteral("Excel"), QStringLiteral("btnExcel")), &QPushButton::clicked, this,
          &TfrmTJWizard::btnExcelClick);
  connect(button(QStringLiteral("保存"), QStringLiteral("btnSave")), &QPushButton::clicked, this,
          &TfrmTJWizard::btnSaveClick);
  QPushButton* query = button(QStringLiteral("查询"), QStringLiteral("btnQuery"));
  query->setCheckable(true);
  connect(query, &QPushButton::toggled, this, &TfrmTJWizard::btnQueryClick);
  connect(button(QStringLiteral("关闭"), QStringLiteral("btnClose")), &QPushButton::clicked, this,
          &QDialog::accept);
  layout->addLayout(buttons);

  // prepare adds tree rows and combo entries in the same order, so a top-level index is the
  // statistic index; setting the combo then runs the statistic through its own signal.
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this] {
    if (tree_->currentItem())
      statList_->setCurrentIndex(tree_->indexOfTopLevelItem(tree_->currentItem()));
  });
  connect(statList_, &QComboBox::currentIndexChanged, this, &TfrmTJWizard::runStatistic);
  // Grouping changes rerun the current statistic; rerun does nothing until some statistic has run.
  connect(groupField_, &QComboBox::currentIndexChanged, this, &TfrmTJWizard::rerun);
  connect(datePart_, &QComboBox::currentIndexChanged, this, &TfrmTJWizard::rerun);
  connect(secondGroup_, &QComboBox::currentIndexChanged, this, &TfrmTJWizard::rerun);
  // Page 0 redraws from the current result; page 2 reads the table only while table_ is empty,
  // which btnQueryClick resets whenever the condition changes.
  connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
    if (page == 0) bindChart();
    if (page == 2 && !table_) showTable();
  });
}

QWidget* TfrmTJWizard::buildChartPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  auto* bar = new QHBoxLayout;
  bar->addWidget(new QLabel(QStringLiteral("类型(&T)"), page));
  chartType_ = named(new QComboBox(page), QStringLiteral("combType"));
  chartType_->addItems({QStringLiteral("直方"), QStringLiteral("饼状")});
  raised_ = named(new QCheckBox(QStringLiteral("3&D"), page), QStringLiteral("chk3D"));
  legend_ = named(new QCheckBox(QStringLiteral("分类"), page), QStringLiteral("chkLegend"));
  legend_->setChecked(true);
  labelStyle_ = named(new QComboBox(page), QStringLiteral("combStyle"));
  labelStyle_->addItems(labelStyleCaptions());
  for (QWidget* widget : std::initializer_list<QWidget*>{chartType_, raised_, legend_, labelStyle_})
    bar->addWidget(widget);
  bar->addStretch();
  layout->addLayout(bar);
  chart_ = named(new StatisticChart(page), QStringLiteral("Chart1"));
  connect(chart_, &StatisticChart::pointClicked, this, [this](const QString& text) {
    setToolTip(text);
    chart_->setToolTip(text);
  });
  layout->addWidget(chart_, 1);
  // Chart options redraw from result_ without querying again.
  connect(chartType_, &QComboBox::currentIndexChanged, this, &TfrmTJWizard::bindChart);
  connect(raised_, &QCheckBox::toggled, this, &TfrmTJWizard::bindChart);
  connect(legend_, &QCheckBox::toggled, this, &TfrmTJWizard::bindChart);
  connect(labelStyle_, &QComboBox::currentIndexChanged, this, &TfrmTJWizard::bindChart);
  return page;
}

bool TfrmTJWizard::prepare() {
  try {
    setup_ = readStatisticsSetup(*context_.connection, context_.state.libraryKind(), target_.title,
                                 target_.table);
  } catch (const data::DataError& error) {
    // A setup that cannot be read leaves every list empty and returns false.
    context_.prompter->message(
        kCaption, QStringLiteral("打开数据表") + target_.table + QStringLiteral("错误!"),
        ui::Icon::Warning, ui::Button::Ok, error.message());
    return false;
  }
  // Adding the first item to an empty combo changes its current index, so signals are blocked to
  // keep filling from running statistics; the single first run happens explicitly below.
  const QSignalBlocker blockList(statList_);
  const QSignalBlocker blockGroup(groupField_);
  const QSignalBlocker blockSecond(secondGroup_);
  // The blank first entry means no grouping: its data is empty, so statement builds a plain
  // statistic. groupField_ offers text and date fields, secondGroup_ only text fields.
  groupField_->addItem(QString());
  for (const StatisticField& field : setup_.textFields + setup_.dateFields)
    groupField_->addItem(field.caption, field.name);
  secondGroup_->addItem(QString());
  for (const StatisticField& field : setup_.textFields)
    secondGroup_->addItem(field.caption, field.name);
  for (int index = 0; index < setup_.statistics.size(); ++index) {
    new QTreeWidgetItem(tree_, {statisticName(index)});
    statList_->addItem(statisticName(index));
  }
  // The tree shows only when there are at least two statistics.
  tree_->setVisible(setup_.statistics.size() > 1);
  // A stored width below 10 falls back to 161.
  const int width = context_.settings->readInteger(kTreeWidths, target_.title, kTreeWidth);
  splitter_->setSizes({width < 10 ? kTreeWidth : width, this->width()});
  if (!setup_.statistics.isEmpty()) runStatistic(0);
  return true;
}

void TfrmTJWizard::done(int result) {
  // The width is saved only while the tree is shown, and on every way of closing, since accept and
  // reject both end in done.
  if (tree_->isVisible())
    context_.settings->writeInteger(kTreeWidths, target_.title, tree_->width());
  QDialog::done(result);
}

QString TfrmTJWizard::statisticName(int index) const {
  return QStringLiteral("按") + setup_.statistics[index].caption + QStringLiteral("统计");
}

grid::BoundCondition TfrmTJWizard::condition() const {
  // With the query released queryCondition_ is empty, leaving only the window condition.
  return grid::bothConditions(target_.windowCondition, queryCondition_);
}

bool TfrmTJWizard::isDateField(const QString& field) const {
  return std::any_of(setup_.dateFields.begin(), setup_.dateFields.end(),
                     [&](const StatisticField& date) { return date.name == field; });
}

void TfrmTJWizard::rerun() {
  if (current_ >= 0) runStatistic(current_);
}

grid::GridStatement TfrmTJWizard::statement(int index) const {
  const StatisticField& field = setup_.statistics[index];
  // Band fields ignore all grouping. Grouping applies only to a numeric field with a non-blank
  // group: a date group sums per year (index 0) or per year and month, with the optional second
  // text group; any other group sums per group. Otherwise the statistic keeps its default kind.
  if (!field.bands.isEmpty()) return bandStatement(field);
  Statistic statistic;
  statistic.field = field.name;
  statistic.caption = field.caption;
  const QString group = groupField_->currentData().toString();
  if (field.isNumeric() && !group.isEmpty()) {
    if (isDateField(group)) {
      statistic.kind = datePart_->currentIndex() == 0 ? StatisticKind::SumPerYear
                                                      : StatisticKind::SumPerYearMonth;
      statistic.dateField = group;
      statistic.secondGroupField = secondGroup_->currentData().toString();
    } else {
      statistic.kind = StatisticKind::SumPerGroup;
      statistic.groupField = group;
    }
  }
  return statisticStatement(*context_.connection, target_.table, statistic, condition());
}

// The counts per band as rows of their own, each band and count bound.
grid::GridStatement TfrmTJWizard::bandStatement(const StatisticField& field) const {
  // Bands are counted here at today's date and returned as literal rows; two bands give "select
  // :b0 as X, :c0 as Y union all select :b1 as X, :c1 as Y" with four bound values. No bands give
  // empty SQL.
  const QList<BandCount> counts = countAgeBands(*context_.connection, target_.table, field.name,
                                                condition(), field.bands, QDate::currentDate());
  const data::Connection& connection = *context_.connection;
  // Column names come from captions, so they are quoted for the connection.
  const QString bandColumn = core::quotedName(connection, field.caption + QStringLiteral("分类"));
  const QString countColumn = core::quotedName(connection, QStringLiteral("计数"));
  grid::GridStatement statement;
  QStringList rows;
  for (int band = 0; band < counts.size(); ++band) {
    const QString label = QStringLiteral("b%1").arg(band);
    const QString count = QStringLiteral("c%1").arg(band);
    rows << QStringLiteral("select :") + label + QStringLiteral(" as ") + bandColumn +
                QStringLiteral(", :") + count + QStringLiteral(" as ") + countColumn;
    statement.params << qMakePair(label, QVariant(counts[band].band))
                     << qMakePair(count, QVariant(counts[band].count));
  }
  statement.sql = rows.join(QStringLiteral(" union all "));
  return statement;
}

void TfrmTJWizard::runStatistic(int index) {
  // Out-of-range indexes, like the -1 of an emptied combo, are ignored. current_ is set before
  // running, so rerun repeats this statistic even after a failed run.
  if (index < 0 || index >= setup_.statistics.size()) return;
  current_ = index;
  const StatisticField& field = setup_.statistics[index];
  groupPanel_->setVisible(field.isNumeric());
  // The date panel shows only when the chosen group is a date field.
  datePanel_->setVisible(field.isNumeric() && isDateField(groupField_->currentData().toString()));
  try {
    showResult(statement(index));
  } catch (const data::DataError& error) {
    context_.prompter->message(kCaption, statisticName(index), ui::Icon::Warning, ui::Button::Ok,
                               error.message());
  }
}

void TfrmTJWizard::showResult(const grid::GridStatement& statement) {
  // The new recordset is opened before it replaces result_, so if opening throws, result_ and the
  // grid keep the previous result.
  auto result = std::make_shared<data::Recordset>(*context_.connection);
  result->setSql(statement.sql, statement.params);
  result->open();
  if (context_.state.libraryKind() != core::LibraryKind::Bare)
    core::ApplyDisplayFormats(*context_.connection, *result, target_.title);
  result_ = std::move(result);
  // The old model is deleted only after the grid holds the new one.
  QAbstractItemModel* old = resultGrid_->model();
  auto* model = new data::RecordsetModel(result_, resultGrid_);
  resultGrid_->setModel(model);
  delete old;
  // The counts or sums under their column, "合计" under the groups.
  resultGrid_->setFooterRowCount(1);
  // A one-column result gets the footer row but no sum; otherwise column 1 is summed and column 0
  // reads "合计".
  if (result_->fieldCount() > 1) {
    model->setFooter(1, data::RecordsetModel::FooterKind::Sum);
    resultGrid_->setFooterText(0, 0, QStringLiteral("合计"));
    resultGrid_->showFooterValue(0, 1);
  }
  // qMax(1, …) avoids dividing by zero; each column gets width/columns − 20 but at least 60, e.g.
  // 600 px and 3 columns give 180.
  const int columns = qMax(1, result_->fieldCount());
  for (int column = 0; column < columns; ++column)
    resultGrid_->setColumnWidth(column, qMax(60, resultGrid_->width() / columns - 20));
  // The label style resets without firing bindChart, which then runs only if the chart page is
  // current.
  const QSignalBlocker block(labelStyle_);
  labelStyle_->setCurrentIndex(0);
  if (pages_->currentIndex() == 0) bindChart();
}

void TfrmTJWizard::bindChart() {
  // Drawing needs two columns and column 1 holding numbers or nulls; nulls count as 0, and the
  // first non-numeric value stops the loop and warns instead. Column 0, formatted for display,
  // labels each point; zero rows give an empty chart.
  if (!result_ || current_ < 0) return;
  QList<ChartPoint> points;
  bool drawable = result_->fieldCount() >= 2;
  for (int row = 0; drawable && row < result_->recordCount(); ++row) {
    const QVariant value = result_->valueAt(row, 1);
    bool number = value.isNull();
    const double amount = value.isNull() ? 0 : value.toString().toDouble(&number);
    drawable = number;
    const data::Field& labelField = result_->field(0);
    points.append({data::formatFieldValue(labelField, result_->valueAt(row, 0)), amount});
  }
  if (!drawable) {
    context_.prompter->warn(kCaption,
                            QStringLiteral("当前的结果不能做统计图表,请重新选择统计条件!"));
    return;
  }
  ChartLook look;
  look.type = chartType_->currentIndex() == 1 ? ChartType::Pie : ChartType::Bar;
  // qMax turns the −1 of an empty combo into the first style.
  look.labels = LabelStyle(qMax(0, labelStyle_->currentIndex()));
  look.legend = legend_->isChecked();
  look.raised = raised_->isChecked();
  chart_->show(statisticName(current_), points, look);
}

void TfrmTJWizard::showTable() {
  // The WHERE clause is added only for a non-empty condition. If opening fails, table_ stays
  // empty, so the next visit to the page tries again.
  const grid::BoundCondition where = condition();
  QString sql =
      QStringLiteral("select * from ") + core::quotedName(*context_.connection, target_.table);
  if (!where.text.isEmpty()) sql += QStringLiteral(" where ") + where.text;
  auto table = std::make_shared<data::Recordset>(*context_.connection);
  table->setSql(sql, where.params);
  table->setLoadInBackground(true);
  try {
    table->open();
  } catch (const data::DataError& error) {
    context_.prompter->message(
        kCaption, QStringLiteral("打开数据表") + target_.table + QStringLiteral("错误!"),
        ui::Icon::Warning, ui::Button::Ok, error.message());
    return;
  }
  table_ = std::move(table);
  QAbstractItemModel* old = tableGrid_->model();
  tableGrid_->setModel(new data::RecordsetModel(table_, tableGrid_));
  delete old;
}

void TfrmTJWizard::btnPrintClick() {
  const int page = pages_->currentIndex();
  // The chart page prints the chart through a preview after confirmation; the grid pages go to the
  // report, titled with the statistic name on page 1 and the window title on page 2.
  if (page == 0) {
    if (!context_.prompter->confirm(kCaption, QStringLiteral("是否确定要打印?"))) return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
      QPainter painter(target);
      chart_->render(&painter);
    });
    preview.exec();
    return;
  }
  ui::TDBExpress report(this, *context_.prompter);
  report.setActiveDbGrid(page == 1 ? resultGrid_ : tableGrid_);
  report.title = page == 1 && current_ >= 0 ? statisticName(current_) : windowTitle();
  report.preview();
}

void TfrmTJWizard::btnExcelClick() {
  // Nothing happens before a statistic has produced a result.
  if (!result_ ||
      !context_.prompter->confirm(kCaption, QStringLiteral("是否确定要保存统计数据到Excel表格中?")))
    return;
  const auto file = context_.prompter->saveFile(QStringLiteral("保存"), QString(),
                                                QStringLiteral("Excel文件(*.xlsx)|*.xlsx"), 1,
                                                QStringLiteral("xlsx"));
  if (!file) return;
  QString path = file->path;
  // A path without a suffix gets ".xlsx", so "report" becomes "report.xlsx".
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".xlsx");
  try {
    office::writeRecordsetWorkbook(*result_, path);
  } catch (const data::DataError& error) {
    context_.prompter->message(kCaption, error.message(), ui::Icon::Error);
  }
}

void TfrmTJWizard::btnSaveClick() {
  const auto file = context_.prompter->saveFile(
      QStringLiteral("保存"), QString(),
      QStringLiteral("PNG图片(*.png)|*.png|SVG图片(*.svg)|*.svg"), 1, QStringLiteral("png"));
  if (!file) return;
  QString path = file->path;
  // Filter 2, the SVG entry, adds ".svg", any other ".png"; a path that already has a suffix keeps
  // it whatever the filter.
  if (QFileInfo(path).suffix().isEmpty())
    path += file->filterIndex == 2 ? QStringLiteral(".svg") : QStringLiteral(".png");
  if (!chart_->save(path))
    context_.prompter->message(kCaption, QStringLiteral("保存") + path + QStringLiteral("错误!"),
                               ui::Icon::Error);
}

void TfrmTJWizard::btnQueryClick(bool pressed) {
  if (pressed) {
    // The query dialog is made once and reused, so its conditions and sort persist between
    // pressings; only a level-0 user may edit its SQL.
    if (!query_) {
      QuerySource source{target_.table,
                         readQueryFields(*context_.connection, context_.state.libraryKind(),
                                         target_.title, target_.table),
                         target_.windowCondition, context_.user.level == 0};
      query_ = std::make_unique<TfrmQuery>(*context_.connection, *context_.prompter,
                                           std::move(source), this);
    }
    if (!query_->ask()) {
      // Unchecking with signals blocked skips the release branch, which would clear the condition,
      // reload the table and rerun.
      auto* button = findChild<QPushButton*>(QStringLiteral("btnQuery"));
      const QSignalBlocker block(button);
      button->setChecked(false);
      return;
    }
    queryCondition_ = query_->condition();
  } else {
    queryCondition_ = {};
  }
  // Any change drops the loaded table so page 2 reads it again under the new condition, at once if
  // that page is showing.
  table_.reset();
  if (pages_->currentIndex() == 2) showTable();
  rerun();
}

}  // namespace qor::stats
