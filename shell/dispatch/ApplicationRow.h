#pragma once

#include <QString>
#include <optional>

namespace qor::data {
class Connection;
}

namespace qor::shell {

// One application row of usys_system as the dispatch reads it. Columns an older library
// lacks (DDLSQL, DDLHint, QueryField, DeptidName ...) read as empty.
struct ApplicationRow {
  int id = 0;
  QString title;
  QString flag;
  QString mainTable;  // FirstTable
  QString fieldList;  // FirstFieldlist
  int pageCount = 0;
  QString pageCaption;
  QString pageField;
  QString recordHints;
  QString groupHints;
  QString postStatement;  // DDLSQL
  QString postMessage;    // DDLHint
  QString queryFields;    // QueryField
  QString deptField;      // DeptidName
  QString filter;         // sFilter
  QString groupText;
  bool groupShowsCounts = false;  // GroupRecn
  bool groupCoding = false;
  QString exeFileName;
};

// The first row (by id) titled so, of that Flag when one is given. Errors reach the
// caller.
std::optional<ApplicationRow> findApplication(data::Connection& connection, const QString& title,
                                              const std::optional<QString>& flag = std::nullopt);

// The row of (title, preferred flag), or else of (title, fallback flag).
std::optional<ApplicationRow> findApplication(data::Connection& connection, const QString& title,
                                              const QString& preferredFlag,
                                              const QString& fallbackFlag);

}  // namespace qor::shell
