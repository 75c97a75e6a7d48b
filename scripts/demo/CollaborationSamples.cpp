#include "CollaborationSamples.h"

#include <QStringList>

#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"

namespace qor::demo {

namespace {

const QString kAdmin = QStringLiteral("admin");
constexpr int kPrefixBlocks = 100;  // ranges under each three-digit head
constexpr int kRangeSize = 100;     // seven-digit prefixes in a range

struct Network {
  QString name;
  QString serviceNumber;
  QList<int> heads;
};

const QList<Network>& networks() {
  static const QList<Network> list{
      {QStringLiteral("中国移动"),
       QStringLiteral("10086"),
       {134, 135, 136, 137, 138, 139, 150, 151, 152, 157, 158, 159, 182, 183, 184, 187, 188}},
      {QStringLiteral("中国联通"), QStringLiteral("10010"), {130, 131, 132, 155, 156, 185, 186}},
      {QStringLiteral("中国电信"), QStringLiteral("10000"), {133, 153, 180, 181, 189}},
  };
  return list;
}

const QStringList& cities() {
  static const QStringList list{
      QStringLiteral("北京"), QStringLiteral("上海"), QStringLiteral("天津"),
      QStringLiteral("重庆"), QStringLiteral("广州"), QStringLiteral("深圳"),
      QStringLiteral("杭州"), QStringLiteral("南京"), QStringLiteral("武汉"),
      QStringLiteral("成都"), QStringLiteral("西安"), QStringLiteral("沈阳"),
      QStringLiteral("济南"), QStringLiteral("郑州"), QStringLiteral("长沙"),
      QStringLiteral("福州")};
  return list;
}

QString quoted(const data::Connection& connection, const QString& name) {
  return connection.dialect().quote(name);
}

QString columnType(const data::Connection& connection, const QString& serverType) {
  return connection.dialect().columnType(serverType);
}

void addPhonePrefixes(data::Connection& connection) {
  const QString table = quoted(connection, QStringLiteral("手机归属地"));
  connection.exec(QStringLiteral("create table %1 (%2 %6 NOT NULL PRIMARY KEY, %3 %6 NOT NULL, "
                                 "%4 %7 NULL, %5 %8 NULL)")
                      .arg(table, quoted(connection, QStringLiteral("start")),
                           quoted(connection, QStringLiteral("end")),
                           quoted(connection, QStringLiteral("city")),
                           quoted(connection, QStringLiteral("url")),
                           columnType(connection, QStringLiteral("integer")),
                           columnType(connection, QStringLiteral("varchar(20)")),
                           columnType(connection, QStringLiteral("varchar(60)"))));
  const QString insert =
      QStringLiteral("insert into %1 values (:start,:end,:city,:url)").arg(table);
  int city = 0;
  for (const Network& network : networks())
    for (int head : network.heads)
      for (int block = 0; block < kPrefixBlocks; ++block) {
        const int start = head * 10000 + block * kRangeSize;
        connection.exec(insert, {{QStringLiteral("start"), start},
                                 {QStringLiteral("end"), start + kRangeSize - 1},
                                 {QStringLiteral("city"), cities().at(city++ % cities().size())},
                                 {QStringLiteral("url"),
                                  network.serviceNumber + QLatin1Char(' ') + network.name}});
      }
}

void addWeekPlan(data::Connection& connection, const QDate& today) {
  const QString table = quoted(connection, QStringLiteral("一周工作安排"));
  const QString note = columnType(connection, QStringLiteral("varchar(200)"));
  connection.exec(QStringLiteral("create table %1 (%2 %5 NOT NULL PRIMARY KEY, %3 %6 NULL, "
                                 "%4 %6 NULL)")
                      .arg(table, quoted(connection, QStringLiteral("日期")),
                           quoted(connection, QStringLiteral("上午")),
                           quoted(connection, QStringLiteral("下午")),
                           columnType(connection, QStringLiteral("DateTime")), note));
  const QStringList mornings{QStringLiteral("部门例会"), QStringLiteral("设备盘点"),
                             QStringLiteral("采购计划审核"), QStringLiteral("供应商洽谈"),
                             QStringLiteral("周工作总结")};
  const QStringList afternoons{QStringLiteral("打印机维护"), QStringLiteral("新员工电脑配置"),
                               QStringLiteral("资产标签打印"), QStringLiteral("报废设备处理"),
                               QStringLiteral("机房巡检")};
  const QDate monday = today.addDays(1 - today.dayOfWeek());
  const QString insert =
      QStringLiteral("insert into %1 values (:day,:morning,:afternoon)").arg(table);
  for (int day = 0; day < mornings.size(); ++day)
    connection.exec(insert, {{QStringLiteral("day"), monday.addDays(day)},
                             {QStringLiteral("morning"), mornings.at(day)},
                             {QStringLiteral("afternoon"), afternoons.at(day)}});
}

void addModuleNodes(data::Connection& connection) {
  const QString insert = QStringLiteral(
      "insert into usys_system(parent,child,AppTitle,Flag,OrderID,dispID,Owner,"
      "CreatePerson,ShareFlag) values (:parent,:child,:title,:flag,0,:disp,:owner,"
      ":owner,:shared)");
  const struct {
    const char* parent;
    const char* child;
    const char16_t* title;
    const char* flag;
  } nodes[] = {{"0", "3", u"办公协同", ""},
               {"3", "4", u"一周工作安排", "3"},
               {"3", "5", u"手机归属地", "3"}};
  int disp = 2;
  for (const auto& node : nodes)
    connection.exec(insert, {{QStringLiteral("parent"), QString::fromLatin1(node.parent)},
                             {QStringLiteral("child"), QString::fromLatin1(node.child)},
                             {QStringLiteral("title"), QString::fromUtf16(node.title)},
                             {QStringLiteral("flag"), QString::fromLatin1(node.flag)},
                             {QStringLiteral("disp"), disp++},
                             {QStringLiteral("owner"), kAdmin},
                             {QStringLiteral("shared"), true}});
}

void addPurchaseReminder(data::Connection& connection) {
  connection.exec(QStringLiteral("update usys_dict set %1=:on, %2=:name where TableName=:title "
                                 "and EField=:field")
                      .arg(quoted(connection, QStringLiteral("Event")),
                           quoted(connection, QStringLiteral("EventName"))),
                  {{QStringLiteral("on"), true},
                   {QStringLiteral("name"), QStringLiteral("设备购置")},
                   {QStringLiteral("title"), QStringLiteral("设备管理")},
                   {QStringLiteral("field"), QStringLiteral("购置日期")}});
}

}  // namespace

void addCollaborationSamples(data::Connection& connection, const QDate& today) {
  addPhonePrefixes(connection);
  addWeekPlan(connection, today);
  addModuleNodes(connection);
  addPurchaseReminder(connection);
}

}  // namespace qor::demo
