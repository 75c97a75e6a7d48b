#include "grid/RecordRules.h"

#include <QDateTime>
#include <QTimer>
#include <utility>

#include "core/dictionary/DefaultValues.h"
#include "core/library/UserState.h"
#include "core/records/AutoFieldValue.h"
#include "core/records/ConditionAssignment.h"
#include "core/records/MaxValue.h"
#include "core/records/NextCode.h"
#include "core/records/RecordQueries.h"
#include "core/records/StatementParams.h"
#include "core/sql/LibrarySql.h"
#include "grid/FindConditions.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/FieldCheckMessages.h"
#include "platform/ui/Prompter.h"

namespace qor::grid {
namespace {

const QString kCaption = QStringLiteral("系统提示");

// A rule that fails on one field (a value that does not convert, a field that cannot be
// written, a column or table the statement does not find) is skipped and the others go on.
template <typename Rule>
void skippingFieldFailure(Rule rule) {
  try {
    rule();
  } catch (const data::DataError& error) {
    if (!error.is(data::DataErrorKind::BadInput) && !error.is(data::DataErrorKind::ReadOnly) &&
        !error.is(data::DataErrorKind::Statement) &&
        !error.is(data::DataErrorKind::MissingObject) &&
        !error.is(data::DataErrorKind::MissingTable))
      throw;
  }
}

QString fieldNames(const data::Recordset& records) {
  QStringList names;
  for (int i = 0; i < records.fieldCount(); ++i) names << records.field(i).name;
  return names.join(u',');
}

// What is left of the record filter once the base filter is taken out: the conditions of
// the group tree, which wraps them as "(base) and (conditions)", or of a filter written as
// "base and conditions".
QString groupCondition(const QString& filter, const QString& baseFilter) {
  const QString narrowing = narrowingCondition(baseFilter, filter).trimmed();
  if (!narrowing.isEmpty()) return narrowing;
  QString condition = filter;
  if (!baseFilter.isEmpty() && condition.contains(baseFilter)) condition.remove(baseFilter);
  condition = condition.trimmed();
  if (condition.startsWith(QStringLiteral("and"), Qt::CaseInsensitive))
    condition = condition.mid(3).trimmed();
  return condition;
}

}  // namespace

RecordRules::RecordRules(data::Connection& connection, ui::Prompter& prompter,
                         const core::UserState& user)
    : connection_(connection), prompter_(prompter), user_(user) {}

void RecordRules::attach(data::Recordset& records, const RecordRulesSetup& setup,
                         Dictionary dictionary) {
  records_ = &records;
  setup_ = setup;
  defaults_.clear();
  uniqueFields_.clear();
  numberingFields_.clear();
  requiredFields_ = {};
  oldUniqueValues_.clear();
  if (dictionary == Dictionary::Read) {
    const QString fields = fieldNames(records);
    defaults_ = core::GetDefaultValues(connection_, setup.appTitle, fields, user_);
    uniqueFields_ = core::GetUniqueFields(connection_, setup.appTitle, fields);
    numberingFields_ = core::GetAutoFields(connection_, setup.appTitle, fields);
    requiredFields_ = core::GetRequiredFields(connection_, setup.appTitle, fields);
  }
  records.setBeforeInsert([this] { return beforeInsert(); });
  records.setOnNewRecord([this] { newRecord(); });
  records.setBeforeEdit([this] { return beforeEdit(); });
  records.setBeforePost([this] { return beforePost(); });
  QObject::disconnect(afterPostConnection_);
  QObject::disconnect(stateConnection_);
  afterPostConnection_ =
      QObject::connect(&records, &data::Recordset::afterPost, &events_, [this] { afterPost(); });
  stateConnection_ = QObject::connect(&records, &data::Recordset::stateChanged, &events_,
                                      [this] { stateChanged(); });
}

bool RecordRules::beforeInsert() {
  if (mode_ == RulesMode::Importing) return true;
  categoryField_.clear();
  categoryValue_.clear();
  for (const QString& name : {QStringLiteral("分类"), QStringLiteral("类别")}) {
    if (records_->fieldIndex(name) < 0) continue;
    categoryField_ = name;
    if (!records_->isEmpty()) categoryValue_ = records_->value(name);
    break;
  }
  return true;
}

void RecordRules::newRecord() {
  if (mode_ == RulesMode::Importing) return;
  oldUniqueValues_.clear();
  assignNumbers();
  assignDefaults();
  assignGroupPresets();
}

QString RecordRules::numberingMaximum(const QString& field, const QVariant& categoryValue) {
  QString restriction;
  data::Params params;
  if (!setup_.restriction.isEmpty()) {
    restriction =
        core::quotedName(connection_, setup_.restriction.field) + QStringLiteral("=:HostDept");
    params.append({QStringLiteral("HostDept"), setup_.restriction.group});
  }
  return core::GetMaxValue(connection_, categoryField_, setup_.table, field, restriction,
                           categoryValue, user_, setup_.deptField, params);
}

bool RecordRules::isEmptyValue(const QString& field) const {
  return records_->value(field).toString().isEmpty();
}

void RecordRules::assignNumbers() {
  const QDateTime now = QDateTime::currentDateTime();
  for (const QString& field : numberingFields_) {
    skippingFieldFailure([&] {
      const data::FieldKind kind = records_->field(records_->fieldIndex(field)).kind;
      const QString maximum =
          data::isDateKind(kind) ? QString() : numberingMaximum(field, categoryValue_);
      const QVariant value = core::autoFieldValue(kind, maximum, now);
      if (!value.toString().isEmpty())
        records_->setValue(field, value);
      else if (isEmptyValue(field))
        records_->setValue(field, QStringLiteral("1"));
    });
  }
}

void RecordRules::assignDefaults() {
  const QDateTime now = QDateTime::currentDateTime();
  for (const auto& [field, value] : defaults_)
    skippingFieldFailure([&] { records_->setValue(field, core::newRecordDefault(value, now)); });
}

void RecordRules::assignGroupPresets() {
  const QString condition = groupCondition(records_->filter(), setup_.baseFilter);
  if (!condition.isEmpty()) core::AssignFromCondition(condition, *records_);
}

bool RecordRules::beforeEdit() {
  oldUniqueValues_.clear();
  for (const QString& field : uniqueFields_)
    oldUniqueValues_.insert(field, records_->value(field).toString());
  editStarting_ = setup_.window == RulesWindow::DataForm && mode_ == RulesMode::Active;
  return true;
}

void RecordRules::stateChanged() {
  if (!editStarting_ || records_->state() != data::RecordState::Edit) return;
  editStarting_ = false;
  fillEmptyDefaults();
}

void RecordRules::fillEmptyDefaults() {
  const QDateTime now = QDateTime::currentDateTime();
  for (const auto& [field, value] : defaults_)
    skippingFieldFailure([&] {
      if (isEmptyValue(field)) records_->setValue(field, core::newRecordDefault(value, now));
    });
}

bool RecordRules::beforePost() {
  postStatementDue_ = false;
  numbering_.reset();  // left by a save whose write failed
  if (mode_ != RulesMode::Active) return true;
  if (skipNextSave_) {
    skipNextSave_ = false;
    return false;
  }
  if (records_->state() == data::RecordState::Insert) numberAtSave();
  if (!requiredFieldsFilled() || !uniqueValuesFree()) {
    numbering_.reset();
    return false;
  }
  postStatementDue_ = true;
  return true;
}

void RecordRules::afterPost() {
  if (numbering_) {
    numbering_->commit();
    numbering_.reset();
  }
  if (std::exchange(postStatementDue_, false)) runPostStatement();
}

void RecordRules::holdTableForNumbering() {
  numbering_.emplace(connection_);
  QTimer::singleShot(0, &events_, [this] { numbering_.reset(); });
  const QString lock =
      connection_.dialect().lockTableForWriting(core::quotedName(connection_, setup_.table));
  if (!lock.isEmpty()) connection_.exec(lock);
}

void RecordRules::numberAtSave() {
  QStringList textFields;
  for (const QString& field : numberingFields_) {
    const int index = records_->fieldIndex(field);
    if (index >= 0 && data::isTextKind(records_->field(index).kind)) textFields << field;
  }
  const bool renumber = setup_.window == RulesWindow::DataForm;
  if (renumber && !textFields.isEmpty()) holdTableForNumbering();
  // The form numbers in the category of the record current when the new one was started,
  // as it did then; the grid in the category the new record holds now.
  const QVariant category =
      renumber || categoryField_.isEmpty() ? categoryValue_ : records_->value(categoryField_);
  for (const QString& field : textFields) {
    skippingFieldFailure([&] {
      const QString maximum = numberingMaximum(field, category);
      const QString code = renumber && !maximum.isEmpty() ? core::NextCode(maximum) : QString();
      if (!code.isEmpty())
        records_->setValue(field, code);
      else if (maximum.isEmpty() && isEmptyValue(field))
        records_->setValue(field, QStringLiteral("1"));
    });
  }
}

bool RecordRules::requiredFieldsFilled() {
  for (int i = 0; i < requiredFields_.fields.size(); ++i) {
    const QString& field = requiredFields_.fields[i];
    if (!isEmptyValue(field)) continue;
    const ui::FieldCheckMessage refusal =
        ui::emptyRequiredMessage(field, requiredFields_.captions.value(i, field));
    prompter_.message(kCaption, refusal.text, refusal.icon);
    return false;
  }
  return true;
}

bool RecordRules::uniqueValuesFree() {
  const bool editing = records_->state() == data::RecordState::Edit;
  for (const QString& field : uniqueFields_) {
    const QVariant value = records_->value(field);
    if (core::IsValueFree(connection_, setup_.table, field, value)) continue;
    if (editing && oldUniqueValues_.value(field) == value.toString()) continue;
    const ui::FieldCheckMessage refusal = ui::duplicateValueMessage(field);
    prompter_.message(kCaption, refusal.text, refusal.icon);
    return false;
  }
  return true;
}

void RecordRules::runPostStatement() {
  if (setup_.postMessage.isEmpty()) setup_.postMessage = QStringLiteral("记录更新成功!");
  if (setup_.postStatement.trimmed().isEmpty()) return;
  QStringList names;
  core::GetParamNames(setup_.postStatement, names);
  QStringList values;
  for (const QString& name : names)
    values << (records_->fieldIndex(name) < 0 ? QString() : records_->value(name).toString());
  QString refusal;
  if (core::ExecWithParams(connection_, setup_.postStatement, names, values, &refusal))
    prompter_.inform(kCaption, setup_.postMessage);
  else
    ui::showDataFailure(prompter_, setup_.appTitle, refusal);
}

}  // namespace qor::grid
