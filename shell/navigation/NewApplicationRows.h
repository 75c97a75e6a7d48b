#pragma once

#include <QString>

namespace qor::data {
class Connection;
}
namespace qor::definition {
struct NewAppResult;
}

namespace qor::shell {

// The registry rows of the applications the new-application wizard defines, under the
// parent code, with the next node code and every value bound; each answers the row's id.
// A grid application (Flag "1") keeps its table, field list, share and shortcut flags; a
// data form (Flag "0") also its owner, description, pages and form style and today's date.
int addGridApplication(data::Connection& connection, const definition::NewAppResult& app,
                       const QString& user, const QString& parentCode);
int addDataForm(data::Connection& connection, const definition::NewAppResult& app,
                const QString& user, const QString& parentCode);

}  // namespace qor::shell
