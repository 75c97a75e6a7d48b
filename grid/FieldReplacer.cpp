#include "grid/FieldReplacer.h"

#include <optional>

#include "grid/ReplaceValue.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/HeldControls.h"
#include "platform/data/Recordset.h"
#include "platform/data/TransactionGuard.h"
#include "platform/ui/Prompter.h"

namespace qor::grid {
namespace {

const QString kCaption = QStringLiteral("系统提示");
const QString kCannotEdit = QStringLiteral("数据浏览状态，不能更改数据！");

// A text column of a declared length that the value would overflow.
bool exceedsSize(const data::Field& field, const QString& value) {
  return data::isTextKind(field.kind) && field.size > 0 && value.size() > field.size;
}

bool startEditing(data::Recordset& records) {
  if (data::isEditing(records.state())) return true;
  // Read-only or closed: the caller says the records are for browsing.
  if (!records.isOpen()) return false;
  try {
    records.edit();
  } catch (const data::DataError& error) {
    if (!error.is(data::DataErrorKind::ReadOnly)) throw;
    return false;
  }
  return records.state() == data::RecordState::Edit;
}

}  // namespace

// Its words, the icon, and the engine's own words when the engine refused; no words when
// the user stopped the run at the length question.
struct FieldReplacer::Failure {
  QString text;
  ui::Icon icon = ui::Icon::Error;
  QString cause;
};

FieldReplacer::FieldReplacer(data::Connection& connection, ui::Prompter& prompter,
                             data::Recordset& records, ReplaceRequest request)
    : connection_(connection),
      prompter_(prompter),
      records_(records),
      request_(std::move(request)) {}

Qt::CaseSensitivity FieldReplacer::caseSensitivity() const {
  return request_.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

TextMatch FieldReplacer::searchMatch() const {
  const ReplaceSearchRule rule{request_.fuzzy, caseSensitivity()};
  return [rule, search = request_.searchText](const QString& text) {
    return replaceMatches(text, search, rule);
  };
}

QString FieldReplacer::newValue() const {
  if (request_.fieldExpression) {
    return fieldExpressionValue(
        request_.replacement, [this](const QString& name) -> std::optional<QVariant> {
          int column = records_.fieldIndex(name);
          if (column < 0) column = records_.fieldIndex(request_.fieldsByCaption.value(name));
          if (column < 0) return std::nullopt;
          return records_.value(column);
        });
  }
  if (request_.wholeValue) return request_.replacement;
  const int field = records_.fieldIndex(request_.field);
  return replaceFirstOccurrence(recordText(records_.field(field), records_.value(field)),
                                request_.searchText, request_.replacement, caseSensitivity());
}

FieldReplacer::Change FieldReplacer::changeCurrent(int field) {
  const QString value = newValue();
  if (exceedsSize(records_.field(field), value) &&
      !prompter_.confirm(kCaption, QStringLiteral("替换的值超出字段的长度，继续吗？")))
    return Change::Declined;
  if (!startEditing(records_)) return Change::Refused;
  records_.setValue(field, value);
  return Change::Made;
}

bool FieldReplacer::replaceCurrent() {
  const int field = records_.fieldIndex(request_.field);
  if (field < 0 || records_.isEmpty()) return false;
  const Change change = changeCurrent(field);
  if (change == Change::Refused) prompter_.warn(kCaption, kCannotEdit);
  return change == Change::Made;
}

// Posts each change as it goes and counts it in `changed`; No to the length question ends
// the run there, as a failure without words, so that every change is taken back.
std::optional<FieldReplacer::Failure> FieldReplacer::replaceEveryMatch(int field, int& changed) {
  const TextMatch matches = searchMatch();
  for (int row = 0; row < records_.recordCount(); ++row) {
    if (!request_.fieldExpression) {
      row = findRow(records_, field, row, matches);
      if (row < 0) break;
    }
    records_.setRecNo(row + 1);
    switch (changeCurrent(field)) {
      case Change::Declined:
        return Failure{};
      case Change::Refused:
        return Failure{kCannotEdit, ui::Icon::Warning, {}};
      case Change::Made:
        break;
    }
    records_.post();
    // A before-post check that keeps the record in edit has said why itself.
    if (data::isEditing(records_.state()))
      return Failure{QStringLiteral("记录未能保存，没有保存任何更改！"), ui::Icon::Warning, {}};
    ++changed;
  }
  return std::nullopt;
}

void FieldReplacer::replaceAll() {
  if (!prompter_.confirm(kCaption, QStringLiteral("确定要替换当前集合的数据记录吗？"))) return;
  const int field = records_.fieldIndex(request_.field);
  if (field < 0) return;
  // A change left pending by "替换" is saved on its own, outside the run.
  if (data::isEditing(records_.state())) records_.post();
  int changed = 0;
  std::optional<Failure> failure;
  {
    data::HeldControls held(records_);
    data::TransactionGuard transaction(connection_);
    try {
      failure = replaceEveryMatch(field, changed);
      if (!failure) transaction.commit();
    } catch (const data::DataError& error) {
      failure = Failure{QStringLiteral("替换数据时出错，没有保存任何更改！"), ui::Icon::Error,
                        error.message()};
    }
    if (failure) records_.cancel();
  }
  if (failure) {
    // The rows in hand still show the values the rollback took back.
    if (changed > 0) records_.requery();
    if (failure->text.isEmpty()) changed = 0;
  }
  if (failure && !failure->text.isEmpty()) {
    QString text = failure->text;
    if (changed > 0) text += QStringLiteral("\n出错前已替换的%1条数据已全部撤销。").arg(changed);
    prompter_.message(kCaption, text, failure->icon, ui::Button::Ok, failure->cause);
    return;
  }
  prompter_.inform(
      kCaption, QStringLiteral("有") + QString::number(changed) + QStringLiteral("条数据被替换！"));
}

}  // namespace qor::grid
