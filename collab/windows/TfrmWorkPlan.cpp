/*
 * Shows a week's plan as a grid of two note rows, morning and afternoon, under seven day columns.
 * loadCurrentWeek selects today's week, and loadWeek reads every day's plan before filling the
 * cells, headings and title. Edits happen in a floating text editor placed over the clicked cell.
 * keepEditorText copies the editor's text back into the cell. Any key press in a writable editor
 * enables Save, and that enabled state is the unsaved-edits flag that weekChosen consults. The
 * day-count choice hides trailing columns, and both printing and the workbook export follow the
 * grid as shown.
 */
#include "collab/windows/TfrmWorkPlan.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

#include "collab/WeekDays.h"
#include "collab/WeekPlan.h"
#include "collab/WeekPlanWorkbook.h"
#include "core/library/AppContext.h"
#include "core/util/Weeks.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/Named.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TDBExpress.h"
#include "platform/ui/WaitCursor.h"
#include "users/AppRights.h"

namespace qor::collab {

namespace {

const QString kCaption = QStringLiteral("一周工作安排");
constexpr int kDays = 7;
constexpr int kHeadingHeight = 38;
constexpr int kLabelColumnWidth = 20;
// These are grid column numbers. Column 0 holds the row labels and Monday is column 1, so Saturday
// is 6 and Sunday is 7.
constexpr int kSaturday = 6;
constexpr int kSunday = 7;
const QStringList kDayNames{QStringLiteral("星期一"), QStringLiteral("星期二"),
                            QStringLiteral("星期三"), QStringLiteral("星期四"),
                            QStringLiteral("星期五"), QStringLiteral("星期六"),
                            QStringLiteral("星期日")};

QTableWidgetItem* noteItem(const QString& text = {}) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

}  // namespace

TfrmWorkPlan::TfrmWorkPlan(core::AppContext& context,
                           std::function<void(const QString& path)> openFile, QWidget* parent,
                           const QDate& today)
    : QDialog(parent), context_(context), openFile_(std::move(openFile)), today_(today) {
  setObjectName(QStringLiteral("frmWorkPlan"));
  setWindowTitle(kCaption);

  weekList_ = ui::named(new QComboBox(this), "cbWeek");
  // The list covers every week of today's year, and an item's index is its week number minus one.
  for (int week = 1; week <= weeksInYear(today_.year()); ++week)
    weekList_->addItem(QStringLiteral("第") + QString::number(week) + QStringLiteral("周"));
  auto* weekLabel = new QLabel(QStringLiteral("选择周(&W):"), this);
  weekLabel->setBuddy(weekList_);
  auto* todayLabel = ui::named(
      new QLabel(QStringLiteral("当前日期：") + QLocale().toString(today_, QLocale::ShortFormat),
                 this),
      "lblToday");
  showDates_ = ui::named(new QCheckBox(QStringLiteral("显示日期"), this), "chkShowDate");
  dayCounts_ = new QButtonGroup(this);
  auto* topRow = new QHBoxLayout;
  topRow->addWidget(weekLabel);
  topRow->addWidget(weekList_);
  topRow->addWidget(todayLabel);
  topRow->addWidget(showDates_);
  // The buttons get ids 0, 1 and 2 with the captions 5天, 6天 and 7天, so the shown day count is the
  // id plus 5.
  for (int choice = 0; choice < 3; ++choice) {
    auto* button = new QRadioButton(QString::number(choice + 5) + QStringLiteral("天"), this);
    button->setObjectName(QStringLiteral("rbDays%1").arg(choice + 5));
    dayCounts_->addButton(button, choice);
    topRow->addWidget(button);
  }
  topRow->addStretch();

  title_ = ui::named(new QLabel(this), "lblTitle");
  title_->setAlignment(Qt::AlignCenter);
  QFont titleFont = title_->font();
  titleFont.setPointSize(14);
  titleFont.setBold(true);
  title_->setFont(titleFont);

  // The heading row is the grid's header; rows 0 and 1 are the morning and afternoon notes.
  grid_ = ui::named(new QTableWidget(2, kDays + 1, this), "StringGrid1");
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setFixedHeight(kHeadingHeight);
  grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
  grid_->horizontalHeader()->setSectionsClickable(false);
  grid_->setWordWrap(true);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The label column gets an empty header item because btnExcelClick reads the text of every
  // heading, including column 0.
  grid_->setHorizontalHeaderItem(0, new QTableWidgetItem);
  for (int column = 1; column <= kDays; ++column) {
    auto* heading = new QTableWidgetItem;
    if (column == kSaturday) heading->setForeground(Qt::blue);
    if (column == kSunday) heading->setForeground(Qt::red);
    grid_->setHorizontalHeaderItem(column, heading);
  }
  QFont labelFont = grid_->font();
  labelFont.setBold(true);
  const QStringList rowLabels{QStringLiteral("       上        午"),
                              QStringLiteral("       下        午")};
  for (int row = 0; row < 2; ++row) {
    auto* label = new QTableWidgetItem(rowLabels.at(row));
    label->setFont(labelFont);
    label->setFlags(Qt::ItemIsEnabled);
    grid_->setItem(row, 0, label);
    for (int column = 1; column <= kDays; ++column) grid_->setItem(row, column, noteItem());
    grid_->setRowHeight(row, 140);
  }
  // The editor is a child of the viewport, so visualItemRect, which is in viewport coordinates,
  // places it exactly over a cell.
  cellEditor_ = ui::named(new QPlainTextEdit(grid_->viewport()), "Memo1");
  cellEditor_->hide();
  cellEditor_->installEventFilter(this);

  save_ = ui::named(new QPushButton(QStringLiteral("保存"), this), "btnSave");
  // A disabled Save means no unsaved edits.
  save_->setEnabled(false);
  print_ = ui::named(new QPushButton(QStringLiteral("打印"), this), "btnPrint");
  excel_ = ui::named(new QPushButton(QStringLiteral("Excel"), this), "btnExcel");
  auto* close = ui::named(new QPushButton(QStringLiteral("关闭"), this), "btnClose");
  // No button takes Enter as the default, so Enter in the dialog does not save or close it.
  for (QPushButton* button : {save_, print_, excel_, close}) button->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {save_, print_, excel_, close}) buttons->addWidget(button);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(topRow);
  layout->addWidget(title_);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
  // Wide enough for the notes, narrow enough for the days to fit a portrait page in print.
  resize(720, 460);

  // activated fires only on a user's choice, so the setCurrentIndex calls in loadCurrentWeek and
  // weekChosen do not re-enter weekChosen.
  connect(weekList_, &QComboBox::activated, this, &TfrmWorkPlan::weekChosen);
  connect(showDates_, &QCheckBox::toggled, this, &TfrmWorkPlan::labelDays);
  connect(dayCounts_, &QButtonGroup::idClicked, this, &TfrmWorkPlan::dayCountChosen);
  connect(grid_, &QTableWidget::cellClicked, this, &TfrmWorkPlan::cellClicked);
  connect(save_, &QPushButton::clicked, this, &TfrmWorkPlan::btnSaveClick);
  connect(print_, &QPushButton::clicked, this, &TfrmWorkPlan::btnPrintClick);
  connect(excel_, &QPushButton::clicked, this, &TfrmWorkPlan::btnExcelClick);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmWorkPlan::loadCurrentWeek() {
  // If today's week cannot be read, loadCurrentWeek returns false and showWorkPlan never opens the
  // dialog.
  const int week = util::WeekNumberOf(today_);
  weekList_->setCurrentIndex(week - 1);
  if (!loadWeek(week)) return false;
  dayCounts_->button(0)->setChecked(true);
  // Called directly because setChecked does not emit idClicked, and the columns, title and editor
  // still need setting up for five days.
  dayCountChosen(0);
  return true;
}

QString TfrmWorkPlan::titleText() const { return title_->text(); }

// With no button checked, checkedId is -1 and the count falls back to 5. The id 2 gives 7.
int TfrmWorkPlan::shownDays() const { return std::max(dayCounts_->checkedId(), 0) + 5; }

bool TfrmWorkPlan::loadWeek(int week) {
  const QList<QDate> days = weekDays(today_.year(), week);
  QList<DayPlan> plans;
  // All seven days are read before any state changes, so a failed read leaves week_, days_ and the
  // cells as they were. weekDays is expected to give seven dates, one for each plans.at(day).
  const bool read = ui::runCommand(*context_.prompter, kCaption, [&] {
    for (const QDate& day : days) plans << readDayPlan(*context_.connection, day);
  });
  if (!read) return false;
  week_ = week;
  days_ = days;
  for (int day = 0; day < kDays; ++day) {
    grid_->item(0, day + 1)->setText(plans.at(day).morning);
    grid_->item(1, day + 1)->setText(plans.at(day).afternoon);
  }
  labelDays();
  showTitle();
  return true;
}

void TfrmWorkPlan::labelDays() {
  // Bounded by days_ as well, since the date checkbox can be toggled when no week has loaded.
  for (int day = 0; day < kDays && day < days_.size(); ++day) {
    QString heading = kDayNames.at(day);
    if (showDates_->isChecked())
      heading += QStringLiteral("\r\n") + QLocale().toString(days_.at(day), QLocale::ShortFormat);
    grid_->horizontalHeaderItem(day + 1)->setText(heading);
  }
}

void TfrmWorkPlan::showTitle() {
  title_->setText(weekPlanTitle(today_.year(), week_, days_, shownDays()));
}

void TfrmWorkPlan::weekChosen(int index) {
  // Choosing the week already shown does nothing, so no save prompt appears.
  if (index + 1 == week_) return;
  // On Cancel or a failed save the list goes back to the current week, which stays loaded with its
  // edits.
  if (!unsavedEditsSettled()) {
    weekList_->setCurrentIndex(week_ - 1);
    return;
  }
  if (!loadWeek(index + 1)) {
    weekList_->setCurrentIndex(week_ - 1);
    return;
  }
  // The editor's text belonged to the week left behind.
  hideCellEditor();
  editedCell_.reset();
  save_->setEnabled(false);
}

// Unsaved notes are saved or dropped as the user says; false when the user keeps the week.
bool TfrmWorkPlan::unsavedEditsSettled() {
  if (!save_->isEnabled()) return true;
  switch (context_.prompter->message(
      QStringLiteral("系统提示"), QStringLiteral("本周工作安排已修改，是否保存？"),
      ui::Icon::Question, ui::Button::Yes | ui::Button::No | ui::Button::Cancel)) {
    case ui::Button::Yes:
      // A failed save returns false, so the week and its edits stay in place.
      return saveWeek();
    case ui::Button::No:
      return true;
    default:
      return false;
  }
}

void TfrmWorkPlan::dayCountChosen(int choice) {
  // The day columns before the given index stay visible. Choice 1 gives 7, so columns 1 to 6 show
  // and Sunday's column 7 hides, which matches shownDays of 6.
  const int columns = choice + 6;
  for (int column = 1; column <= kDays; ++column) grid_->setColumnHidden(column, column >= columns);
  sizeColumns();
  showTitle();
  // The editor is hidden because the columns have moved under it. The edited cell is kept, so its
  // text is still copied back on save or on the next click.
  hideCellEditor();
}

// The shown days share the grid's width; the label column keeps its narrow width.
void TfrmWorkPlan::sizeColumns() {
  // Each shown day gets an equal share of the grid's width. The hidden columns are given the same
  // width but take no space.
  const int width = (grid_->width() - 30) / shownDays();
  grid_->setColumnWidth(0, kLabelColumnWidth);
  for (int column = 1; column <= kDays; ++column) grid_->setColumnWidth(column, width);
}

void TfrmWorkPlan::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  sizeColumns();
  // Column widths change with the dialog, so an open editor is moved back over its cell.
  if (editedCell_)
    cellEditor_->setGeometry(
        grid_->visualItemRect(grid_->item(editedCell_->row, editedCell_->column)));
}

void TfrmWorkPlan::cellClicked(int row, int column) {
  if (column == 0) return;
  // The previous cell's text is stored before the editor takes the new cell's, so switching cells
  // loses no edit.
  keepEditorText();
  QTableWidgetItem* cell = grid_->item(row, column);
  cellEditor_->setPlainText(cell->text());
  cellEditor_->setGeometry(grid_->visualItemRect(cell));
  cellEditor_->show();
  cellEditor_->setFocus();
  editedCell_ = Cell{row, column};
}

void TfrmWorkPlan::keepEditorText() {
  if (editedCell_)
    grid_->item(editedCell_->row, editedCell_->column)->setText(cellEditor_->toPlainText());
}

void TfrmWorkPlan::hideCellEditor() { cellEditor_->hide(); }

bool TfrmWorkPlan::eventFilter(QObject* watched, QEvent* event) {
  // Any key press, even an arrow key, counts as an edit. A read-only editor, left for users
  // without the update right, never enables Save.
  if (watched == cellEditor_ && event->type() == QEvent::KeyPress && !cellEditor_->isReadOnly())
    save_->setEnabled(true);
  return QDialog::eventFilter(watched, event);
}

void TfrmWorkPlan::btnSaveClick() { saveWeek(); }

bool TfrmWorkPlan::saveWeek() {
  // Keeps the editor's pending text so the open cell is saved too.
  keepEditorText();
  QList<DayPlan> plans;
  for (int day = 0; day < kDays; ++day)
    plans << DayPlan{days_.at(day), grid_->item(0, day + 1)->text(),
                     grid_->item(1, day + 1)->text()};
  // On failure Save stays enabled, so the edits still count as unsaved and unsavedEditsSettled
  // keeps the week.
  if (!ui::runCommand(*context_.prompter, kCaption,
                      [&] { saveWeekPlan(*context_.connection, plans); }))
    return false;
  save_->setEnabled(false);
  hideCellEditor();
  return true;
}

void TfrmWorkPlan::btnPrintClick() {
  ui::TDBExpress report(this, *context_.prompter);
  report.setActiveDbGrid(grid_);
  report.title = title_->text();
  report.orientation = QPageLayout::Portrait;
  report.preview();
}

void TfrmWorkPlan::btnExcelClick() {
  keepEditorText();
  ui::WaitCursor wait;
  WeekPlanSheet sheet{title_->text(), {}};
  // Counts the label column plus the shown days. Hidden weekend columns are always the rightmost,
  // so stopping at this count leaves them out.
  const int columns = shownDays() + 1;
  QStringList headings;
  for (int column = 0; column < columns; ++column)
    headings << grid_->horizontalHeaderItem(column)->text();
  sheet.rows << headings;
  for (int row = 0; row < 2; ++row) {
    QStringList cells;
    for (int column = 0; column < columns; ++column) cells << grid_->item(row, column)->text();
    sheet.rows << cells;
  }
  // The file goes to the temporary folder under the caption with a timestamp to the second, so
  // repeated exports do not overwrite each other.
  const QString path =
      QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
          .filePath(kCaption +
                    QDateTime::currentDateTime().toString(QStringLiteral("-yyyyMMddhhmmss")) +
                    QStringLiteral(".xlsx"));
  // The file is passed to openFile_ only when the workbook was written.
  if (ui::runCommand(*context_.prompter, kCaption, [&] { writeWeekPlanWorkbook(sheet, path); }))
    openFile_(path);
}

void TfrmWorkPlan::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Rights are applied each time the dialog is shown.
  applyRights();
}

void TfrmWorkPlan::applyRights() {
  // Level 0 users keep every button and a writable editor. For other users, if the rights cannot
  // be read, the controls stay as they were.
  if (context_.user.level == 0) return;
  users::AppRights rights;
  if (!ui::runCommand(*context_.prompter, kCaption, [&] {
        rights =
            users::GetAppRights(*context_.connection, context_.user.userName, context_.app.number);
      }))
    return;
  excel_->setEnabled(rights.exportData);
  print_->setEnabled(rights.print);
  cellEditor_->setReadOnly(!rights.update);
}

void showWorkPlan(core::AppContext& context, std::function<void(const QString& path)> openFile,
                  QWidget* parent) {
  TfrmWorkPlan plan(context, std::move(openFile), parent);
  if (plan.loadCurrentWeek()) plan.exec();
}

}  // namespace qor::collab
