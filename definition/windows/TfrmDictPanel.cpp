// The editing panel of the dictionary editor: one control per dictionary column of the
// current row, the rules that enable them by the row's type, and the checks of what is
// typed.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "core/dictionary/DisplayMask.h"
#include "core/library/AppContext.h"
#include "core/schema/SystemTables.h"
#include "definition/DictionaryInputChecks.h"
#include "definition/windows/ComboItems.h"
#include "definition/windows/TfrmDict.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Dialect.h"
#include "platform/data/FieldKind.h"
#include "platform/data/Recordset.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/Named.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/RecordBinder.h"

namespace qor::definition {
namespace {

// Caption of this panel's message boxes.
const QString kCaption = QStringLiteral("系统提示");

// The flags of the panel in the order shown: column (the control's name) and label.
struct Flag {
  const char* column;
  const char* label;
};
// Each checkbox's object name equals its dictionary column, which bindPanel and buildFlags rely on
// to find it. The boxes fill a grid four per row: entry n sits at row n/4, column n%4, so the
// eleventh, readonly (n=10), lands at row 2, column 2.
constexpr Flag kFlags[] = {{"IsNull", "值非空"},  {"isUnique", "唯一"},        {"AutoAdd", "自动"},
                           {"Radio", "无线按钮"}, {"ChooseInput", "选择输入"}, {"docfile", "文件"},
                           {"countflag", "统计"}, {"fvtSum", "求和"},          {"fvtCount", "计数"},
                           {"fvtAvg", "平均"},    {"readonly", "只读"}};

// The flags a new row starts without.
constexpr const char* kClearedOnInsert[] = {"ChooseInput", "Radio",  "docfile",  "AutoAdd",
                                            "isUnique",    "IsNull", "countflag"};

// Eleven entries: a blank one, so no value can be chosen, then "0" to "9".
QStringList digitChoices() {
  QStringList digits{QString()};
  for (int d = 0; d <= 9; ++d) digits.append(QString::number(d));
  return digits;
}

// Gives the widget its object name, adds it with the label as a form row, and returns it with its
// own type so the result can be stored directly.
template <typename W>
W* namedLabelled(W* widget, const char* name, QFormLayout* form, const QString& label) {
  ui::named(widget, name);
  form->addRow(label, widget);
  return widget;
}

QComboBox* editableCombo(QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  return box;
}

// Whitespace-only text counts as blank, as does a null value, whose string is empty.
bool isBlank(const QVariant& value) { return value.toString().trimmed().isEmpty(); }

// Large objects, memos, pictures and OLE objects are no look-up fields.
bool canBeLookupField(data::FieldKind kind) {
  using data::FieldKind;
  // Every kind not listed here can serve as a look-up field.
  switch (kind) {
    case FieldKind::Blob:
    case FieldKind::Memo:
    case FieldKind::Graphic:
    case FieldKind::FmtMemo:
    case FieldKind::ParadoxOle:
    case FieldKind::DBaseOle:
    case FieldKind::TypedBinary:
    case FieldKind::Unknown:
      return false;
    default:
      return true;
  }
}

}  // namespace

QWidget* TfrmDict::buildPanel() {
  auto* panel = ui::named(new QWidget(this), "Panel2");
  auto* fields = new QFormLayout;
  // Each edit is named after its dictionary column, so bindPanel can bind it by object name.
  fieldName_ = namedLabelled(new QLineEdit(panel), "EField", fields, QStringLiteral("字段名称"));
  caption_ = namedLabelled(new QLineEdit(panel), "Cfield", fields, QStringLiteral("中文解释"));
  defaultValue_ =
      namedLabelled(new QLineEdit(panel), "DefaultValue", fields, QStringLiteral("默认值(&D)"));
  gridTitle_ =
      namedLabelled(new QLineEdit(panel), "GridTitleCaption", fields, QStringLiteral("多层表头"));
  gridTitle_->setToolTip(QStringLiteral("表格显示，其中多层表头以|分格 如：AAA|BBB"));
  // Leaving either edit runs the default-value check, which always checks the default value's text
  // against the row's type.
  for (QLineEdit* edit : {defaultValue_, gridTitle_})
    connect(edit, &QLineEdit::editingFinished, this, &TfrmDict::checkDefaultValue);

  // The left column holds the text fields and flags; the right column takes the remaining width.
  auto* left = new QVBoxLayout;
  left->addLayout(fields);
  left->addWidget(buildFlags());
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(buildValueSource());
  right->addWidget(buildNumberAndEventGroups());
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(left);
  layout->addLayout(right, 1);
  return panel;
}

QWidget* TfrmDict::buildFlags() {
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  int n = 0;
  for (const Flag& flag : kFlags) {
    auto* check = ui::named(new QCheckBox(QString::fromUtf8(flag.label), box), flag.column);
    grid->addWidget(check, n / 4, n % 4);
    ++n;
  }
  // The members are found by the names in kFlags, so those names must keep matching.
  sumFlag_ = box->findChild<QCheckBox*>(QStringLiteral("fvtSum"));
  averageFlag_ = box->findChild<QCheckBox*>(QStringLiteral("fvtAvg"));
  countFooterFlag_ = box->findChild<QCheckBox*>(QStringLiteral("fvtCount"));
  readOnlyFlag_ = box->findChild<QCheckBox*>(QStringLiteral("readonly"));
  return box;
}

// The radio button ids 0, 1 and 2 are the values bound to IsDefine: 0 shows the look-up group, 1
// the custom list, 2 the number range.
QGroupBox* TfrmDict::buildValueSource() {
  auto* group =
      ui::named(new QGroupBox(QStringLiteral("字段取值范围,来自于(&R)"), this), "IsDefine");
  auto* layout = new QVBoxLayout(group);
  auto* choices = new QHBoxLayout;
  valueSource_ = new QButtonGroup(group);
  const char* names[] = {"IsDefine0", "IsDefine1", "IsDefine2"};
  const QString labels[] = {QStringLiteral("表字段"), QStringLiteral("自定义"),
                            QStringLiteral("数值范围")};
  for (int value = 0; value < 3; ++value) {
    auto* button = ui::named(new QRadioButton(labels[value], group), names[value]);
    valueSource_->addButton(button, value);
    choices->addWidget(button);
  }
  layout->addLayout(choices);

  customGroup_ = ui::named(new QGroupBox(QStringLiteral("自定义(&U)"), group), "GroupCustom");
  // Named Range, the column it is bound to.
  valueList_ = ui::named(new QPlainTextEdit(customGroup_), "Range");
  (new QVBoxLayout(customGroup_))->addWidget(valueList_);

  rangeGroup_ = ui::named(new QGroupBox(QStringLiteral("数值范围"), group), "GroupRange");
  auto* range = new QFormLayout(rangeGroup_);
  minValue_ =
      namedLabelled(new QLineEdit(rangeGroup_), "Minvalue", range, QStringLiteral("最小值"));
  maxValue_ =
      namedLabelled(new QLineEdit(rangeGroup_), "Maxvalue", range, QStringLiteral("最大值"));
  // Leaving the maximum field checks the range against the minimum.
  connect(maxValue_, &QLineEdit::editingFinished, this, &TfrmDict::MaxvalueExit);

  // All three source groups share one layout; showValueSource keeps one of them visible.
  layout->addWidget(buildLookupGroup());
  layout->addWidget(customGroup_);
  layout->addWidget(rangeGroup_);
  // idToggled fires for the button turned off as well as the one turned on, so only the checked
  // one switches the groups.
  connect(valueSource_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked) showValueSource(id);
  });
  return group;
}

QGroupBox* TfrmDict::buildLookupGroup() {
  lookupGroup_ = ui::named(new QGroupBox(QStringLiteral("数据来源"), this), "GroupLookup");
  auto* form = new QFormLayout(lookupGroup_);
  lookupTable_ =
      namedLabelled(editableCombo(lookupGroup_), "FromTable", form, QStringLiteral("表名称"));
  lookupField_ =
      namedLabelled(editableCombo(lookupGroup_), "FromFieldName", form, QStringLiteral("字段名称"));
  auto* dependent =
      namedLabelled(editableCombo(lookupGroup_), "RField", form, QStringLiteral("关联子字段"));
  dependent->setToolTip(QStringLiteral("当前表的子字段"));
  childField_ = namedLabelled(editableCombo(lookupGroup_), "ChildField", form,
                              QStringLiteral("关联子字段值"));
  pickGridFlag_ = ui::named(new QCheckBox(QStringLiteral("弹出表格"), lookupGroup_), "ChooseGrid");
  form->addRow(pickGridFlag_);
  lookupCondition_ = ui::named(new QLineEdit(lookupGroup_), "FromTableSQL");
  // The tooltip shows an example select statement for the condition.
  lookupCondition_->setToolTip(QStringLiteral("select 姓名,性别 from 人员表 where 性别=‘男’"));
  form->addRow(lookupCondition_);
  // Leaving the condition also runs the default-value check.
  connect(lookupCondition_, &QLineEdit::editingFinished, this, &TfrmDict::checkDefaultValue);
  // The combo is editable, so this fires on every keystroke; FromTableChange tolerates names that
  // are not tables yet.
  connect(lookupTable_, &QComboBox::currentTextChanged, this, &TfrmDict::FromTableChange);
  return lookupGroup_;
}

QWidget* TfrmDict::buildNumberAndEventGroups() {
  auto* box = new QWidget(this);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);

  auto* number = ui::named(new QGroupBox(QStringLiteral("数值字段"), box), "GroupNumber");
  auto* numberForm = new QFormLayout(number);
  auto* format =
      namedLabelled(editableCombo(number), "DisplayFormat", numberForm, QStringLiteral("格式"));
  // The samples are suggestions; the combo stays editable for formats of one's own.
  format->addItems(core::displayFormatSamples());
  format->setToolTip(QStringLiteral("自定义格式，如￥200.03可定义为:￥###.##"));
  auto* digit = namedLabelled(new QComboBox(number), "digit", numberForm, QStringLiteral("小数位"));
  digit->addItems(digitChoices());

  eventGroup_ = ui::named(new QGroupBox(QStringLiteral("事件提示"), box), "GroupEvent");
  auto* eventForm = new QFormLayout(eventGroup_);
  eventName_ =
      namedLabelled(new QLineEdit(eventGroup_), "EventName", eventForm, QStringLiteral("名称"));
  connect(eventName_, &QLineEdit::editingFinished, this, &TfrmDict::checkDefaultValue);
  // The days of notice are read by the reminder check but not chosen here.
  auto* days =
      namedLabelled(new QComboBox(eventGroup_), "IntervalDay", eventForm, QStringLiteral("天数"));
  days->addItems(digitChoices());
  // The days combo is never bound and stays disabled.
  days->setEnabled(false);

  // The reminder box sits outside the event group, so applyRowRules enables it separately.
  reminderFlag_ = ui::named(new QCheckBox(QStringLiteral("提醒"), box), "Event");
  row->addWidget(number);
  row->addWidget(eventGroup_);
  row->addWidget(reminderFlag_);
  return box;
}

void TfrmDict::bindPanel() {
  // Created only after the dictionary opened, since FormCreate calls bindPanel only in that case.
  binder_ = new ui::RecordBinder(*records_, *context_.prompter, this);
  for (QLineEdit* edit : {fieldName_, caption_, defaultValue_, gridTitle_, minValue_, maxValue_})
    binder_->bind(edit, edit->objectName());
  binder_->bind(valueList_, QStringLiteral("Range"));
  for (const Flag& flag : kFlags) {
    // readonly is skipped here because bindNewerColumns binds it only when the column exists.
    if (QLatin1String(flag.column) == QLatin1String("readonly")) continue;
    auto* check = findChild<QCheckBox*>(QLatin1String(flag.column));
    binder_->bind(check, check->objectName());
  }
  // The radio group binds to IsDefine by button id.
  binder_->bind(valueSource_, QStringLiteral("IsDefine"));
  for (const char* combo :
       {"FromTable", "FromFieldName", "RField", "ChildField", "DisplayFormat", "digit"})
    binder_->bind(findChild<QComboBox*>(QLatin1String(combo)), QLatin1String(combo));
  bindNewerColumns();
  // The rules depend on the current row and its state, so they run again on every scroll, state
  // change and reset.
  connect(records_.get(), &data::Recordset::afterScroll, this, &TfrmDict::applyRowRules);
  connect(records_.get(), &data::Recordset::stateChanged, this, &TfrmDict::applyRowRules);
  connect(records_.get(), &data::Recordset::rowsReset, this, &TfrmDict::applyRowRules);
  // Fills the controls for the row in front, then applies its rules once.
  binder_->refresh();
  applyRowRules();
}

void TfrmDict::bindNewerColumns() {
  // A dictionary from before these columns existed: say so once and leave them inert.
  const bool upgraded = records_->fieldIndex(QStringLiteral("readonly")) >= 0 &&
                        records_->fieldIndex(QStringLiteral("choosegrid")) >= 0;
  if (upgraded) {
    binder_->bind(readOnlyFlag_, QStringLiteral("readonly"));
    binder_->bind(pickGridFlag_, QStringLiteral("choosegrid"));
  } else {
    context_.prompter->inform(kCaption, QStringLiteral("系统已经升级！"));
    readOnlyFlag_->setEnabled(false);
    pickGridFlag_->setEnabled(false);
  }
  // The reminder and the look-up condition came later still; the first one missing leaves
  // it and those after it unbound.
  bool bound = binder_->bind(reminderFlag_, QStringLiteral("Event"));
  // The event name is bound only if the reminder was.
  bound = bound && binder_->bind(eventName_, QStringLiteral("EventName"));
  if (!bound) eventName_->setEnabled(false);
  // The short-circuit skips binding the condition when an earlier bind failed, and disables it
  // then.
  if (!bound || !binder_->bind(lookupCondition_, QStringLiteral("FromTableSQL")))
    lookupCondition_->setEnabled(false);
}

void TfrmDict::newRecord() {
  // A new row starts with value source 1, the custom list.
  records_->setValue(QStringLiteral("IsDefine"), 1);
  // Flags whose columns are missing are skipped, so older dictionaries still accept new rows.
  for (const char* flag : kClearedOnInsert)
    if (records_->fieldIndex(QLatin1String(flag)) >= 0)
      records_->setValue(QLatin1String(flag), false);
}

void TfrmDict::applyRowRules() {
  if (!records_->isOpen()) return;
  const bool inserting = records_->state() == data::RecordState::Insert;
  // A public row is one with a blank TableName; an empty set has no public row.
  const bool publicRow =
      !records_->isEmpty() && isBlank(records_->value(QStringLiteral("TableName")));
  // For example, a row with an empty TableName in Edit state may be renamed, while a row with a
  // table name in Edit state may not. Any inserted row may be renamed.
  const bool nameWritable =
      inserting || (publicRow && records_->state() == data::RecordState::Edit);
  fieldName_->setReadOnly(!nameWritable);
  QPalette palette = fieldName_->palette();
  const QPalette normal = QApplication::palette();
  // A read-only name takes the window colour as its background so it looks unavailable.
  palette.setColor(QPalette::Base, normal.color(nameWritable ? QPalette::Base : QPalette::Window));
  fieldName_->setPalette(palette);
  fieldName_->setToolTip(nameWritable
                             ? QStringLiteral("新的公有属性")
                             : QStringLiteral("只要当添加新的公有属性时，字段名称可以被定义"));

  // With no row to read, the type is empty and every type-dependent flag is disabled.
  const QString type = records_->isEmpty() && !inserting
                           ? QString()
                           : records_->value(QStringLiteral("Type")).toString().trimmed();
  // Numeric types enable sum and average; date types enable the count footer, the reminder and the
  // event group. Each flag also needs its column to exist.
  const bool numeric = type == QStringLiteral("整数") || type == QStringLiteral("浮点") ||
                       type == QLatin1String("BCD");
  const bool date = type == QStringLiteral("日期") || type == QStringLiteral("日期时间");
  sumFlag_->setEnabled(numeric && records_->fieldIndex(QStringLiteral("fvtSum")) >= 0);
  averageFlag_->setEnabled(numeric && records_->fieldIndex(QStringLiteral("fvtAvg")) >= 0);
  countFooterFlag_->setEnabled(date && records_->fieldIndex(QStringLiteral("fvtCount")) >= 0);
  reminderFlag_->setEnabled(date && records_->fieldIndex(QStringLiteral("Event")) >= 0);
  eventGroup_->setEnabled(date);
}

void TfrmDict::showValueSource(int source) {
  // An open, empty set that is not being edited leaves the groups as they are; a closed recordset
  // does not stop the switch.
  if (records_->isOpen() && records_->isEmpty() && !data::isEditing(records_->state())) return;
  lookupGroup_->setVisible(source == 0);
  customGroup_->setVisible(source == 1);
  // Any id other than 0 and 1 shows the range group.
  rangeGroup_->setVisible(source != 0 && source != 1);
}

void TfrmDict::FromTableChange(const QString& table) {
  if (table.trimmed().isEmpty()) return;
  QStringList names;
  try {
    // The condition 1=0 returns no rows, only the field descriptions.
    const auto fields = data::openRecordset(
        *context_.connection, QStringLiteral("select * from ") +
                                  context_.connection->dialect().quote(table.trimmed()) +
                                  QStringLiteral(" where 1=0"));
    for (int i = 0; i < fields->fieldCount(); ++i)
      if (canBeLookupField(fields->field(i).kind)) names.append(fields->field(i).name);
  } catch (const data::DataError& error) {
    // A name being typed is no table yet; only a failing library is worth a word.
    if (!error.is(data::DataErrorKind::MissingTable) && !error.is(data::DataErrorKind::Statement))
      ui::showDataFailure(*context_.prompter, windowTitle(), error.message());
    // On any failure, the field combos keep their previous choices.
    return;
  }
  // The look-up field and the child field are offered the same list.
  replaceChoices(*lookupField_, names);
  replaceChoices(*childField_, names);
}

void TfrmDict::fillTableList() {
  // System tables are left out of the choices.
  replaceChoices(*lookupTable_, core::withoutSystemTables(context_.connection->tables()));
}

void TfrmDict::checkDefaultValue() {
  // Nothing is checked when there is no current row.
  if (!records_->isOpen() || (records_->isEmpty() && !data::isEditing(records_->state()))) return;
  const auto problem = defaultValueProblem(records_->value(QStringLiteral("Type")).toString(),
                                           defaultValue_->text());
  if (!problem) return;
  // The message names the problem; focus returns to the default value with its text selected for
  // retyping.
  context_.prompter->message(kCaption, *problem, ui::Icon::Error);
  defaultValue_->setFocus();
  defaultValue_->selectAll();
}

void TfrmDict::MaxvalueExit() {
  // Only a reversed range complains, and focus goes back to the maximum.
  if (!isRangeReversed(minValue_->text(), maxValue_->text())) return;
  context_.prompter->message(kCaption, QStringLiteral("输入范围错误!"), ui::Icon::Error);
  maxValue_->setFocus();
}

}  // namespace qor::definition
