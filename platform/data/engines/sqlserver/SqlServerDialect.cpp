#include "platform/data/engines/sqlserver/SqlServerDialect.h"

#include <QDateTime>

namespace qor::data {

// The unseparated and the 'T' forms are read the same under every server language setting.
QString SqlServerDialect::dateLiteral(const QDate& date) const {
  return QStringLiteral("'") + date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("'");
}

QString SqlServerDialect::dateTimeLiteral(const QDateTime& dateTime) const {
  return QStringLiteral("'") + dateTime.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
         QStringLiteral("'");
}

// SQL Server's ALTER TABLE takes no COLUMN word.
QString SqlServerDialect::addColumn(const QString& quotedTable,
                                    const QString& columnDefinition) const {
  return QStringLiteral("ALTER TABLE ") + quotedTable + QStringLiteral(" ADD ") + columnDefinition;
}

// SQL Server renames through sp_rename, which takes the names as text.
QString SqlServerDialect::renameColumn(const QString& table, const QString& column,
                                       const QString& newName) const {
  const auto text = [](QString name) {
    return QStringLiteral("N'") + name.replace(QLatin1Char('\''), QStringLiteral("''")) +
           QStringLiteral("'");
  };
  return QStringLiteral("EXEC sp_rename ") + text(quote(table) + QLatin1Char('.') + quote(column)) +
         QStringLiteral(", ") + text(newName) + QStringLiteral(", N'COLUMN'");
}

QString SqlServerDialect::limitQuery(const QString& selectWithoutSelectWord, int rows) const {
  return QStringLiteral("select TOP ") + QString::number(rows) + QStringLiteral(" ") +
         selectWithoutSelectWord;
}

QString SqlServerDialect::concat(const QString& a, const QString& b) const {
  return QStringLiteral("(") + a + QStringLiteral(" + ") + b + QStringLiteral(")");
}

// An exclusive table lock held to the end of the transaction.
QString SqlServerDialect::lockTableForWriting(const QString& quotedTable) const {
  return QStringLiteral("select count(*) from ") + quotedTable +
         QStringLiteral(" with (tablockx, holdlock)");
}

QString SqlServerDialect::quoteIdentifier(const QString& identifier) const {
  return QLatin1Char('[') + QString(identifier).replace(QLatin1Char(']'), QStringLiteral("]]")) +
         QLatin1Char(']');
}

QString SqlServerDialect::identityPrimaryKeyType() const {
  return QStringLiteral("int IDENTITY(1,1) PRIMARY KEY");
}

// "timestamp" is a row version on SQL Server, not a date.
const QHash<QString, QString>& SqlServerDialect::typeRenames() const {
  static const QHash<QString, QString> renames = {
      {QStringLiteral("boolean"), QStringLiteral("bit")},
      {QStringLiteral("bool"), QStringLiteral("bit")},
      {QStringLiteral("timestamp"), QStringLiteral("datetime")},
      {QStringLiteral("blob"), QStringLiteral("image")},
      {QStringLiteral("longbinary"), QStringLiteral("image")},
      {QStringLiteral("bytea"), QStringLiteral("image")},
      {QStringLiteral("memo"), QStringLiteral("ntext")},
      {QStringLiteral("currency"), QStringLiteral("money")},
      {QStringLiteral("double"), QStringLiteral("float")},
  };
  return renames;
}

}  // namespace qor::data
