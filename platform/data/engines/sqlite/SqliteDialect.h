#pragma once

#include "platform/data/Dialect.h"

namespace qor::data {

// SQLite keeps the declared type words (column kinds are read back from them); only the
// auto-number key needs its own form, since "int IDENTITY" would stay NULL there.
class SqliteDialect : public Dialect {
 public:
  Engine engine() const override { return Engine::SQLite; }
  // Libraries converted from Jet files hold -1 for true.
  QString flagIsSet(const QString& quotedColumn) const override;
  QString sameMoment(const QString& quotedColumn, const QString& placeholder,
                     FieldKind kind) const override;

 protected:
  QString quoteIdentifier(const QString& identifier) const override;
  QString identityPrimaryKeyType() const override;
};

}  // namespace qor::data
