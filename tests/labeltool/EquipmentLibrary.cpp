/*
 * Builds the test equipment register: thirty rows of varied values, and a library file that holds
 * them in the table 设备管理. demoEquipment cycles categories, departments and states by the row
 * counter. createEquipmentLibrary inserts each row with named parameters and gives every row the
 * same date, price and empty note.
 */
#include "EquipmentLibrary.h"

#include <QDir>

#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"

namespace qor::test {

QList<EquipmentRow> demoEquipment() {
  const QString categories[] = {QStringLiteral("电脑"), QStringLiteral("打印机"),
                                QStringLiteral("复印机"), QStringLiteral("   "), QString()};
  const QString departments[] = {QStringLiteral("财务部"), QStringLiteral(" 办公室 "),
                                 QStringLiteral("技术'部")};
  QList<EquipmentRow> rows;
  for (int i = 1; i <= 30; ++i) {
    // Numbers out of order, so that sorting shows.
    const int n = (i * 7) % 31;
    // Numbers are zero-padded to four digits, as in SB-0007; a row with i % 5 == 4 takes the null
    // category, and departments repeat every three rows.
    rows.append({QStringLiteral("SB-%1").arg(n, 4, 10, QLatin1Char('0')),
                 QStringLiteral("设备%1").arg(n), categories[i % 5], departments[i % 3],
                 i % 2 ? QStringLiteral("在用") : QStringLiteral("闲置"),
                 QStringLiteral("三楼%1室").arg(300 + i), QStringLiteral("张三")});
  }
  return rows;
}

void createEquipmentLibrary(const QString& folder, const QList<EquipmentRow>& rows) {
  data::Connection connection;
  connection.create(data::ConnectionString::libraryFile(
      QDir(folder).filePath(QStringLiteral("办公设备.qor")), QStringLiteral("40925316")));
  connection.exec(QStringLiteral(
      "create table 设备管理 (ID integer primary key autoincrement, 设备编号 varchar(20), "
      "设备名称 varchar(50), 分类 varchar(20), 部门 varchar(30), 使用状况 varchar(10), "
      "存放地点 varchar(50), 使用人 varchar(20), 购置日期 datetime, 单价 float, 备注 text)"));
  for (const EquipmentRow& row : rows)
    connection.exec(
        QStringLiteral("insert into 设备管理 (设备编号, 设备名称, 分类, 部门, 使用状况, "
                       "存放地点, 使用人, 购置日期, 单价, 备注) values (:bh, :mc, :lb, "
                       ":bm, :syqk, :cfdd, :bgy, :rq, :dj, :bz)"),
        {{QStringLiteral("bh"), row.number},
         {QStringLiteral("mc"), row.name},
         {QStringLiteral("lb"), row.category.isEmpty() ? QVariant() : row.category},
         {QStringLiteral("bm"), row.department},
         {QStringLiteral("syqk"), row.state},
         {QStringLiteral("cfdd"), row.location},
         {QStringLiteral("bgy"), row.keeper},
         {QStringLiteral("rq"), QStringLiteral("2004-05-01")},
         {QStringLiteral("dj"), 3200.5},
         {QStringLiteral("bz"), QString()}});
}

}  // namespace qor::test
