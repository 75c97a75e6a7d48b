/*
 * Holds the default SQL pieces that the engine dialects share; subclasses override the virtual
 * members where their engine differs and supply identifier quoting and the auto-number key type.
 * columnType maps a script type word: an int identity primary key becomes the engine's auto-number
 * type, and other words are looked up, lower-cased and without their size, in typeRenames. That
 * table is empty here, so every word passes through unchanged unless a subclass supplies renames.
 */
#include "platform/data/Dialect.h"

#include <QDateTime>
#include <QRegularExpression>

namespace qor::data {

namespace {

bool isIdentityPrimaryKey(const QString& typeWord) {
  // Matches the whole text, in any case, such as "int IDENTITY(1,1) PRIMARY KEY" or "integer
  // identity", with the seed pair and the key words optional; "bigint identity" does not match.
  static const QRegularExpression pattern(
      QStringLiteral(
          R"(^\s*int(eger)?\s+identity\s*(\(\s*\d+\s*,\s*\d+\s*\))?\s*(primary\s+key)?\s*$)"),
      QRegularExpression::CaseInsensitiveOption);
  return pattern.match(typeWord).hasMatch();
}

}  // namespace

Dialect::~Dialect() = default;

// This member is not virtual, so each dialect changes quoting through quoteIdentifier alone.
QString Dialect::quote(const QString& identifier) const { return quoteIdentifier(identifier); }

QString Dialect::booleanLiteral(bool value) const {
  return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString Dialect::flagIsSet(const QString& quotedColumn) const {
  // Built from booleanLiteral, so a dialect that overrides that literal changes this condition
  // too; by default it gives the quoted column followed by "=1".
  return quotedColumn + QStringLiteral("=") + booleanLiteral(true);
}

QString Dialect::dateLiteral(const QDate& date) const {
  return QStringLiteral("'") + date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("'");
}

QString Dialect::dateTimeLiteral(const QDateTime& dateTime) const {
  return QStringLiteral("'") + dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
         QStringLiteral("'");
}

QString Dialect::sameMoment(const QString& quotedColumn, const QString& placeholder,
                            FieldKind) const {
  return quotedColumn + QStringLiteral(" = ") + placeholder;
}

QString Dialect::columnType(const QString& serverTypeWord) const {
  if (isIdentityPrimaryKey(serverTypeWord)) return identityPrimaryKeyType();
  const qsizetype paren = serverTypeWord.indexOf(QLatin1Char('('));
  // "varchar(20)" splits into the word "varchar" and the size "(20)"; a rename containing "%1"
  // takes "(20)", and one without it drops the size.
  const QString word =
      (paren < 0 ? serverTypeWord : serverTypeWord.left(paren)).simplified().toLower();
  const QString size = paren < 0 ? QString() : serverTypeWord.mid(paren).trimmed();
  const auto found = typeRenames().constFind(word);
  // A word with no rename comes back as the original text, size and letter case included.
  if (found == typeRenames().cend()) return serverTypeWord;
  return found->contains(QStringLiteral("%1")) ? found->arg(size) : *found;
}

// The table name arrives already quoted and the column definition is inserted as given.
QString Dialect::addColumn(const QString& quotedTable, const QString& columnDefinition) const {
  return QStringLiteral("ALTER TABLE ") + quotedTable + QStringLiteral(" ADD COLUMN ") +
         columnDefinition;
}

QString Dialect::renameColumn(const QString& table, const QString& column,
                              const QString& newName) const {
  // Unlike addColumn, this quotes all three names itself.
  return QStringLiteral("ALTER TABLE ") + quote(table) + QStringLiteral(" RENAME COLUMN ") +
         quote(column) + QStringLiteral(" TO ") + quote(newName);
}

QString Dialect::dropColumn(const QString& table, const QString& column) const {
  return QStringLiteral("ALTER TABLE ") + quote(table) + QStringLiteral(" DROP COLUMN ") +
         quote(column);
}

QString Dialect::limitQuery(const QString& selectWithoutSelectWord, int rows) const {
  // The row count goes into a trailing limit clause, and "select " is put back in front of the
  // given text.
  return QStringLiteral("select ") + selectWithoutSelectWord + QStringLiteral(" limit ") +
         QString::number(rows);
}

// SQL Server has these functions and SQLite connections are given them on opening.
QString Dialect::yearOf(const QString& expr) const {
  return QStringLiteral("year(") + expr + QStringLiteral(")");
}
QString Dialect::monthOf(const QString& expr) const {
  return QStringLiteral("month(") + expr + QStringLiteral(")");
}
QString Dialect::dayOf(const QString& expr) const {
  return QStringLiteral("day(") + expr + QStringLiteral(")");
}
// The current moment is written as getdate().
QString Dialect::now() const { return QStringLiteral("getdate()"); }

QString Dialect::concat(const QString& a, const QString& b) const {
  // Joins the two expressions with the || operator, in parentheses so the result can be embedded
  // safely.
  return QStringLiteral("(") + a + QStringLiteral(" || ") + b + QStringLiteral(")");
}

// The default lock statement is empty.
QString Dialect::lockTableForWriting(const QString&) const { return {}; }

const QHash<QString, QString>& Dialect::typeRenames() const {
  // A function-local static, so the returned reference stays valid for every caller.
  static const QHash<QString, QString> none;
  return none;
}

}  // namespace qor::data
