#include "labeltool/EquipmentQuery.h"

namespace qor::labeltool {

const QList<EquipmentColumn>& equipmentColumns() {
  static const QList<EquipmentColumn> columns = {
      {QStringLiteral("bh"), QStringLiteral("设备编号"), 102},
      {QStringLiteral("mc"), QStringLiteral("资产名称"), 121},
      {QStringLiteral("lb"), QStringLiteral("类别"), 84},
      {QStringLiteral("bm"), QStringLiteral("部门"), 77},
      {QStringLiteral("syqk"), QStringLiteral("使用情况"), 86},
      {QStringLiteral("cfdd"), QStringLiteral("存放地点"), 110},
      {QStringLiteral("bgy"), QStringLiteral("保管员"), 118},
  };
  return columns;
}

}  // namespace qor::labeltool
