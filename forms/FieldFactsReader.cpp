/*
 * Gathers one field's dictionary facts into a FieldFacts through a series of core dictionary
 * lookups on the same connection. readable and writable keep their defaults of true for the caller
 * to set.
 */
#include "forms/FieldFactsReader.h"

#include <QRegularExpression>

#include "core/dictionary/CaptionServices.h"
#include "core/dictionary/FieldDescriptionServices.h"
#include "core/dictionary/FieldInputServices.h"

namespace qor::forms {
namespace {

QStringList valueLines(const QString& list) {
  // Any line-break style splits, and empty lines are dropped, so a list of blank lines counts as
  // no list.
  return list.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
}

}  // namespace

FieldFacts readFieldFacts(data::Connection& connection, core::LibraryKind library,
                          const QString& appTitle, const QString& fieldName,
                          const QStringList& tableColumns) {
  FieldFacts facts;
  facts.caption = core::GetFieldCaption(connection, library, appTitle, fieldName);
  const core::FieldInput input = core::GetFieldInputRule(connection, appTitle, fieldName);
  facts.valueList = valueLines(input.choiceList);
  // The public value list is read only when the application lists no values and does not describe
  // the field; IsFieldDescribed runs only when the list is empty.
  if (facts.valueList.isEmpty() && !core::IsFieldDescribed(connection, appTitle, fieldName))
    facts.valueList = valueLines(core::GetPublicValueList(connection, fieldName));
  facts.radio = input.rule.radio;
  facts.chooseInput = input.rule.chooseInput;
  facts.hasRange = input.rule.hasRange();
  facts.minValue = input.rule.minValue;
  facts.maxValue = input.rule.maxValue;
  facts.readOnly = input.readOnly;
  facts.documentField = core::IsDocFileField(connection, appTitle, fieldName);
  // The match ignores case, so a column "PhotoKZM" counts for field "Photo".
  facts.hasCompanionColumn =
      tableColumns.contains(fieldName + QStringLiteral("kzm"), Qt::CaseInsensitive);
  return facts;
}

}  // namespace qor::forms
