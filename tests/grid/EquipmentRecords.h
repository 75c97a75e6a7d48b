#pragma once

#include <gtest/gtest.h>
#include <QStringList>
#include <memory>

#include "grid/SearchableFields.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "support/DictionaryFixture.h"

namespace qor::test {

// A library with a small equipment table, its application 设备管理 (名称 captioned
// 设备名称) and the table's records as a grid window reads them.
class EquipmentRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    dict.createTable(
        "设备",
        {{"序号", "int IDENTITY(1,1) PRIMARY KEY"},
         {"名称", "varchar(12)"},
         {"型号", "varchar(20)"},
         {"单价", "float"},
         {"数量", "integer"},
         {"启用", "bit"},
         {"购置日期", "DateTime"},
         {"说明", "text"},
         {"照片", "image"}},
        {{QVariant(), "激光打印机", "HP Laser PRINTER", 1500.5, 2, true, QVariant(), "",
          QVariant()},
         {QVariant(), "针式打印机", "Epson printer", 800.0, 1, true, QVariant(), "", QVariant()},
         {QVariant(), "电脑", "Lenovo", 5000.0, 5, false, QVariant(), "", QVariant()},
         {QVariant(), "北京电话", "Cisco", 100.0, 10, true, QVariant(), "", QVariant()}});
    dict.addApplication("设备管理", "设备");
    dict.addField("设备管理", "名称", {{"Cfield", "设备名称"}});
    records = data::openRecordset(library.connection(), "select * from 设备 order by 序号");
  }

  grid::FieldCaption captions() {
    return grid::dictionaryCaption(library.connection(), core::LibraryKind::Resource, "设备管理");
  }
  ScriptedPrompter& prompter() { return library.prompter(); }

  // The field's values in the records as they are shown.
  QStringList shown(const QString& field) const {
    QStringList values;
    for (int row = 0; row < records->recordCount(); ++row)
      values << records->valueAt(row, records->fieldIndex(field)).toString();
    return values;
  }
  // The field's values as stored, in table order.
  QStringList stored(const QString& field) {
    QStringList values;
    auto rows =
        data::openRecordset(library.connection(), "select " + field + " from 设备 order by 序号");
    for (rows->first(); !rows->eof(); rows->next()) values << rows->value(0).toString();
    return values;
  }

  LibraryFixture library;
  DictionaryFixture dict{library};
  std::shared_ptr<data::Recordset> records;
};

}  // namespace qor::test
