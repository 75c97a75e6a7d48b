/*
 * Builds the reminder dialog. buildTabs reads the reminder definitions and, for each one that has
 * a table and that the user may open, addTab opens a read-only recordset over today's records,
 * labels its columns with grid titles and adds a tab captioned with its row count. Each tab is
 * appended to tabs_ and tabList_ together, so a tab's index is also its position in tabList_.
 * Choosing a period or switching tabs runs periodChosen, which has showPeriod reopen the current
 * tab's records for the checked period and then rewrites that tab's count.
 */
#include "collab/windows/TfrmEvent.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "core/dictionary/ApplicationChecks.h"
#include "core/dictionary/CaptionServices.h"
#include "core/library/AppContext.h"
#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/Named.h"
#include "platform/ui/WaitCursor.h"

namespace qor::collab {

namespace {

const QString kCaption = QStringLiteral("系统提醒");
const QString kSettingsSection = QStringLiteral("qor2000");
const QString kAutoOpenKey = QStringLiteral("Event");

// The period choices in the order of ReminderPeriod.
const QStringList& periodCaptions() {
  static const QStringList captions{QStringLiteral("今天"),   QStringLiteral("本周  "),
                                    QStringLiteral("上周  "), QStringLiteral("下周  "),
                                    QStringLiteral("本月  "), QStringLiteral("下月"),
                                    QStringLiteral("上月")};
  return captions;
}

QString withCount(const QString& caption, int rows) {
  return caption + QLatin1Char('(') + QString::number(rows) + QLatin1Char(')');
}

}  // namespace

TfrmEvent::TfrmEvent(core::AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), context_(context) {
  setObjectName(QStringLiteral("frmEvent"));
  setWindowTitle(kCaption);
  tabs_ = ui::named(new QTabWidget(this), "PageControl1");
  noReminders_ = ui::named(new QLabel(QStringLiteral("系统未定义事件提醒！"), this), "Panel1");
  noReminders_->setAlignment(Qt::AlignCenter);
  noReminders_->hide();

  auto* periodBox = ui::named(new QGroupBox(this), "RadioGroup1");
  auto* periodRow = new QHBoxLayout(periodBox);
  periods_ = new QButtonGroup(this);
  // The button ids are the caption positions, so ReminderPeriod(periods_->checkedId()) in
  // periodChosen maps each button to its period.
  for (int index = 0; index < periodCaptions().size(); ++index) {
    auto* choice = new QRadioButton(periodCaptions().at(index), periodBox);
    choice->setObjectName(QStringLiteral("rbPeriod%1").arg(index));
    periods_->addButton(choice, index);
    periodRow->addWidget(choice);
  }
  // Starts on the first choice, which matches the Today period that addTab opens each tab with.
  periods_->button(0)->setChecked(true);

  auto* autoOpen = ui::named(new QCheckBox(QStringLiteral("自动打开"), this), "chkAutoOpen");
  // Reads the same setting, with the same default of true, that showRemindersAfterOpening checks.
  // A click below writes it at once.
  autoOpen->setChecked(context_.settings->readBool(kSettingsSection, kAutoOpenKey, true));
  auto* close = ui::named(new QPushButton(QStringLiteral("关闭"), this), "btnClose");

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_, 1);
  layout->addWidget(noReminders_, 1);
  layout->addWidget(periodBox);
  auto* bottom = ui::buttonRow({close});
  bottom->insertWidget(0, autoOpen);
  layout->addLayout(bottom);
  resize(720, 460);

  connect(autoOpen, &QCheckBox::clicked, this,
          [this](bool on) { context_.settings->writeBool(kSettingsSection, kAutoOpenKey, on); });
  // Both a period click and a tab switch rerun the current tab's statement, so the visible tab
  // always follows the checked period.
  connect(periods_, &QButtonGroup::idClicked, this, &TfrmEvent::periodChosen);
  connect(tabs_, &QTabWidget::currentChanged, this, &TfrmEvent::periodChosen);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmEvent::~TfrmEvent() = default;

// Users at level 0 may open every reminder. Other users may only open reminders whose application
// title is among their applicationTitles.
bool TfrmEvent::mayOpen(const ReminderDefinition& definition) const {
  return context_.user.level == 0 || context_.applicationTitles.contains(definition.appTitle);
}

void TfrmEvent::buildTabs() {
  ui::WaitCursor wait;
  // Blocks currentChanged while tabs are added, so making the first tab current does not run
  // periodChosen in the middle of the build.
  const QSignalBlocker quiet(tabs_);
  ui::runCommand(*context_.prompter, kCaption, [&] {
    const QList<ReminderDefinition> definitions = readReminderDefinitions(*context_.connection);
    // The placeholder label shows only when no definitions exist. Definitions filtered out by
    // table or rights still leave the tab widget showing.
    noReminders_->setVisible(definitions.isEmpty());
    tabs_->setVisible(!definitions.isEmpty());
    for (const ReminderDefinition& definition : definitions)
      if (!definition.table.isEmpty() && mayOpen(definition)) addTab(definition);
  });
}

void TfrmEvent::addTab(const ReminderDefinition& definition) {
  auto* grid = new QTableView(tabs_);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setFrameShape(QFrame::NoFrame);
  Tab tab{definition, grid, std::make_shared<data::Recordset>(*context_.connection)};
  tab.records->setReadOnly(true);
  const auto statement =
      reminderStatement(*context_.connection, definition, ReminderPeriod::Today, context_.user);
  tab.records->setSql(statement->sql, statement->params);
  tab.records->open();
  // Replaces each field's label with the grid title found for the application and trimmed field
  // name. showPeriod later copies these labels by position.
  for (int field = 0; field < tab.records->fieldCount(); ++field) {
    data::Field& column = tab.records->field(field);
    column.displayLabel =
        core::GetGridTitle(*context_.connection, definition.appTitle, column.name.trimmed())
            .trimmed();
  }
  grid->setModel(new data::RecordsetModel(tab.records, grid));
  const QString caption =
      definition.eventName.isEmpty() ? definition.appTitle : definition.eventName;
  // With the caption "X" and 3 records, the tab reads "X(3)".
  const int index = tabs_->addTab(grid, withCount(caption, tab.records->recordCount()));
  if (definition.birthday)
    tabs_->setTabIcon(index, style()->standardIcon(QStyle::SP_FileDialogInfoView));
  tabList_ << tab;
}

void TfrmEvent::periodChosen() {
  const int index = tabs_->currentIndex();
  // The index is -1 when there are no tabs, and it can pass tabList_ while tabs are still being
  // built. Both cases return without querying.
  if (index < 0 || index >= tabList_.size()) return;
  const auto period = ReminderPeriod(periods_->checkedId());
  Tab& tab = tabList_[index];
  bool shown = false;
  // runCommand reports a failure through the prompter. shown then stays false, and the tab keeps
  // its records and caption.
  ui::runCommand(*context_.prompter, kCaption, [&] { shown = showPeriod(tab, period); });
  if (!shown) return;
  const QString caption = tabs_->tabText(index);
  // Keeps the text before the first '(' and appends the new count, so "X(3)" becomes "X(5)" for
  // five records.
  tabs_->setTabText(index, withCount(caption.left(caption.indexOf(QLatin1Char('('))),
                                     tab.records->recordCount()));
}

bool TfrmEvent::showPeriod(Tab& tab, ReminderPeriod period) {
  const auto statement =
      reminderStatement(*context_.connection, tab.definition, period, context_.user);
  if (!statement) return false;
  auto records = std::make_shared<data::Recordset>(*context_.connection);
  records->setReadOnly(true);
  records->setSql(statement->sql, statement->params);
  records->open();
  // The labels are copied by position from the tab's current recordset, so they match only while
  // the period's statement yields the same columns in the same order.
  for (int field = 0; field < records->fieldCount(); ++field)
    records->field(field).displayLabel = tab.records->field(field).displayLabel;
  QAbstractItemModel* old = tab.grid->model();
  // The grid gets its new model before the old one is deleted, so the view never refers to a freed
  // model.
  tab.grid->setModel(new data::RecordsetModel(records, tab.grid));
  delete old;
  tab.records = records;
  return true;
}

void showReminders(core::AppContext& context, QWidget* parent) {
  TfrmEvent window(context, parent);
  window.buildTabs();
  window.exec();
}

void showRemindersAfterOpening(core::AppContext& context, QWidget* parent) {
  // Returns without touching the dictionary when "自动打开" has been unticked.
  if (!context.settings->readBool(kSettingsSection, kAutoOpenKey, true)) return;
  if (core::HasReminderFields(*context.connection)) showReminders(context, parent);
}

}  // namespace qor::collab
