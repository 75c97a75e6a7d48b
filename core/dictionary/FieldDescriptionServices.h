#pragma once

#include <QString>

namespace qor::data {
class Connection;
}

namespace qor::core {

// Single facts about one field of an application, read from its dictionary row. Database
// errors reach the caller except where noted.

// The trimmed value list (Range) of the field's first row; empty when there is none.
QString GetValueList(data::Connection& connection, const QString& appTitle,
                     const QString& fieldName);

// The trimmed value list of the field's public row (one without an application title);
// empty when there is none.
QString GetPublicValueList(data::Connection& connection, const QString& fieldName);

// The trimmed value lists of all the field's rows, joined by CR LF (the age bands of the
// statistics window).
QString GetValueListLines(data::Connection& connection, const QString& appTitle,
                          const QString& fieldName);

// The look-up table source of a field with value source 0, as stored; empty when none.
struct LookupSource {
  QString fromTable;
  QString fromFieldName;
  QString fromTableSql;
};
LookupSource GetLookupSource(data::Connection& connection, const QString& appTitle,
                             const QString& fieldName);

// The field holds a file name, folder or address; false also when the library has no
// dictionary table.
bool IsDocFileField(data::Connection& connection, const QString& appTitle,
                    const QString& fieldName);

// The field has a dictionary row in the application.
bool IsFieldDescribed(data::Connection& connection, const QString& appTitle,
                      const QString& fieldName);

// The application has at least one dictionary row.
bool AppHasDictionary(data::Connection& connection, const QString& appTitle);

}  // namespace qor::core
