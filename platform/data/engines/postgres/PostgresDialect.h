#pragma once

#include "platform/data/Dialect.h"

namespace qor::data {

class PostgresDialect : public Dialect {
 public:
  Engine engine() const override { return Engine::PostgreSQL; }
  QString booleanLiteral(bool value) const override;
  QString dateLiteral(const QDate& date) const override;
  QString dateTimeLiteral(const QDateTime& dateTime) const override;
  QString sameMoment(const QString& quotedColumn, const QString& placeholder,
                     FieldKind kind) const override;
  QString yearOf(const QString& expr) const override;
  QString monthOf(const QString& expr) const override;
  QString dayOf(const QString& expr) const override;
  QString now() const override;
  QString lockTableForWriting(const QString& quotedTable) const override;

 protected:
  // Lower-cased: unquoted names in statements fold to lower case, and the system compares
  // names without case, so every name lives in lower case on the server.
  QString quoteIdentifier(const QString& identifier) const override;
  QString identityPrimaryKeyType() const override;
  const QHash<QString, QString>& typeRenames() const override;
};

}  // namespace qor::data
