/*
 * Loads a form's layout text from a definition file or from the application's usys_system row,
 * replaces its first line with the form's section header and parses it into an IniFile. save
 * writes a text back to both stored columns. The constructor computes section_ before ini_ is
 * built from it, so section_ must stay declared ahead of ini_.
 */
#include "forms/FormLayout.h"

#include <QFile>

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Dialect.h"
#include "platform/text/Encoding.h"

namespace qor::forms {
namespace {

// The text with its first line, whatever it holds, replaced by the section header.
QString underSection(const QString& text, const QString& section) {
  const QString header = QLatin1Char('[') + section + QLatin1Char(']');
  const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
  // Blank text yields the header alone. Example: section "Orders-3" and text "[Old]\r\nA=1" have
  // the newline at 5, and mid(5) is "\nA=1", giving "[Orders-3]\r\nA=1". A "\r" that ended the old
  // first line is dropped with that line.
  if (text.trimmed().isEmpty()) return header + QLatin1String("\r\n");
  // Text without any newline is all first line, so only the header is kept.
  return lineEnd < 0 ? header + QLatin1String("\r\n")
                     : header + QLatin1Char('\r') + text.mid(lineEnd);
}

// Names are quoted by the connection's dialect and the id is bound as a parameter; toString turns
// a null value into an empty string.
QString storedColumn(data::Connection& connection, int appId, const QString& column) {
  const data::Dialect& dialect = connection.dialect();
  return connection
      .scalar(QStringLiteral("select %1 from %2 where %3=:id")
                  .arg(dialect.quote(column), dialect.quote(QStringLiteral("usys_system")),
                       dialect.quote(QStringLiteral("id"))),
              {{QStringLiteral("id"), appId}})
      .toString();
}

QString storedLayout(data::Connection& connection, int appId) {
  // FormData1 is read only when FormData is blank or whitespace.
  const QString first = storedColumn(connection, appId, QStringLiteral("FormData"));
  return first.trimmed().isEmpty() ? storedColumn(connection, appId, QStringLiteral("FormData1"))
                                   : first;
}

QString fileText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw data::DataError(
        QStringLiteral("窗体定义文件") + path + QStringLiteral("不能读取：") + file.errorString(),
        data::DataErrorKind::CannotOpen);
  // The bytes go through text::decodeUtf8OrGb18030; a file that cannot be opened throws DataError
  // of kind CannotOpen.
  return text::decodeUtf8OrGb18030(file.readAll());
}

}  // namespace

// Example: table "Orders" and appId 3 give "Orders-3".
QString layoutSection(const QString& table, int appId) {
  return table + QLatin1Char('-') + QString::number(appId);
}

FormLayout::FormLayout(const QString& text, int appId, const QString& table)
    : section_(layoutSection(table, appId)),
      ini_(settings::IniFile::fromText(underSection(text, section_))) {}

FormLayout FormLayout::load(data::Connection& connection, int appId, const QString& table,
                            const QString& definitionFile) {
  const QString text =
      definitionFile.isEmpty() ? storedLayout(connection, appId) : fileText(definitionFile);
  return FormLayout(text, appId, table);
}

void FormLayout::save(data::Connection& connection, int appId, const QString& text) {
  const data::Dialect& dialect = connection.dialect();
  // One update binds the same :text to both columns, so they remain identical copies.
  connection.exec(
      QStringLiteral("update %1 set %2=:text, %3=:text where %4=:id")
          .arg(dialect.quote(QStringLiteral("usys_system")),
               dialect.quote(QStringLiteral("FormData")),
               dialect.quote(QStringLiteral("FormData1")), dialect.quote(QStringLiteral("id"))),
      {{QStringLiteral("text"), text}, {QStringLiteral("id"), appId}});
}

}  // namespace qor::forms
