#pragma once

#include <QList>
#include <QString>

namespace qor::data {
class Connection;
}

namespace qor::definition {

// A look-up table of one of an application's fields, a page of the code-table window.
struct CodeTablePage {
  QString field;  // trimmed EField: the page's caption
  QString table;  // trimmed FromTable
};

// One page per dictionary row of the application that names a look-up table, in row order
// (two fields on one table give two pages). Errors reach the caller.
QList<CodeTablePage> readCodeTablePages(data::Connection& connection, const QString& appTitle);

}  // namespace qor::definition
