#pragma once

#include "platform/data/Dialect.h"

namespace qor::data {

// What any ODBC source reads, whatever the database behind it: the SQL-92 identifier quote
// and ODBC's escape clauses for dates and scalar functions, which each driver turns into
// its database's own SQL. One dialect serves every ODBC source (the dialect belongs to the
// engine, not the connection), so the quote is not asked of the driver: the double quote
// is what SQLGetInfo(SQL_IDENTIFIER_QUOTE_CHAR) reports for most of them (SQLite, SQL
// Server, PostgreSQL, Oracle, DB2); MySQL (without ANSI_QUOTES) and Access take backquotes.
// Flags compare with "<>0", as Access sources hold -1 for true; the creation script's
// types are sent as written, as ADO sent them; ODBC has no escape for a row limit, so the
// base form ("limit n") stays.
class OdbcDialect : public Dialect {
 public:
  Engine engine() const override { return Engine::Odbc; }
  QString flagIsSet(const QString& quotedColumn) const override;
  QString dateLiteral(const QDate& date) const override;
  QString dateTimeLiteral(const QDateTime& dateTime) const override;
  QString yearOf(const QString& expr) const override;
  QString monthOf(const QString& expr) const override;
  QString dayOf(const QString& expr) const override;
  QString now() const override;
  QString concat(const QString& a, const QString& b) const override;

 protected:
  QString quoteIdentifier(const QString& identifier) const override;
  QString identityPrimaryKeyType() const override;
};

}  // namespace qor::data
