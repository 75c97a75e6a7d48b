#include "core/records/StatementParams.h"

#include "core/sql/ExpectedErrors.h"
#include "platform/data/Connection.h"

namespace qor::core {

void GetParamNames(const QString& statement, QStringList& names) {
  for (int colon = statement.indexOf(u':'); colon >= 0;
       colon = statement.indexOf(u':', colon + 1)) {
    const int start = colon + 1;
    int end = statement.indexOf(u',', start);
    if (end < 0) end = statement.indexOf(QStringLiteral("where"), start);
    if (end < 0) end = statement.size();
    names.append(statement.mid(start, end - start).trimmed());
  }
}

bool ExecWithParams(data::Connection& connection, const QString& statement,
                    const QStringList& names, const QStringList& values, QString* refusal) {
  const int count = int(qMin(names.size(), values.size()));
  data::Params params;
  for (int i = 0; i < count; ++i) params.append({names[i], values[i]});
  try {
    connection.exec(statement, params);
    return true;
  } catch (const data::DataError& error) {
    if (!core::refusedStatement(error)) throw;
    if (refusal) *refusal = error.message();
    return false;
  }
}

}  // namespace qor::core
