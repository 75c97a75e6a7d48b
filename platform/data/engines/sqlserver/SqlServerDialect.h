#pragma once

#include "platform/data/Dialect.h"

namespace qor::data {

class SqlServerDialect : public Dialect {
 public:
  Engine engine() const override { return Engine::SqlServer; }
  QString dateLiteral(const QDate& date) const override;
  QString dateTimeLiteral(const QDateTime& dateTime) const override;
  QString addColumn(const QString& quotedTable, const QString& columnDefinition) const override;
  QString renameColumn(const QString& table, const QString& column,
                       const QString& newName) const override;
  QString limitQuery(const QString& selectWithoutSelectWord, int rows) const override;
  QString concat(const QString& a, const QString& b) const override;
  QString lockTableForWriting(const QString& quotedTable) const override;

 protected:
  QString quoteIdentifier(const QString& identifier) const override;
  QString identityPrimaryKeyType() const override;
  const QHash<QString, QString>& typeRenames() const override;
};

}  // namespace qor::data
