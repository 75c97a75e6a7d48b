#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

#include "support/LibraryFixture.h"

namespace qor::core {
struct AppContext;
}
namespace qor::data {
class Connection;
}

namespace qor::test {

// The content of a fresh library for tests of dictionary-driven behaviour, in a few lines:
//   DictionaryFixture dict(*library);
//   dict.createTable("设备", {{"编号", "varchar(10)"}, {"部门", "varchar(20)"}}, {{"0001",
//   "财务科"}}); dict.addApplication("设备管理", "设备"); dict.addField("设备管理", "编号",
//   {{"Cfield", "设备编号"}, {"isUnique", true}}); dict.logIn("张三", 3, "财务科");
//   dict.openApplication("设备管理");
// Column names of the maps are those of usys_system and usys_dict; values are bound.
class DictionaryFixture {
 public:
  explicit DictionaryFixture(LibraryFixture& library);

  core::AppContext& context();
  data::Connection& connection();

  // (column name, type as the creation script writes it: "varchar(10)", "integer", "float",
  // "DateTime", "bit", "text"); rows give the values in column order.
  using Columns = QList<QPair<QString, QString>>;
  void createTable(const QString& table, const Columns& columns,
                   const QList<QVariantList>& rows = {});
  void insertRows(const QString& table, const QList<QVariantList>& rows);

  // A usys_system row (a grid application unless columns say otherwise); returns its id.
  int addApplication(const QString& title, const QString& table, const QVariantMap& columns = {});
  // A usys_dict row of the application; addPublicField leaves TableName NULL.
  void addField(const QString& appTitle, const QString& field, const QVariantMap& columns = {});
  void addPublicField(const QString& field, const QVariantMap& columns = {});
  // Any other row of a metadata table.
  void insertRow(const QString& table, const QVariantMap& columns);

  // The current-user and current-application parts of the context.
  void logIn(const QString& user, int level, const QString& group);
  void openApplication(const QString& title);
  // Both, with the application's number (its usys_system id) in the context.
  void enterApplication(const QString& title, const QString& user, int level, const QString& group);

 private:
  int applicationId(const QString& title);
  void addDictionaryRow(const QVariant& title, const QString& field, const QVariantMap& columns);

  LibraryFixture& library_;
};

// A fresh library on each engine (TEST_P with kLibraryKinds) with its dictionary fixture.
class DictionaryTest : public LibraryTest {
 protected:
  void SetUp() override;
  data::Connection& db();
  ScriptedPrompter& prompter();

  std::unique_ptr<DictionaryFixture> dict;
};

}  // namespace qor::test
