#include "core/dictionary/FieldInputServices.h"

#include "core/dictionary/ChoiceList.h"
#include "core/sql/ExpectedErrors.h"
#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

namespace qor::core {
namespace {

enum Column {
  IsDefine,
  FromTable,
  FromFieldName,
  Range,
  ChooseInput,
  MaxValue,
  MinValue,
  Radio,
  ReadOnly,
  ChooseGrid,
  FromTableSql
};

// Reads the look-up table into the choice list. The table, its fields and the condition are
// the users' own text: a statement the engine refuses leaves the list empty.
void readLookupTable(data::Connection& connection, const QString& table, const QString& fieldSpec,
                     const QString& condition, FieldInput& input) {
  const QString fields = quotedNames(connection, fieldSpec);
  const QString sql = QStringLiteral("Select ") + fields + QStringLiteral(" from ") +
                      quotedName(connection, table) + u'\n' + condition +
                      QStringLiteral("\n order by ") + fields;
  std::unique_ptr<data::Recordset> rows;
  try {
    rows = data::openRecordset(connection, sql);
  } catch (const data::DataError& error) {
    if (!refusedStatement(error)) throw;
    return;
  }
  input.fromLookupTable = true;
  const bool twoFields = rows->fieldCount() > 1;
  QList<LookupRow> lookupRows;
  for (rows->first(); !rows->eof(); rows->next())
    lookupRows.append(
        {rows->value(0).toString(), twoFields ? rows->value(1).toString() : QString()});
  input.choiceList =
      lookupChoiceList(lookupRows, twoFields, codeWidth(rows->field(0)), input.pickGridEntry);
}

}  // namespace

FieldInput GetFieldInputRule(data::Connection& connection, const QString& appTitle,
                             const QString& fieldName) {
  // A dictionary rebuilt by its repair statement lacks some of the columns asked for.
  const auto row = unlessMissing(
      [&] {
        return firstRow(
            connection,
            librarySql(
                connection,
                QStringLiteral(
                    "Select "
                    "{isDefine},{FromTable},{FromFieldName},{Range},{chooseInput},{MaxValue},"
                    "{MinValue},{radio},{readonly},{choosegrid},{FromTableSQL} from {usys_dict}\n"
                    "where {TableName}=:Tablestr and lower({EField})=lower(:HostFieldName)")),
            {{QStringLiteral("Tablestr"), appTitle}, {QStringLiteral("HostFieldName"), fieldName}});
      },
      std::optional<QVariantList>());
  FieldInput input;
  if (!row) return input;
  const QVariantList& v = *row;
  const QString condition = lookupCondition(v[FromTableSql].toString());
  input.pickGridEntry = v[ChooseGrid].toBool();
  if (!v[IsDefine].isNull()) {
    const int source = v[IsDefine].toInt();
    if (source == int(ValueSource::ValueList)) {
      input.choiceList = v[Range].toString().trimmed();
    } else if (source == int(ValueSource::NumericRange)) {
      input.rule.setRange(v[MinValue].toDouble(), v[MaxValue].toDouble());
    } else if (source == int(ValueSource::LookupTable) &&
               !v[FromTable].toString().trimmed().isEmpty()) {
      readLookupTable(connection, v[FromTable].toString().trimmed(),
                      v[FromFieldName].toString().trimmed(), condition, input);
    }
    input.rule.chooseInput = v[ChooseInput].toBool();
    if (source == int(ValueSource::LookupTable) || source == int(ValueSource::ValueList))
      input.rule.radio = v[Radio].toBool();
  }
  input.readOnly = v[ReadOnly].toBool();
  return input;
}

}  // namespace qor::core
