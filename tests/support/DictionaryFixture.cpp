#include "support/DictionaryFixture.h"

#include <QStringList>

#include "core/library/AppContext.h"
#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "support/LibraryFixture.h"

namespace qor::test {
namespace {

QString placeholders(int count) {
  QStringList names;
  for (int i = 0; i < count; ++i) names.append(QStringLiteral(":v%1").arg(i));
  return names.join(u',');
}

}  // namespace

DictionaryFixture::DictionaryFixture(LibraryFixture& library) : library_(library) {}

core::AppContext& DictionaryFixture::context() { return library_.context(); }

data::Connection& DictionaryFixture::connection() { return library_.connection(); }

void DictionaryFixture::createTable(const QString& table, const Columns& columns,
                                    const QList<QVariantList>& rows) {
  const data::Dialect& dialect = connection().dialect();
  QStringList definitions;
  for (const auto& [name, type] : columns)
    definitions.append(dialect.quote(name) + u' ' + dialect.columnType(type));
  connection().exec(QStringLiteral("create table ") + dialect.quote(table) + u'(' +
                    definitions.join(u',') + u')');
  insertRows(table, rows);
}

void DictionaryFixture::insertRows(const QString& table, const QList<QVariantList>& rows) {
  const data::Dialect& dialect = connection().dialect();
  const QStringList columns = connection().columns(table);
  for (const QVariantList& row : rows) {
    QStringList names;
    data::Params params;
    for (int i = 0; i < row.size(); ++i) {
      names.append(dialect.quote(columns[i]));
      params.append({QStringLiteral("v%1").arg(i), row[i]});
    }
    connection().exec(QStringLiteral("insert into ") + dialect.quote(table) + u'(' +
                          names.join(u',') + QStringLiteral(") values (") +
                          placeholders(row.size()) + u')',
                      params);
  }
}

void DictionaryFixture::insertRow(const QString& table, const QVariantMap& columns) {
  const data::Dialect& dialect = connection().dialect();
  QStringList names;
  data::Params params;
  for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
    names.append(dialect.quote(it.key()));
    params.append({QStringLiteral("v%1").arg(params.size()), it.value()});
  }
  connection().exec(QStringLiteral("insert into ") + dialect.quote(table) + u'(' +
                        names.join(u',') + QStringLiteral(") values (") +
                        placeholders(names.size()) + u')',
                    params);
}

int DictionaryFixture::addApplication(const QString& title, const QString& table,
                                      const QVariantMap& columns) {
  QVariantMap row{{"AppTitle", title}, {"FirstTable", table}, {"Flag", "1"}, {"parent", "0"}};
  row.insert(columns);
  insertRow(QStringLiteral("usys_system"), row);
  return applicationId(title);
}

int DictionaryFixture::applicationId(const QString& title) {
  const data::Dialect& dialect = connection().dialect();
  return connection()
      .scalar(
          QStringLiteral("select max(%1) from %2 where %3=:title")
              .arg(dialect.quote("id"), dialect.quote("usys_system"), dialect.quote("AppTitle")),
          {{QStringLiteral("title"), title}})
      .toInt();
}

void DictionaryFixture::addField(const QString& appTitle, const QString& field,
                                 const QVariantMap& columns) {
  addDictionaryRow(appTitle, field, columns);
}

void DictionaryFixture::addPublicField(const QString& field, const QVariantMap& columns) {
  addDictionaryRow(QVariant(), field, columns);
}

void DictionaryFixture::addDictionaryRow(const QVariant& title, const QString& field,
                                         const QVariantMap& columns) {
  QVariantMap row{{"TableName", title}, {"EField", field}};
  row.insert(columns);
  insertRow(QStringLiteral("usys_dict"), row);
}

void DictionaryFixture::logIn(const QString& user, int level, const QString& group) {
  context().user.userName = user;
  context().user.level = level;
  context().user.group = group;
  context().state.libraryOpen = true;
}

void DictionaryFixture::openApplication(const QString& title) {
  const data::Dialect& dialect = connection().dialect();
  context().app = {};
  context().app.title = title;
  context().app.mainTable =
      connection()
          .scalar(QStringLiteral("select %1 from %2 where %3=:title")
                      .arg(dialect.quote("FirstTable"), dialect.quote("usys_system"),
                           dialect.quote("AppTitle")),
                  {{QStringLiteral("title"), title}})
          .toString();
}

void DictionaryFixture::enterApplication(const QString& title, const QString& user, int level,
                                         const QString& group) {
  logIn(user, level, group);
  openApplication(title);
  context().app.number = applicationId(title);
}

void DictionaryTest::SetUp() {
  LibraryTest::SetUp();
  if (IsSkipped()) return;
  dict = std::make_unique<DictionaryFixture>(*library);
}

data::Connection& DictionaryTest::db() { return library->connection(); }

ScriptedPrompter& DictionaryTest::prompter() { return library->prompter(); }

}  // namespace qor::test
