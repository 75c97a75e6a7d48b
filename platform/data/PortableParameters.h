#pragma once

#include <QString>

#include "platform/data/Params.h"

namespace qor::data {

struct PortableStatement {
  QString sql;
  Params params;
};

// Statements name their parameters after the library's fields, often in Chinese
// (":数量"), but Qt's drivers accept only ASCII letters, digits and "_" in a name. This
// renames every ":name" outside quotes and brackets that has a value in params to an
// ASCII stand-in and gives the values under the stand-ins; "::" (a PostgreSQL cast) and
// names without a value are left as they are. Numbered stand-ins are libpq's "$1", "$2", ...
// (the values then come in that order).
enum class ParameterStyle { Named, Numbered };
PortableStatement withPortableParameterNames(const QString& sql, const Params& params,
                                             ParameterStyle style = ParameterStyle::Named);

}  // namespace qor::data
