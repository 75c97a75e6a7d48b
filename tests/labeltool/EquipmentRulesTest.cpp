#include <gtest/gtest.h>

#include "labeltool/EquipmentFilter.h"
#include "labeltool/ExportFileName.h"

using qor::labeltool::equipmentFilter;
using qor::labeltool::withXlsExtension;

TEST(EquipmentFilter, JoinsTheChosenListsInOrder) {
  const std::optional<QString> none;
  const struct {
    std::optional<QString> category, department, state;
    QString filter;
  } cases[] = {
      {none, none, none, QString()},
      {none, none, QStringLiteral("在用"), QStringLiteral("syqk='在用'")},
      {none, QStringLiteral("财务部"), QStringLiteral("闲置"),
       QStringLiteral("bm='财务部' and syqk='闲置'")},
      {QStringLiteral("电脑"), QStringLiteral("财务部"), QStringLiteral("在用"),
       QStringLiteral("lb='电脑' and bm='财务部' and syqk='在用'")},
      {QStringLiteral("电脑"), none, QStringLiteral("在用"),
       QStringLiteral("lb='电脑' and syqk='在用'")},
      {none, QStringLiteral(" 办公室 "), none, QStringLiteral("bm=' 办公室 '")},
      {QStringLiteral("O'Neil's"), none, none, QStringLiteral("lb='O''Neil''s'")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(equipmentFilter(c.category, c.department, c.state), c.filter)
        << c.filter.toStdString();
}

TEST(ExportFileName, AppendsXlsUnlessTheNameEndsInIt) {
  const struct {
    QString chosen, used;
  } cases[] = {
      {QStringLiteral("/tmp/设备.xls"), QStringLiteral("/tmp/设备.xls")},
      {QStringLiteral("/tmp/设备.XLS"), QStringLiteral("/tmp/设备.XLS")},
      {QStringLiteral("/tmp/设备"), QStringLiteral("/tmp/设备.xls")},
      {QStringLiteral("/tmp/设备.txt"), QStringLiteral("/tmp/设备.txt.xls")},
      // Only the last three characters count, as in the original rule.
      {QStringLiteral("/tmp/设备xls"), QStringLiteral("/tmp/设备xls")},
  };
  for (const auto& c : cases) EXPECT_EQ(withXlsExtension(c.chosen), c.used);
}
