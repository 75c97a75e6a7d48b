#pragma once

#include <QString>
#include <QStringList>

namespace qor::grid {

// The record filter of a node of the group tree: the values of the node and its parents,
// from the first level down, each as "[field]='value'" (an empty value as
// "([field] = null or [field]='')"), joined by " and " within the window's record filter.
// The root (no values) gives the window's record filter.
QString groupNodeFilter(const QStringList& fields, const QStringList& values,
                        const QString& windowFilter);

}  // namespace qor::grid
