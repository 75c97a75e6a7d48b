/*
 * Runs the new-application wizard as a QStackedWidget of four pages. The pages are added in the
 * order of the Step values, so showStep can pass a Step straight to setCurrentIndex. The name page
 * loads a table's fields into the FieldPicker and checks the title. Grid mode finishes from there,
 * while data form mode goes on through the options, the optional page-start fields and the page
 * captions, and Back retraces the path taken. Every step change goes through showStep, which sets
 * the visible buttons, the default button and a fixed window size. finish copies the controls into
 * result_ and the context, and runNewAppWizard returns result_ only when the dialog was accepted.
 */
#include "definition/windows/TfrmNewModal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>

#include "core/library/AppContext.h"
#include "definition/windows/FieldPicker.h"
#include "definition/windows/FormStylePreview.h"
#include "definition/windows/HintedButton.h"
#include "definition/windows/ListMover.h"
#include "definition/windows/NewAppSource.h"
#include "definition/windows/PageCaptionPanel.h"
#include "definition/windows/PagePlan.h"
#include "definition/windows/TfrmImportTable.h"
#include "definition/windows/TfrmTableDesign.h"
#include "platform/data/Connection.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/Named.h"
#include "platform/ui/Prompter.h"

namespace qor::definition {

namespace {

const QString kPrompt = QStringLiteral("系统提示");
// The window is always kWidth wide. Its height is kNameStepHeight on the name step before a table
// is chosen, or kShownNameStepHeight once first shown. It becomes kFieldPanelHeight when the field
// picker appears, and kOptionsHeight on every later step.
constexpr int kWidth = 440;
constexpr int kNameStepHeight = 214;
constexpr int kShownNameStepHeight = 220;
constexpr int kFieldPanelHeight = 437;
constexpr int kOptionsHeight = 363;

}  // namespace

TfrmNewModal::TfrmNewModal(core::AppContext& context, NewAppMode mode, QWidget* parent)
    : QDialog(parent), context_(context), mode_(mode) {
  setObjectName(QStringLiteral("frmNewModal"));
  setWindowTitle(mode_ == NewAppMode::Grid ? QStringLiteral("新建数据浏览表格")
                                           : QStringLiteral("新建数据窗体"));
  // The pages must be added in Step order, because showStep and btnBackClick treat the stack index
  // as a Step.
  steps_ = ui::named(new QStackedWidget(this), "pgcSteps");
  steps_->addWidget(buildNameStep());
  steps_->addWidget(buildOptionsStep());
  steps_->addWidget(buildPageFieldStep());
  captionPanel_ = new PageCaptionPanel;
  steps_->addWidget(captionPanel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(steps_);
  // This runs after the status bar is created but before it is added to the layout, so the button
  // row sits above the status bar.
  buildButtons();
  auto* statusBar = ui::named(new QStatusBar(this), "stbStatus");
  statusBar->setSizeGripEnabled(false);
  fieldCountStatus_ = ui::named(new QLabel(statusBar), "lblFieldCount");
  nameStatus_ = ui::named(new QLabel(statusBar), "lblNameStatus");
  statusBar->addWidget(fieldCountStatus_, 1);
  statusBar->addWidget(nameStatus_, 1);
  layout->addWidget(statusBar);
  // reloadTables blocks signals, so no table is chosen and the picker stays hidden until the user
  // picks one. showStep comes last because it needs the buttons built above.
  reloadTables();
  updateStatus();
  showStep(NameStep);
}

QWidget* TfrmNewModal::buildNameStep() {
  auto* page = new QWidget;
  nameBox_ = ui::named(new QLineEdit(page), "edtName");
  tableBox_ = ui::named(new QComboBox(page), "cboTable");
  auto* selectTableButton =
      hintedButton(QStringLiteral("..."), QStringLiteral("选择数据表"), "btnSelectTable", page);
  // This makes the button square: its width is set to its own hint height.
  selectTableButton->setFixedWidth(selectTableButton->sizeHint().height());
  // On a SQL Server library the import window is not offered.
  selectTableButton->setVisible(context_.connection->engine() != data::Engine::SqlServer);
  auto* newTableButton =
      ui::named(new QPushButton(QStringLiteral("新建数据表..."), page), "btnNewTable");
  auto* nameLabel = ui::named(new QLabel(mode_ == NewAppMode::Grid ? QStringLiteral("表格名称")
                                                                   : QStringLiteral("窗体名称(&D)"),
                                         page),
                              "lblName");
  nameLabel->setBuddy(nameBox_);

  auto* tableRow = new QHBoxLayout;
  tableRow->addWidget(tableBox_, 1);
  tableRow->addWidget(selectTableButton);
  tableRow->addWidget(newTableButton);
  auto* form = new QFormLayout;
  form->addRow(nameLabel, nameBox_);
  form->addRow(QStringLiteral("数据表"), tableRow);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(form);
  fieldPicker_ = ui::named(new FieldPicker(page), "pnlFields");
  fieldPicker_->hide();
  layout->addWidget(fieldPicker_, 1);
  layout->addStretch();

  // The status bar follows both the typed name and every move of fields in the picker.
  connect(nameBox_, &QLineEdit::textChanged, this, &TfrmNewModal::updateStatus);
  connect(fieldPicker_, &FieldPicker::moved, this, &TfrmNewModal::updateStatus);
  // Any index change outside reloadTables's blocker loads the new table's fields, including the
  // one made by btnNewTableClick.
  connect(tableBox_, &QComboBox::currentIndexChanged, this,
          [this] { chooseTable(tableBox_->currentText()); });
  connect(selectTableButton, &QPushButton::clicked, this, &TfrmNewModal::btnSelectTableClick);
  connect(newTableButton, &QPushButton::clicked, this, &TfrmNewModal::btnNewTableClick);
  return page;
}

QWidget* TfrmNewModal::buildOptionsStep() {
  auto* page = new QWidget;
  descriptionBox_ = ui::named(new QLineEdit(page), "edtDescription");
  descriptionBox_->setMaxLength(255);
  sharedBox_ = ui::named(new QCheckBox(QStringLiteral("共享数据窗体(&S)"), page), "chkShared");
  shortcutBox_ =
      ui::named(new QCheckBox(QStringLiteral("定义数据字段快捷方式(&D)"), page), "chkShortcut");
  labelWidthBox_ = ui::named(new QSpinBox(page), "spnLabelWidth");
  labelWidthBox_->setRange(10, 200);
  labelWidthBox_->setValue(160);
  topMarginBox_ = ui::named(new QSpinBox(page), "spnTopMargin");
  topMarginBox_->setRange(0, 400);
  topMarginBox_->setValue(90);
  styleBox_ = ui::named(new QComboBox(page), "cboFormStyle");
  styleBox_->addItems({QStringLiteral("垂直"), QStringLiteral("水平")});
  stylePreview_ = ui::named(new QLabel(page), "imgFormStyle");
  stylePreview_->setPixmap(formStylePreview(0));
  multiPageBox_ =
      ui::named(new QCheckBox(QStringLiteral("建立多页窗体(&C)"), page), "chkMultiPage");
  createGridBox_ =
      ui::named(new QCheckBox(QStringLiteral("同时建立数据表格"), page), "chkCreateGrid");
  // The box is disabled here, so the user cannot tick it on this page.
  createGridBox_->setEnabled(false);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("窗体说明"), descriptionBox_);
  form->addRow(sharedBox_);
  form->addRow(shortcutBox_);
  form->addRow(QStringLiteral("左边距"), labelWidthBox_);
  form->addRow(QStringLiteral("顶边距"), topMarginBox_);
  form->addRow(QStringLiteral("窗体风格"), styleBox_);
  form->addRow(multiPageBox_);
  form->addRow(createGridBox_);
  auto* layout = new QHBoxLayout(page);
  layout->addLayout(form, 1);
  layout->addWidget(stylePreview_, 0, Qt::AlignTop);

  // The preview image follows the chosen style index: 0 is 垂直, 1 is 水平.
  connect(styleBox_, &QComboBox::currentIndexChanged, this,
          [this](int style) { stylePreview_->setPixmap(formStylePreview(style)); });
  return page;
}

QWidget* TfrmNewModal::buildPageFieldStep() {
  auto* page = new QWidget;
  pageChoices_ = ui::named(new QListWidget(page), "lstPageChoices");
  pageFields_ = ui::named(new QListWidget(page), "lstPageFields");
  pageFields_->setToolTip(QStringLiteral("以该字段开始分成新的一页"));
  addPageFieldButton_ =
      hintedButton(QStringLiteral(">"), QStringLiteral("设置分页字段"), "btnAddPageField", page);
  removePageFieldButton_ = hintedButton(QStringLiteral("<"), QStringLiteral("取消选择的分页字段"),
                                        "btnRemovePageField", page);
  pageCountBox_ = ui::named(new QSpinBox(page), "spnPageCount");
  pageCountBox_->setToolTip(QStringLiteral("最大分页数为10"));
  // Only the maximum is fixed here; pageFieldsMoved raises the minimum to the number of page
  // fields.
  pageCountBox_->setMaximum(kMaxPageCount);

  auto* buttons = new QVBoxLayout;
  buttons->addStretch();
  buttons->addWidget(addPageFieldButton_);
  buttons->addWidget(removePageFieldButton_);
  buttons->addStretch();
  auto* grid = new QGridLayout(page);
  grid->addWidget(new QLabel(QStringLiteral("可选字段"), page), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("分页字段 "), page), 0, 2);
  grid->addWidget(pageChoices_, 1, 0);
  grid->addLayout(buttons, 1, 1);
  grid->addWidget(pageFields_, 1, 2);
  auto* countRow = new QFormLayout;
  countRow->addRow(QStringLiteral("分页数"), pageCountBox_);
  grid->addLayout(countRow, 2, 0, 1, 3);

  // After each move, the count box and both arrow buttons are recomputed.
  connect(addPageFieldButton_, &QPushButton::clicked, this, [this] {
    moveCurrent(*pageChoices_, *pageFields_);
    pageFieldsMoved();
  });
  connect(removePageFieldButton_, &QPushButton::clicked, this, [this] {
    moveCurrent(*pageFields_, *pageChoices_);
    pageFieldsMoved();
  });
  return page;
}

void TfrmNewModal::buildButtons() {
  backButton_ = ui::named(new QPushButton(QStringLiteral("<上一步(&B)"), this), "btnBack");
  nextButton_ = ui::named(new QPushButton(QStringLiteral("下一步(&N)>"), this), "btnNext");
  okButton_ = ui::named(new QPushButton(QStringLiteral("确定"), this), "btnOK");
  finishButton_ = ui::named(new QPushButton(QStringLiteral("完成"), this), "btnFinish");
  auto* cancelButton = ui::named(new QPushButton(QStringLiteral("取消"), this), "btnCancel");
  // The cast relies on the dialog's layout being the QVBoxLayout made in the constructor before
  // this call.
  static_cast<QVBoxLayout*>(layout())->addLayout(
      ui::buttonRow({backButton_, nextButton_, okButton_, finishButton_, cancelButton}));

  connect(backButton_, &QPushButton::clicked, this, &TfrmNewModal::btnBackClick);
  connect(nextButton_, &QPushButton::clicked, this, &TfrmNewModal::btnNextClick);
  connect(okButton_, &QPushButton::clicked, this, &TfrmNewModal::btnOKClick);
  connect(finishButton_, &QPushButton::clicked, this, &TfrmNewModal::finish);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmNewModal::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // This applies only while the name step is shown with no table chosen: the first show raises the
  // height from kNameStepHeight to kShownNameStepHeight.
  if (steps_->currentIndex() == NameStep && fieldPicker_->isHidden())
    setFixedSize(kWidth, kShownNameStepHeight);
}

int TfrmNewModal::stepHeight(Step step) const {
  // The options, page-field and caption steps share one height; the name step grows by the picker
  // panel once it is shown.
  if (step != NameStep) return kOptionsHeight;
  return fieldPicker_->isHidden() ? kNameStepHeight : kFieldPanelHeight;
}

void TfrmNewModal::showStep(Step step) {
  steps_->setCurrentIndex(step);
  // The name step shows only 确定 (and 取消). The options and page-field steps show Back and Next. The
  // caption step shows Back and 完成.
  okButton_->setVisible(step == NameStep);
  backButton_->setVisible(step != NameStep);
  nextButton_->setVisible(step == OptionsStep || step == PageFieldStep);
  finishButton_->setVisible(step == CaptionStep);
  // Enter goes on with the wizard rather than pressing the first button of the step.
  QPushButton* forward = step == NameStep      ? okButton_
                         : step == CaptionStep ? finishButton_
                                               : nextButton_;
  forward->setDefault(true);
  setFixedSize(kWidth, stepHeight(step));
}

void TfrmNewModal::reloadTables() {
  // The current table is remembered by its text and looked up again after the reload. If the table
  // is gone, findText gives -1 and the box has no current item. The blocker keeps clear and
  // addItems from calling chooseTable.
  const QString chosen = tableName();
  const QSignalBlocker blocker(tableBox_);
  tableBox_->clear();
  tableBox_->addItems(wizardTables(*context_.connection));
  tableBox_->setCurrentIndex(tableBox_->findText(chosen));
}

void TfrmNewModal::btnSelectTableClick() {
  // The import window works modally on the same library, and the list is read again whether or not
  // anything was imported.
  TfrmImportTable importer(*context_.connection, *context_.prompter, this);
  importer.setFolder(context_.user.programFolder);
  importer.exec();
  reloadTables();
}

void TfrmNewModal::btnNewTableClick() {
  const std::optional<QString> table = designNewTable(context_, this);
  // When the design window made no table, the list is left alone.
  if (!table) return;
  reloadTables();
  // MatchFixedString ignores case. This index change is not blocked, so chooseTable loads the new
  // table's fields.
  tableBox_->setCurrentIndex(tableBox_->findText(*table, Qt::MatchFixedString));
}

void TfrmNewModal::chooseTable(const QString& table) {
  // Empty text means the box has no current item after a reload; nothing is loaded then.
  if (table.isEmpty()) return;
  QStringList fields;
  // When runCommand returns false, the picker keeps its earlier fields and visibility.
  if (!ui::runCommand(*context_.prompter, kPrompt,
                      [&] { fields = offeredFields(*context_.connection, table); }))
    return;
  // A typed name is kept; only an empty or all-blank name takes the table name.
  if (title().isEmpty()) nameBox_->setText(table);
  fieldPicker_->offer(fields);
  fieldPicker_->show();
  setFixedSize(kWidth, kFieldPanelHeight);
}

void TfrmNewModal::updateStatus() {
  const qsizetype selected = fieldPicker_->selected().size();
  // For example, three selected fields show 输出字段数为:3. None selected means every field of the table
  // is output.
  fieldCountStatus_->setText(selected > 0
                                 ? QStringLiteral("输出字段数为:") + QString::number(selected)
                                 : QStringLiteral("输出数据表中的全部字段"));
  nameStatus_->setText(title().isEmpty() ? QStringLiteral("没有输入窗体名称") : title());
}

void TfrmNewModal::btnOKClick() {
  // In data form mode, an empty picker with nothing offered and nothing chosen means no table was
  // loaded. Grid mode skips this check.
  if (mode_ == NewAppMode::DataForm && fieldPicker_->available().isEmpty() &&
      fieldPicker_->selected().isEmpty()) {
    context_.prompter->warn(kPrompt, QStringLiteral("请选择数据表!"));
    return;
  }
  // The default description is filled before the name checks, so it stays even when a check below
  // stops the step. For example, table Orders gives Orders数据表.
  if (descriptionBox_->text().isEmpty())
    descriptionBox_->setText(tableName() + QStringLiteral("数据表"));
  bool taken = false;
  // The taken-name lookup runs before the empty-name check, and a failed lookup stops the step.
  if (!ui::runCommand(*context_.prompter, kPrompt,
                      [&] { taken = applicationTitleTaken(*context_.connection, title(), mode_); }))
    return;
  if (taken) {
    context_.prompter->warn(kPrompt, windowTitle() + QStringLiteral("已经存在，请检查!"));
    return;
  }
  if (title().isEmpty()) {
    context_.prompter->warn(kPrompt, windowTitle() + QStringLiteral("名称不能为空!"));
    return;
  }
  // Grid mode has only this step, so 确定 finishes at once.
  if (mode_ == NewAppMode::Grid)
    finish();
  else
    showStep(OptionsStep);
}

void TfrmNewModal::btnBackClick() {
  switch (steps_->currentIndex()) {
    case OptionsStep:
      // Going back to the first page sets this caption, not the mode caption set in the
      // constructor.
      setWindowTitle(QStringLiteral("创建新的数据窗体"));
      showStep(NameStep);
      break;
    case PageFieldStep:
      showStep(OptionsStep);
      break;
    case CaptionStep:
      // Back returns to whichever step led to the captions, as recorded by enterCaptionStep.
      showStep(captionsFromPageFields_ ? PageFieldStep : OptionsStep);
      break;
    default:
      break;
  }
}

void TfrmNewModal::btnNextClick() {
  // Next from the options page leads to the page-field step only when the multi-page box is
  // ticked. Otherwise, and when leaving the page-field step, it leads to the captions; true is
  // passed only when leaving the page-field step.
  if (steps_->currentIndex() == OptionsStep && multiPageBox_->isChecked())
    enterPageFieldStep();
  else
    enterCaptionStep(steps_->currentIndex() == PageFieldStep);
}

void TfrmNewModal::enterPageFieldStep() {
  setWindowTitle(QStringLiteral("设置分页字段"));
  // Both lists are rebuilt on each entry, so page fields chosen before going Back are dropped.
  pageFields_->clear();
  pageChoices_->clear();
  const QStringList selected = fieldPicker_->selected();
  // With no fields chosen the form shows every field, so any offered field may start a page.
  pageChoices_->addItems(selected.isEmpty() ? fieldPicker_->available() : selected);
  pageChoices_->setCurrentRow(0);
  pageFieldsMoved();
  showStep(PageFieldStep);
}

void TfrmNewModal::pageFieldsMoved() {
  // The minimum is raised before the value is set, so the page count never drops below the number
  // of page-start fields.
  pageCountBox_->setMinimum(pageFields_->count());
  pageCountBox_->setValue(pageCountFor(pageFields_->count()));
  // Adding stops when no choices are left or kMaxPageFields page fields are already set.
  addPageFieldButton_->setEnabled(pageChoices_->count() > 0 &&
                                  pageFields_->count() < kMaxPageFields);
  removePageFieldButton_->setEnabled(pageFields_->count() > 0);
}

void TfrmNewModal::enterCaptionStep(bool fromPageFields) {
  captionsFromPageFields_ = fromPageFields;
  // Coming from the options page always means a single page, whatever the count box holds.
  const int pageCount = fromPageFields ? pageCountBox_->value() : 1;
  setWindowTitle(pageCount == 1 ? QStringLiteral("建立单页窗体")
                                : QStringLiteral("设置多页窗体标题"));
  // A single page asks the panel for zero rows; for example, a count of 3 asks for 3 caption rows,
  // with the title passed along.
  captionPanel_->showRows(pageCount > 1 ? pageCount : 0, title());
  showStep(CaptionStep);
}

void TfrmNewModal::finish() {
  // With no table chosen the wizard is rejected, so runNewAppWizard returns nothing.
  if (tableName().isEmpty()) {
    reject();
    return;
  }
  result_.title = title();
  result_.mainTable = tableName();
  result_.description = descriptionBox_->text();
  result_.shared = sharedBox_->isChecked();
  // The selected fields are joined with commas; the string is empty when none were chosen, which
  // means all fields.
  result_.fieldList = fieldPicker_->selected().join(QLatin1Char(','));
  // keptPageCount decides the count from the multi-page box and the count box. Page fields are
  // stored only for a positive count, and the captions follow the same count.
  result_.pageCount = keptPageCount(multiPageBox_->isChecked(), pageCountBox_->value());
  if (result_.pageCount > 0) result_.pageFields = listEntries(*pageFields_).join(QLatin1Char(','));
  result_.pageCaptions = storedPageCaptions(result_.pageCount, captionPanel_->captions());
  result_.fieldShortcuts = shortcutBox_->isChecked();
  result_.labelColumnWidth = labelWidthBox_->value();
  result_.topMargin = topMarginBox_->value();
  result_.formStyle = styleBox_->currentIndex();
  result_.createGridToo = createGridBox_->isChecked();
  // The title becomes the current application title in the shared context. Only a data form leaves
  // a new-form mark holding its title, top margin and label column width.
  context_.app.title = result_.title;
  if (mode_ == NewAppMode::DataForm)
    context_.newForm =
        core::NewFormMark{result_.title, result_.topMargin, result_.labelColumnWidth};
  accept();
}

QString TfrmNewModal::tableName() const { return tableBox_->currentText(); }

// The name is trimmed, so a name of only spaces counts as empty in every check.
QString TfrmNewModal::title() const { return nameBox_->text().trimmed(); }

std::optional<NewAppResult> runNewAppWizard(core::AppContext& context, NewAppMode mode,
                                            QWidget* parent) {
  TfrmNewModal wizard(context, mode, parent);
  // Any close other than accept gives no result, including 取消, closing the window and finish's
  // reject.
  if (wizard.exec() != QDialog::Accepted) return std::nullopt;
  return wizard.newApplication();
}

}  // namespace qor::definition
