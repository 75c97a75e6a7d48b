#include "grid/windows/TfrmReplace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "grid/FieldReplacer.h"
#include "grid/RecordSearch.h"
#include "grid/windows/SearchFieldBox.h"
#include "platform/data/Recordset.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/Named.h"

namespace qor::grid {
namespace {

const QString kSearchCaption = QStringLiteral("查找内容");
const QString kFieldCaption = QStringLiteral("替换字段");
const QString kReplacementHint = QStringLiteral("替换的值");
const QString kExpressionHint = QStringLiteral(
    "字符串连接，如：字段A+字段B+...+字段串 \r数值字段四则运算，如:字段A+字段B*1.05");

}  // namespace

TfrmReplace::TfrmReplace(data::Connection& connection, ui::Prompter& prompter, FieldCaption caption,
                         QWidget* parent)
    : QDialog(parent), connection_(connection), prompter_(prompter), caption_(std::move(caption)) {
  setObjectName(QStringLiteral("frmReplace"));
  setWindowTitle(QStringLiteral("数据替换"));
  fieldBox_ = ui::named(new QComboBox(this), "cmbField");
  searchLabel_ = ui::named(new QLabel(kSearchCaption, this), "lblSearch");
  searchBox_ = ui::named(new QLineEdit(this), "edtSearch");
  replacementBox_ = ui::named(new QLineEdit(this), "edtReplace");
  replacementBox_->setToolTip(kReplacementHint);
  fuzzySwitch_ = ui::named(new QCheckBox(QStringLiteral("摸糊查找"), this), "chkFuzzy");
  caseSwitch_ = ui::named(new QCheckBox(QStringLiteral("区分大小写"), this), "chkCase");
  caseSwitch_->setChecked(true);
  wholeValueSwitch_ = ui::named(new QCheckBox(QStringLiteral("整个内容"), this), "chkWhole");
  fieldSwitch_ = ui::named(new QCheckBox(QStringLiteral("字段"), this), "chkField");
  auto* firstButton = ui::named(new QPushButton(QStringLiteral("第一条"), this), "btnFirst");
  auto* nextButton = ui::named(new QPushButton(QStringLiteral("下一条"), this), "btnNext");
  replaceButton_ = ui::named(new QPushButton(QStringLiteral("替换"), this), "btnReplace");
  replaceAllButton_ = ui::named(new QPushButton(QStringLiteral("全部替换"), this), "btnReplaceAll");
  auto* cancelButton = ui::named(new QPushButton(QStringLiteral("取消"), this), "btnCancel");
  auto* closeButton = ui::named(new QPushButton(QStringLiteral("关闭"), this), "btnClose");
  enableReplacing(false);

  auto* boxes = new QGridLayout;
  boxes->addWidget(new QLabel(QStringLiteral("字段"), this), 0, 0);
  boxes->addWidget(fieldBox_, 0, 1, 1, 2);
  boxes->addWidget(searchLabel_, 1, 0);
  boxes->addWidget(searchBox_, 1, 1, 1, 2);
  boxes->addWidget(new QLabel(QStringLiteral("替换为"), this), 2, 0);
  boxes->addWidget(replacementBox_, 2, 1, 1, 2);
  boxes->addWidget(fuzzySwitch_, 3, 1);
  boxes->addWidget(caseSwitch_, 3, 2);
  boxes->addWidget(wholeValueSwitch_, 4, 1);
  boxes->addWidget(fieldSwitch_, 4, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(boxes);
  layout->addLayout(ui::buttonRow({firstButton, nextButton, replaceButton_, replaceAllButton_}));
  layout->addLayout(ui::buttonRow({cancelButton, closeButton}));
  resize(420, 210);

  connect(firstButton, &QPushButton::clicked, this, &TfrmReplace::btnFirstClick);
  connect(nextButton, &QPushButton::clicked, this, &TfrmReplace::btnNextClick);
  connect(replaceButton_, &QPushButton::clicked, this, &TfrmReplace::btnReplaceClick);
  connect(replaceAllButton_, &QPushButton::clicked, this, &TfrmReplace::btnReplaceAllClick);
  connect(cancelButton, &QPushButton::clicked, this, &TfrmReplace::btnCancelClick);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(fieldSwitch_, &QCheckBox::toggled, this, &TfrmReplace::chkFieldClick);
  connect(fieldBox_, &QComboBox::currentIndexChanged, this, &TfrmReplace::cmbFieldChange);
}

void TfrmReplace::attach(data::Recordset& records) {
  records_ = &records;
  if (fieldBox_->count() == 0) fillSearchFields(*fieldBox_, searchableFields(records, caption_));
}

void TfrmReplace::replaceIn(data::Recordset& records) {
  attach(records);
  exec();
}

ReplaceRequest TfrmReplace::request() const {
  ReplaceRequest request;
  request.field = chosenField(*fieldBox_);
  request.searchText = searchBox_->text();
  request.replacement = replacementBox_->text();
  request.fuzzy = fuzzySwitch_->isChecked();
  request.caseSensitive = caseSwitch_->isChecked();
  request.wholeValue = wholeValueSwitch_->isChecked();
  request.fieldExpression = fieldSwitch_->isChecked();
  for (int i = 0; i < fieldBox_->count(); ++i)
    request.fieldsByCaption.insert(fieldBox_->itemText(i), fieldBox_->itemData(i).toString());
  return request;
}

void TfrmReplace::runOnRecords(const std::function<void()>& command) {
  if (records_ && records_->isOpen()) ui::runCommand(prompter_, windowTitle(), command);
}

void TfrmReplace::enableReplacing(bool on) {
  replaceButton_->setEnabled(on);
  replaceAllButton_->setEnabled(on);
}

void TfrmReplace::search(SearchStart start) {
  if (fieldSwitch_->isChecked()) return;
  runOnRecords([&] {
    const int field = records_->fieldIndex(chosenField(*fieldBox_));
    if (field < 0) return;
    const FieldReplacer replacer(connection_, prompter_, *records_, request());
    RecordSearch walk(*records_, prompter_, QStringLiteral("已到最后一条记录了，从新查找吗？"));
    if (walk.find(start, field, replacer.searchMatch())) enableReplacing(true);
  });
}

void TfrmReplace::btnFirstClick() { search(SearchStart::FirstRecord); }

void TfrmReplace::btnNextClick() { search(SearchStart::AfterCurrent); }

void TfrmReplace::btnReplaceClick() {
  runOnRecords(
      [&] { FieldReplacer(connection_, prompter_, *records_, request()).replaceCurrent(); });
}

void TfrmReplace::btnReplaceAllClick() {
  runOnRecords([&] { FieldReplacer(connection_, prompter_, *records_, request()).replaceAll(); });
}

void TfrmReplace::btnCancelClick() {
  runOnRecords([&] { records_->cancel(); });
}

void TfrmReplace::chkFieldClick() {
  const bool expression = fieldSwitch_->isChecked();
  searchLabel_->setText(expression ? kFieldCaption : kSearchCaption);
  searchBox_->setEnabled(!expression);
  wholeValueSwitch_->setEnabled(!expression);
  replacementBox_->setToolTip(expression ? kExpressionHint : kReplacementHint);
  enableReplacing(expression);
  if (!expression) return;
  searchBox_->setText(fieldBox_->currentText());
  wholeValueSwitch_->setChecked(true);
  if (replacementBox_->text().isEmpty()) replacementBox_->setText(fieldBox_->currentText());
}

void TfrmReplace::cmbFieldChange() {
  if (fieldSwitch_->isChecked()) searchBox_->setText(fieldBox_->currentText());
}

}  // namespace qor::grid
