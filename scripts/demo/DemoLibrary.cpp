#include "DemoLibrary.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include "CollaborationSamples.h"
#include "EquipmentRegister.h"
#include "core/library/LibraryTitle.h"
#include "core/library/ProgramSettings.h"
#include "core/library/TemporaryLibraryFile.h"
#include "core/schema/SystemTableCreator.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"
#include "platform/data/Dialect.h"
#include "platform/data/Params.h"
#include "platform/data/TransactionGuard.h"
#include "platform/settings/LoginSettings.h"

namespace qor::demo {

namespace {

const QString kTable = QStringLiteral("设备管理");
const QString kCardTitle = QStringLiteral("设备卡片");
const QString kModelTable = QStringLiteral("设备型号");
// What a new item of the card starts as.
const QString kNewItemState = QStringLiteral("在用");
const QString kAdmin = QStringLiteral("admin");
// The register is dated as shipped, so every build makes the same library.
const QDate kCreated(2024, 1, 2);

void createRegisterTable(data::Connection& connection) {
  const data::Dialect& dialect = connection.dialect();
  QStringList columns;
  for (const Column& column : equipmentColumns())
    columns << dialect.quote(QString::fromUtf8(column.name)) + QLatin1Char(' ') +
                   dialect.columnType(QString::fromUtf8(column.type)) + QStringLiteral(" NULL");
  columns.first().replace(QStringLiteral(" NULL"), QStringLiteral(" NOT NULL PRIMARY KEY"));
  connection.exec(QStringLiteral("create table ") + dialect.quote(kTable) + QStringLiteral(" (") +
                  columns.join(QStringLiteral(", ")) + QLatin1Char(')'));
}

QVariant dateOrNull(const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(); }

void insertRows(data::Connection& connection, const QList<Equipment>& items) {
  const data::Dialect& dialect = connection.dialect();
  QStringList names;
  QStringList placeholders;
  for (qsizetype i = 0; i < equipmentColumns().size(); ++i) {
    names << dialect.quote(QString::fromUtf8(equipmentColumns()[i].name));
    placeholders << QStringLiteral(":p%1").arg(i);
  }
  const QString insert = QStringLiteral("insert into ") + dialect.quote(kTable) +
                         QStringLiteral(" (") + names.join(QLatin1Char(',')) +
                         QStringLiteral(") values (") + placeholders.join(QLatin1Char(',')) +
                         QLatin1Char(')');
  for (const Equipment& item : items) {
    const QVariantList values = {item.code,
                                 item.name,
                                 item.model,
                                 item.brand,
                                 item.category,
                                 item.department,
                                 item.state,
                                 item.place,
                                 item.user,
                                 item.bought,
                                 item.price,
                                 item.supplier,
                                 dateOrNull(item.warrantyUntil),
                                 item.remark,
                                 item.cardNumber,
                                 QVariant()};
    data::Params params;
    for (qsizetype i = 0; i < values.size(); ++i)
      params.append({QStringLiteral("p%1").arg(i), values[i]});
    connection.exec(insert, params);
  }
}

// The models the equipment card's pick list chooses from, with what they fill in.
void createModelTable(data::Connection& connection) {
  const data::Dialect& dialect = connection.dialect();
  const QStringList columns = {QStringLiteral("规格型号"), QStringLiteral("设备名称"),
                               QStringLiteral("品牌"), QStringLiteral("分类")};
  QStringList definitions;
  for (const QString& column : columns)
    definitions << dialect.quote(column) + QLatin1Char(' ') +
                       dialect.columnType(QStringLiteral("varchar(40)"));
  connection.exec(QStringLiteral("create table ") + dialect.quote(kModelTable) +
                  QStringLiteral(" (") + definitions.join(QStringLiteral(", ")) + QLatin1Char(')'));
  QStringList names;
  for (const QString& column : columns) names << dialect.quote(column);
  const QString insert = QStringLiteral("insert into ") + dialect.quote(kModelTable) +
                         QStringLiteral(" (") + names.join(QLatin1Char(',')) +
                         QStringLiteral(") values (:model,:name,:brand,:category)");
  for (const EquipmentModel& model : equipmentModels())
    connection.exec(insert, {{"model", model.model},
                             {"name", model.name},
                             {"brand", model.brand},
                             {"category", model.category}});
}

// A directory at the top of the tree holding the grid application over the register and
// the data form of its items, the equipment card.
void addApplicationNodes(data::Connection& connection) {
  connection.exec(
      QStringLiteral("insert into usys_system(parent,child,AppTitle,Flag,OrderID,dispID,Owner,"
                     "CreatePerson,CreateDate,ShareFlag) values "
                     "(:parent,:child,:title,:flag,0,:disp,:owner,:owner,:created,:shared)"),
      {{"parent", "0"},
       {"child", "1"},
       {"title", "设备资产"},
       {"flag", ""},
       {"disp", 0},
       {"owner", kAdmin},
       {"created", kCreated},
       {"shared", true}});
  connection.exec(
      QStringLiteral("insert into usys_system(parent,child,AppTitle,FirstTable,FirstFieldlist,"
                     "Flag,OrderID,dispID,UserName,Owner,CreatePerson,CreateDate,Description,"
                     "ShareFlag,ShortCut,CountFlag,ExtTable,GroupRecn,GroupCoding) values "
                     "(:parent,:child,:title,:table,:fields,:flag,0,:disp,:owner,:owner,:owner,"
                     ":created,:description,:shared,:shortcut,:no,:no,:no,:no)"),
      {{"parent", "1"},
       {"child", "2"},
       {"title", kTable},
       {"table", kTable},
       {"fields", ""},
       {"flag", "1"},
       {"disp", 1},
       {"owner", kAdmin},
       {"created", kCreated},
       {"description", "办公设备的登记、分配与使用情况"},
       {"shared", true},
       {"shortcut", true},
       {"no", false}});
  connection.exec(
      QStringLiteral("insert into usys_system(parent,child,AppTitle,FirstTable,FirstFieldlist,"
                     "Flag,OrderID,dispID,UserName,Owner,CreatePerson,CreateDate,Description,"
                     "ShareFlag,PageCount,PageField,PageCaption) values "
                     "(:parent,:child,:title,:table,:fields,:flag,1,:disp,:owner,:owner,:owner,"
                     ":created,:description,:shared,2,:pageField,:pageCaption)"),
      {{"parent", "1"},
       {"child", "3"},
       {"title", kCardTitle},
       {"table", kTable},
       // The card number comes first; the purchase starts the second page.
       {"fields",
        "卡片编号,设备编号,设备名称,规格型号,品牌,分类,部门,使用状况,存放地点,使用人,"
        "购置日期,单价,供应商,保修期至,备注,照片"},
       {"flag", "0"},
       {"disp", 2},
       {"owner", kAdmin},
       {"created", kCreated},
       {"description", "逐台查看和登记设备：照片、型号选择与自动卡片编号"},
       {"shared", true},
       {"pageField", "购置日期"},
       {"pageCaption", "基本信息\r\n购置与照片"}});
}

// Captions of every column for both applications; value lists and statistics for the
// classifying ones, a sum footer and a statistic (summed per group or per month bought) for
// the price. The card numbers its items by category, starts them in use and picks the model
// from the model table, which fills in name, brand and category.
void addDictionary(data::Connection& connection) {
  const QHash<QString, QStringList> valueLists = {{"分类", equipmentCategories()},
                                                  {"部门", equipmentDepartments()},
                                                  {"使用状况", equipmentStates()}};
  for (const QString& title : {kTable, kCardTitle}) {
    const bool card = title == kCardTitle;
    for (const Column& column : equipmentColumns()) {
      const QString name = QString::fromUtf8(column.name);
      const bool listed = valueLists.contains(name);
      const bool picked = card && name == QStringLiteral("规格型号");
      QVariant source;
      if (listed) source = 1;
      if (picked) source = 0;
      connection.exec(
          QStringLiteral("insert into usys_dict(EField,Type,Cfield,TableName,IsDefine,Range,"
                         "CountFlag,fvtSum,AutoAdd,FromTable,FromFieldName,choosegrid,"
                         "DefaultValue) values "
                         "(:field,:type,:caption,:title,:source,:range,:count,:sum,:auto,"
                         ":fromTable,:fromField,:pickList,:default)"),
          {{"field", name},
           {"type", QString::fromUtf8(column.dictType)},
           {"caption", QString::fromUtf8(column.caption)},
           {"title", title},
           {"source", source},
           {"range", listed ? QVariant(valueLists[name].join(QStringLiteral("\r\n"))) : QVariant()},
           {"count", listed || name == QStringLiteral("单价")},
           {"sum", name == QStringLiteral("单价")},
           {"auto", card && name == QStringLiteral("卡片编号")},
           {"fromTable", picked ? QVariant(kModelTable) : QVariant()},
           {"fromField", picked ? QVariant(name) : QVariant()},
           {"pickList", picked},
           {"default",
            card && name == QStringLiteral("使用状况") ? QVariant(kNewItemState) : QVariant()}});
    }
  }
}

// The library file is made new; an existing file is refused.
void buildLibrary(const QString& path, const QString& password, const QList<Equipment>& items) {
  data::Connection connection;
  connection.create(data::ConnectionString::libraryFile(path, password));
  buildDemoLibrary(connection, items);
  connection.close();
}

}  // namespace

// The register, its application and its dictionary go in one transaction after the
// metadata tables and the title, which are each written in one of their own.
void buildDemoLibrary(data::Connection& connection, const QList<Equipment>& items) {
  core::createSystemTables(connection);
  core::writeLibraryTitle(connection, kRegisterTitle);
  data::TransactionGuard transaction(connection);
  createRegisterTable(connection);
  insertRows(connection, items);
  createModelTable(connection);
  addApplicationNodes(connection);
  addDictionary(connection);
  addCollaborationSamples(connection, QDate::currentDate());
  transaction.commit();
}

void createDemoLibrary(const QString& path, const QString& password, int rows) {
  createDemoLibrary(path, password, generateEquipment(rows, 2019));
}

void createDemoLibrary(const QString& path, const QString& password,
                       const QList<Equipment>& items) {
  if (QFileInfo::exists(path))
    throw data::DataError(
        QStringLiteral("资源库文件“%1”已经存在").arg(QDir::toNativeSeparators(path)),
        data::DataErrorKind::BadInput);
  core::TemporaryLibraryFile file(path);
  buildLibrary(file.path(), password, items);
  file.moveIntoPlace();
}

void writeDemoSettings(settings::IniFile& ini) {
  core::writeProgramTitle(ini, kRegisterTitle);
  settings::writeLoginUserName(ini, kAdmin);
}

}  // namespace qor::demo
