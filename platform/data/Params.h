#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace qor::data {

// Named statement parameters: the name without its colon (":HostTitle" -> "HostTitle") and
// the value, in any order.
using Params = QList<QPair<QString, QVariant>>;

}  // namespace qor::data
