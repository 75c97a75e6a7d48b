#pragma once

#include <QList>
#include <QString>

#include "platform/data/Params.h"

namespace qor::core {
struct UserState;
}
namespace qor::data {
class Connection;
}

namespace qor::definition {

struct TemplateRegistry;

// An application templates can be registered for: a data form or a grid application.
struct TemplateApplication {
  QString title;
  QString table;  // its FirstTable, the table a new template is registered with
};

// The applications of the template tree, in the library's order: every data form and grid
// application for a system user (level 0), only the user's own (Owner) for anyone else.
// Errors reach the caller.
QList<TemplateApplication> templateApplications(data::Connection& connection,
                                                const core::UserState& user);

// The statement over a registry's templates: all of them for a system user, those of the
// user's own applications for anyone else.
struct TemplateListStatement {
  QString sql;
  data::Params params;
};
TemplateListStatement templateListStatement(const TemplateRegistry& registry,
                                            const core::UserState& user);

}  // namespace qor::definition
