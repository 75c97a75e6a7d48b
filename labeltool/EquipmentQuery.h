#pragma once

#include <QList>
#include <QString>

namespace qor::labeltool {

// The library file and the report file, both looked for in the program's working folder.
inline const QString kLibraryFileName = QStringLiteral("办公设备.qor");
inline const QString kReportFileName = QStringLiteral("bgsb.frm");

// The equipment list. The aliases are the names under which the filter, the grid, the
// Excel export and the label report see the columns.
inline const QString kEquipmentSql = QStringLiteral(
    "select 设备编号 as bh,设备名称 as mc,分类 as lb,部门 as bm,使用状况 as syqk,"
    "存放地点 as cfdd,使用人 as bgy from  设备管理");

struct EquipmentColumn {
  QString alias;
  QString title;
  int width;  // pixels
};

// The grid's columns in order, with their titles and widths.
const QList<EquipmentColumn>& equipmentColumns();

// The statements that fill the category, department and state lists.
inline const QString kCategoryListSql = QStringLiteral("select distinct 分类 from  设备管理");
inline const QString kDepartmentListSql = QStringLiteral("select distinct 部门 from  设备管理");
inline const QString kStateListSql = QStringLiteral("select distinct 使用状况 from  设备管理");

}  // namespace qor::labeltool
