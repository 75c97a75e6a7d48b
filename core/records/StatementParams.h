#pragma once

#include <QString>
#include <QStringList>

namespace qor::data {
class Connection;
}

namespace qor::core {

// The parameter names of a statement, appended to names: for every ":" the text after it up
// to the next "," or, when no "," follows, up to the next "where" (the rest when neither
// follows), trimmed. Used on the post statement (DDLSQL) of an application.
void GetParamNames(const QString& statement, QStringList& names);

// Runs the statement with each named parameter set to the value at the same position;
// false when the engine refuses the statement (the users' own text), its words then in
// `refusal` when given. A lost connection or a locked file reaches the caller.
bool ExecWithParams(data::Connection& connection, const QString& statement,
                    const QStringList& names, const QStringList& values,
                    QString* refusal = nullptr);

}  // namespace qor::core
