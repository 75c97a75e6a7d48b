#include "grid/windows/FindBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "grid/FindConditions.h"
#include "grid/PinyinNarrowing.h"
#include "platform/data/Recordset.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/Prompter.h"

namespace qor::grid {
namespace {

const QString kCaption = QStringLiteral("系统提示");

// Kinds whose values the pinyin initials never narrow.
bool isNumberOrDate(data::FieldKind kind) {
  return filterNeedsNumber(kind) || kind == data::FieldKind::Date;
}

}  // namespace

FindBar::FindBar(data::Connection& connection, ui::Prompter& prompter, QWidget* parent)
    : QWidget(parent), connection_(connection), prompter_(prompter) {
  setObjectName(QStringLiteral("PanelFind"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  field_ = new QComboBox(this);
  field_->setObjectName(QStringLiteral("FieldComboBox"));
  field_->setToolTip(QStringLiteral("查找字段"));
  relation_ = new QComboBox(this);
  relation_->setObjectName(QStringLiteral("combComp"));
  relation_->setToolTip(QStringLiteral("关系"));
  relation_->addItems(relationCaptions());
  value_ = new QLineEdit(this);
  value_->setObjectName(QStringLiteral("edtValue"));
  value_->setToolTip(QStringLiteral("中文内容可拼音字头输入，如人民日报可输入rmrb或rm?b"));
  value_->installEventFilter(this);
  connect(value_, &QLineEdit::textEdited, this, &FindBar::narrowByPinyin);
  auto* find = new QPushButton(QStringLiteral("查找(&S)"), this);
  find->setObjectName(QStringLiteral("SpeedButton5"));
  find->setToolTip(QStringLiteral("模糊查找"));
  connect(find, &QPushButton::clicked, this, &FindBar::SpeedButton5Click);
  filter_ = new QPushButton(QStringLiteral("筛选(&X)"), this);
  filter_->setObjectName(QStringLiteral("btnFilter"));
  filter_->setCheckable(true);
  connect(filter_, &QPushButton::clicked, this, &FindBar::btnFilterClick);
  takeGridValues_ = new QCheckBox(QStringLiteral("取表格值"), this);
  takeGridValues_->setObjectName(QStringLiteral("chkFilterGrid"));
  layout->addWidget(field_);
  layout->addWidget(relation_);
  layout->addWidget(value_, 1);
  layout->addWidget(find);
  layout->addWidget(filter_);
  layout->addWidget(takeGridValues_);
}

void FindBar::attach(std::shared_ptr<data::Recordset> records, const QString& table,
                     const QList<OfferedField>& fields, const QString& windowFilter) {
  records_ = std::move(records);
  table_ = table;
  fields_ = fields;
  windowFilter_ = windowFilter;
  field_->clear();
  for (const OfferedField& field : fields_) field_->addItem(field.caption);
  relation_->setCurrentIndex(0);
  filterNext_ = true;
  filter_->setChecked(false);
  pinyinField_.clear();
  pinyinValues_ = {};
}

void FindBar::takeCellValue(const QString& fieldName, const QString& text) {
  if (!isVisible() || !takeGridValues_->isChecked()) return;
  for (qsizetype i = 0; i < fields_.size(); ++i)
    if (fields_[i].name.compare(fieldName, Qt::CaseInsensitive) == 0)
      field_->setCurrentIndex(int(i));
  value_->setText(text);
}

const OfferedField* FindBar::selectedField() const {
  const int index = field_->currentIndex();
  return index >= 0 && index < fields_.size() ? &fields_[index] : nullptr;
}

bool FindBar::valueFits(bool forFind) {
  const OfferedField* field = selectedField();
  const QString value = value_->text();
  const bool fits =
      forFind ? findValueFits(field->kind, value) : filterValueFits(field->kind, value);
  if (fits) return true;
  prompter_.message(kCaption,
                    forFind ? QStringLiteral("查找的内容错误!") : QStringLiteral("筛选的内容错误!"),
                    ui::Icon::Error);
  value_->setFocus();
  return false;
}

void FindBar::btnFilterClick() {
  const OfferedField* field = selectedField();
  if (!records_ || !field) {
    filter_->setChecked(!filterNext_);
    return;
  }
  if (!filterNext_) {
    applyRecordFilter(windowFilter_);
    filterNext_ = true;
  } else if (valueFits(false)) {
    const Relation relation = Relation(relation_->currentIndex());
    applyRecordFilter(narrowedFilter(
        windowFilter_, findBarCondition(field->name, field->kind, relation, value_->text())));
    filterNext_ = false;
  }
  filter_->setChecked(!filterNext_);
}

void FindBar::SpeedButton5Click() {
  const OfferedField* field = selectedField();
  if (!records_ || !field || !valueFits(true)) return;
  const QString typed = value_->text();
  const Relation relation = typed.isEmpty() ? Relation::Equal : Relation(relation_->currentIndex());
  ui::runCommand(prompter_, kCaption, [&] {
    data::Recordset& records = *records_;
    const int index = records.fieldIndex(field->name);
    const data::Field& column = records.field(index);
    const int count = records.recordCount();
    const auto search = [&](int from) {
      for (int row = from; row < count; ++row)
        if (findMatches(column, records.valueAt(row, index), relation, typed)) return row;
      return -1;
    };
    int found = search(records.recNo());  // the record after the current one
    if (found < 0) found = search(0);
    if (found < 0) {
      notFound();
      return;
    }
    records.setRecNo(found + 1);
  });
}

void FindBar::notFound() {
  prompter_.message(kCaption, QStringLiteral("对不起，没找到你指定的记录!"), ui::Icon::Information);
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == value_ && event->type() == QEvent::FocusIn) readPinyinValues();
  return QWidget::eventFilter(watched, event);
}

void FindBar::readPinyinValues() {
  const OfferedField* field = selectedField();
  if (!field || field->name == pinyinField_) return;
  ui::runCommand(prompter_, kCaption, [&] {
    pinyinValues_ = util::PinyinInitialsMatcher(distinctValues(connection_, table_, field->name));
    pinyinField_ = field->name;
  });
}

void FindBar::narrowByPinyin(const QString& text) {
  const OfferedField* field = selectedField();
  if (!records_ || !field || (isNumberOrDate(field->kind) && !text.isEmpty())) return;
  if (field->name != pinyinField_) readPinyinValues();
  applyRecordFilter(pinyinNarrowingFilter(field->name, pinyinValues_, text, windowFilter_));
}

void FindBar::applyRecordFilter(const QString& filter) {
  ui::runCommand(prompter_, kCaption, [&] {
    records_->setFilter(filter);
    records_->setFiltered(true);
  });
}

}  // namespace qor::grid
