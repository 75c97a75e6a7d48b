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
#include "definition/windows/FormStylePreview.h"
#include "definition/windows/ListMover.h"
#include "definition/windows/NewAppSource.h"
#include "definition/windows/PagePlan.h"
#include "definition/windows/TfrmTableDesign.h"
#include "platform/data/Connection.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/Named.h"
#include "platform/ui/Prompter.h"

namespace qor::definition {

namespace {

const QString kPrompt = QStringLiteral("系统提示");
constexpr int kWidth = 440;
constexpr int kNameStepHeight = 214;
constexpr int kShownNameStepHeight = 220;
constexpr int kFieldPanelHeight = 437;
constexpr int kOptionsHeight = 363;
constexpr int kCaptionRowTop = 10;
constexpr int kCaptionRowPitch = 26;
constexpr int kCaptionLabelLeft = 48;
constexpr int kCaptionEditLeft = 104;
constexpr int kCaptionEditWidth = 217;

QPushButton* moveButton(const QString& text, const QString& hint, const char* name,
                        QWidget* parent) {
  auto* button = ui::named(new QPushButton(text, parent), name);
  button->setToolTip(hint);
  return button;
}

}  // namespace

TfrmNewModal::TfrmNewModal(core::AppContext& context, NewAppMode mode, QWidget* parent)
    : QDialog(parent), context_(context), mode_(mode) {
  setObjectName(QStringLiteral("frmNewModal"));
  setWindowTitle(mode_ == NewAppMode::Grid ? QStringLiteral("新建数据浏览表格")
                                           : QStringLiteral("新建数据窗体"));
  steps_ = ui::named(new QStackedWidget(this), "pgcSteps");
  steps_->addWidget(buildNameStep());
  steps_->addWidget(buildOptionsStep());
  steps_->addWidget(buildPageFieldStep());
  steps_->addWidget(buildCaptionStep());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(steps_);
  buildButtons();
  auto* statusBar = ui::named(new QStatusBar(this), "stbStatus");
  statusBar->setSizeGripEnabled(false);
  fieldCountStatus_ = ui::named(new QLabel(statusBar), "lblFieldCount");
  nameStatus_ = ui::named(new QLabel(statusBar), "lblNameStatus");
  statusBar->addWidget(fieldCountStatus_, 1);
  statusBar->addWidget(nameStatus_, 1);
  layout->addWidget(statusBar);
  reloadTables();
  fieldsMoved();
  showStep(NameStep);
}

QWidget* TfrmNewModal::buildNameStep() {
  auto* page = new QWidget;
  nameBox_ = ui::named(new QLineEdit(page), "edtName");
  tableBox_ = ui::named(new QComboBox(page), "cboTable");
  auto* selectTableButton =
      moveButton(QStringLiteral("..."), QStringLiteral("选择数据表"), "btnSelectTable", page);
  selectTableButton->setVisible(context_.connection->engine() != data::Engine::SqlServer);
  auto* newTableButton = ui::named(new QPushButton(QStringLiteral("新建数据表..."), page),
                                   "btnNewTable");
  auto* nameLabel = ui::named(
      new QLabel(mode_ == NewAppMode::Grid ? QStringLiteral("表格名称")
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
  layout->addWidget(buildFieldPanel(), 1);
  layout->addStretch();

  connect(nameBox_, &QLineEdit::textChanged, this, &TfrmNewModal::fieldsMoved);
  connect(tableBox_, &QComboBox::currentIndexChanged, this,
          [this] { chooseTable(tableBox_->currentText()); });
  connect(selectTableButton, &QPushButton::clicked, this, &TfrmNewModal::reloadTables);
  connect(newTableButton, &QPushButton::clicked, this, &TfrmNewModal::btnNewTableClick);
  return page;
}

QWidget* TfrmNewModal::buildFieldPanel() {
  fieldPanel_ = ui::named(new QWidget, "pnlFields");
  availableFields_ = ui::named(new QListWidget(fieldPanel_), "lstAvailableFields");
  selectedFields_ = ui::named(new QListWidget(fieldPanel_), "lstSelectedFields");
  addFieldButton_ = moveButton(">", QStringLiteral("追加字段"), "btnAddField", fieldPanel_);
  removeFieldButton_ = moveButton("<", QStringLiteral("删除字段"), "btnRemoveField", fieldPanel_);
  addAllButton_ = moveButton(">>", QStringLiteral("全部字段"), "btnAddAllFields", fieldPanel_);
  removeAllButton_ =
      moveButton("<<", QStringLiteral("删除全部字段"), "btnRemoveAllFields", fieldPanel_);

  auto* buttons = new QVBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {addFieldButton_, removeFieldButton_, addAllButton_, removeAllButton_})
    buttons->addWidget(button);
  buttons->addStretch();
  auto* grid = new QGridLayout(fieldPanel_);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("可用字段："), fieldPanel_), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("选定字段："), fieldPanel_), 0, 2);
  grid->addWidget(availableFields_, 1, 0);
  grid->addLayout(buttons, 1, 1);
  grid->addWidget(selectedFields_, 1, 2);
  fieldPanel_->hide();

  connect(addFieldButton_, &QPushButton::clicked, this, [this] {
    moveCurrent(*availableFields_, *selectedFields_);
    fieldsMoved();
  });
  connect(removeFieldButton_, &QPushButton::clicked, this, [this] {
    moveCurrent(*selectedFields_, *availableFields_);
    fieldsMoved();
  });
  connect(addAllButton_, &QPushButton::clicked, this, [this] {
    moveAll(*availableFields_, *selectedFields_);
    fieldsMoved();
  });
  connect(removeAllButton_, &QPushButton::clicked, this, [this] {
    moveAll(*selectedFields_, *availableFields_);
    fieldsMoved();
  });
  connect(availableFields_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    moveItem(*availableFields_, item, *selectedFields_);
    fieldsMoved();
  });
  connect(selectedFields_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    moveItem(*selectedFields_, item, *availableFields_);
    fieldsMoved();
  });
  return fieldPanel_;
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
  multiPageBox_ = ui::named(new QCheckBox(QStringLiteral("建立多页窗体(&C)"), page), "chkMultiPage");
  createGridBox_ = ui::named(new QCheckBox(QStringLiteral("同时建立数据表格"), page), "chkCreateGrid");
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

  connect(styleBox_, &QComboBox::currentIndexChanged, this,
          [this](int style) { stylePreview_->setPixmap(formStylePreview(style)); });
  return page;
}

QWidget* TfrmNewModal::buildPageFieldStep() {
  auto* page = new QWidget;
  pageChoices_ = ui::named(new QListWidget(page), "lstPageChoices");
  pageFields_ = ui::named(new QListWidget(page), "lstPageFields");
  pageFields_->setToolTip(QStringLiteral("以该字段开始分成新的一页"));
  addPageFieldButton_ = moveButton(">", QStringLiteral("设置分页字段"), "btnAddPageField", page);
  removePageFieldButton_ =
      moveButton("<", QStringLiteral("取消选择的分页字段"), "btnRemovePageField", page);
  pageCountBox_ = ui::named(new QSpinBox(page), "spnPageCount");
  pageCountBox_->setToolTip(QStringLiteral("最大分页数为10"));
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

QWidget* TfrmNewModal::buildCaptionStep() {
  captionPanel_ = ui::named(new QWidget, "pnlCaptions");
  return captionPanel_;
}

void TfrmNewModal::buildButtons() {
  backButton_ = ui::named(new QPushButton(QStringLiteral("<上一步(&B)"), this), "btnBack");
  nextButton_ = ui::named(new QPushButton(QStringLiteral("下一步(&N)>"), this), "btnNext");
  okButton_ = ui::named(new QPushButton(QStringLiteral("确定"), this), "btnOK");
  finishButton_ = ui::named(new QPushButton(QStringLiteral("完成"), this), "btnFinish");
  auto* cancelButton = ui::named(new QPushButton(QStringLiteral("取消"), this), "btnCancel");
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
  if (steps_->currentIndex() == NameStep && fieldPanel_->isHidden())
    setFixedSize(kWidth, kShownNameStepHeight);
}

int TfrmNewModal::stepHeight(Step step) const {
  if (step != NameStep) return kOptionsHeight;
  return fieldPanel_->isHidden() ? kNameStepHeight : kFieldPanelHeight;
}

void TfrmNewModal::showStep(Step step) {
  steps_->setCurrentIndex(step);
  okButton_->setVisible(step == NameStep);
  backButton_->setVisible(step != NameStep);
  nextButton_->setVisible(step == OptionsStep || step == PageFieldStep);
  finishButton_->setVisible(step == CaptionStep);
  setFixedSize(kWidth, stepHeight(step));
}

void TfrmNewModal::reloadTables() {
  const QString chosen = tableName();
  const QSignalBlocker blocker(tableBox_);
  tableBox_->clear();
  tableBox_->addItems(wizardTables(*context_.connection));
  tableBox_->setCurrentIndex(tableBox_->findText(chosen));
}

void TfrmNewModal::btnNewTableClick() {
  const std::optional<QString> table = designNewTable(context_, this);
  if (!table) return;
  reloadTables();
  tableBox_->setCurrentIndex(tableBox_->findText(*table, Qt::MatchFixedString));
}

void TfrmNewModal::chooseTable(const QString& table) {
  if (table.isEmpty()) return;
  QStringList fields;
  if (!ui::runCommand(*context_.prompter, kPrompt,
                      [&] { fields = offeredFields(*context_.connection, table); }))
    return;
  if (title().isEmpty()) nameBox_->setText(table);
  selectedFields_->clear();
  availableFields_->clear();
  availableFields_->addItems(fields);
  availableFields_->setCurrentRow(0);
  fieldPanel_->show();
  setFixedSize(kWidth, kFieldPanelHeight);
  fieldsMoved();
}

void TfrmNewModal::fieldsMoved() {
  const bool anyAvailable = availableFields_->count() > 0;
  const bool anySelected = selectedFields_->count() > 0;
  addFieldButton_->setEnabled(anyAvailable);
  addAllButton_->setEnabled(anyAvailable);
  removeFieldButton_->setEnabled(anySelected);
  removeAllButton_->setEnabled(anySelected);
  fieldCountStatus_->setText(
      anySelected ? QStringLiteral("输出字段数为:") + QString::number(selectedFields_->count())
                  : QStringLiteral("输出数据表中的全部字段"));
  nameStatus_->setText(title().isEmpty() ? QStringLiteral("没有输入窗体名称") : title());
}

void TfrmNewModal::btnOKClick() {
  if (mode_ == NewAppMode::DataForm && availableFields_->count() == 0 &&
      selectedFields_->count() == 0) {
    context_.prompter->warn(kPrompt, QStringLiteral("请选择数据表!"));
    return;
  }
  if (descriptionBox_->text().isEmpty())
    descriptionBox_->setText(tableName() + QStringLiteral("数据表"));
  bool taken = false;
  if (!ui::runCommand(*context_.prompter, kPrompt, [&] {
        taken = applicationTitleTaken(*context_.connection, title(), mode_);
      }))
    return;
  if (taken) {
    context_.prompter->warn(kPrompt, windowTitle() + QStringLiteral("已经存在，请检查!"));
    return;
  }
  if (title().isEmpty()) {
    context_.prompter->warn(kPrompt, windowTitle() + QStringLiteral("名称不能为空!"));
    return;
  }
  if (mode_ == NewAppMode::Grid)
    finish();
  else
    showStep(OptionsStep);
}

void TfrmNewModal::btnBackClick() {
  switch (steps_->currentIndex()) {
    case OptionsStep:
      setWindowTitle(QStringLiteral("创建新的数据窗体"));
      showStep(NameStep);
      break;
    case PageFieldStep:
      showStep(OptionsStep);
      break;
    case CaptionStep:
      showStep(captionsFromPageFields_ ? PageFieldStep : OptionsStep);
      break;
    default:
      break;
  }
}

void TfrmNewModal::btnNextClick() {
  if (steps_->currentIndex() == OptionsStep && multiPageBox_->isChecked())
    enterPageFieldStep();
  else
    enterCaptionStep(steps_->currentIndex() == PageFieldStep);
}

void TfrmNewModal::enterPageFieldStep() {
  setWindowTitle(QStringLiteral("设置分页字段"));
  pageFields_->clear();
  pageChoices_->clear();
  pageChoices_->addItems(selectedFields_->count() > 0 ? names(*selectedFields_)
                                                      : names(*availableFields_));
  pageChoices_->setCurrentRow(0);
  pageFieldsMoved();
  showStep(PageFieldStep);
}

void TfrmNewModal::pageFieldsMoved() {
  pageCountBox_->setMinimum(pageFields_->count());
  pageCountBox_->setValue(pageCountFor(pageFields_->count()));
  addPageFieldButton_->setEnabled(pageChoices_->count() > 0 &&
                                  pageFields_->count() < kMaxPageFields);
  removePageFieldButton_->setEnabled(pageFields_->count() > 0);
}

void TfrmNewModal::enterCaptionStep(bool fromPageFields) {
  captionsFromPageFields_ = fromPageFields;
  const int pageCount = fromPageFields ? pageCountBox_->value() : 1;
  setWindowTitle(pageCount == 1 ? QStringLiteral("建立单页窗体")
                                : QStringLiteral("设置多页窗体标题"));
  showCaptionRows(pageCount > 1 ? pageCount : 0);
  showStep(CaptionStep);
}

void TfrmNewModal::showCaptionRows(int pageCount) {
  while (captionBoxes_.size() < pageCount) addCaptionRow();
  for (qsizetype i = 0; i < captionBoxes_.size(); ++i) {
    captionLabels_[i]->setVisible(i < pageCount);
    captionBoxes_[i]->setVisible(i < pageCount);
  }
}

void TfrmNewModal::addCaptionRow() {
  const int page = static_cast<int>(captionBoxes_.size()) + 1;
  const int top = kCaptionRowTop + (page - 1) * kCaptionRowPitch;
  const QString number = QString::number(page);
  auto* label = new QLabel(QStringLiteral("第&") + number + QStringLiteral("页"), captionPanel_);
  label->setObjectName(QStringLiteral("lblPage") + number);
  label->move(kCaptionLabelLeft, top + 3);
  auto* box = new QLineEdit(presetPageCaption(title(), page), captionPanel_);
  box->setObjectName(QStringLiteral("edtPage") + number);
  box->setToolTip(QStringLiteral("第") + number + QStringLiteral("页"));
  box->setGeometry(kCaptionEditLeft, top, kCaptionEditWidth, box->sizeHint().height());
  label->setBuddy(box);
  captionLabels_.append(label);
  captionBoxes_.append(box);
}

void TfrmNewModal::finish() {
  if (tableName().isEmpty()) {
    reject();
    return;
  }
  result_.title = title();
  result_.mainTable = tableName();
  result_.description = descriptionBox_->text();
  result_.shared = sharedBox_->isChecked();
  result_.fieldList = names(*selectedFields_).join(QLatin1Char(','));
  result_.pageCount = keptPageCount(multiPageBox_->isChecked(), pageCountBox_->value());
  if (result_.pageCount > 0) result_.pageFields = names(*pageFields_).join(QLatin1Char(','));
  QStringList captions;
  for (const QLineEdit* box : captionBoxes_) captions.append(box->text());
  result_.pageCaptions = storedPageCaptions(result_.pageCount, captions);
  result_.fieldShortcuts = shortcutBox_->isChecked();
  result_.labelColumnWidth = labelWidthBox_->value();
  result_.topMargin = topMarginBox_->value();
  result_.formStyle = styleBox_->currentIndex();
  result_.createGridToo = createGridBox_->isChecked();
  context_.app.title = result_.title;
  if (mode_ == NewAppMode::DataForm)
    context_.newForm = core::NewFormMark{result_.title, result_.topMargin,
                                         result_.labelColumnWidth};
  accept();
}

QString TfrmNewModal::tableName() const { return tableBox_->currentText(); }

QString TfrmNewModal::title() const { return nameBox_->text().trimmed(); }

QStringList TfrmNewModal::names(const QListWidget& list) {
  QStringList result;
  for (int i = 0; i < list.count(); ++i) result.append(list.item(i)->text());
  return result;
}

std::optional<NewAppResult> runNewAppWizard(core::AppContext& context, NewAppMode mode,
                                            QWidget* parent) {
  TfrmNewModal wizard(context, mode, parent);
  if (wizard.exec() != QDialog::Accepted) return std::nullopt;
  return wizard.newApplication();
}

}  // namespace qor::definition
