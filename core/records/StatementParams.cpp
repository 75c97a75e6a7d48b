#include "core/records/StatementParams.h"

#include <algorithm>
#include <numeric>

#include "core/library/AppContext.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"

namespace qor::core {

void GetParamNames(const QString& statement, QStringList& names) {
  for (int colon = statement.indexOf(u':'); colon >= 0; colon = statement.indexOf(u':', colon + 1)) {
    const int start = colon + 1;
    int end = statement.indexOf(u',', start);
    if (end < 0) end = statement.indexOf(QStringLiteral("where"), start);
    if (end < 0) end = statement.size();
    names.append(statement.mid(start, end - start).trimmed());
  }
}

bool ExecWithParams(const AppContext& context, const QString& statement, const QStringList& names,
                    const QStringList& values) {
  // The engines' drivers take only ASCII letters, digits and "_" in parameter names, while a
  // post statement names its parameters after the application's (often Chinese) fields: each
  // is bound under a numbered stand-in, longer names first so that ":数量" is not taken for
  // the start of ":数量2".
  const int count = int(qMin(names.size(), values.size()));
  QList<int> order(count);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return names[a].size() > names[b].size(); });
  QString sql = statement;
  data::Params params;
  for (const int i : order) {
    const QString standIn = QStringLiteral("HostParam%1").arg(i);
    sql.replace(u':' + names[i], u':' + standIn);
    params.append({standIn, values[i]});
  }
  try {
    context.connection->exec(sql, params);
    return true;
  } catch (const data::DataError&) {
    return false;
  }
}

}  // namespace qor::core
