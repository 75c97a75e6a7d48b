#pragma once

#include <QLabel>
#include <QTreeWidget>
#include <memory>

#include "definition/windows/TfrmDict.h"
#include "platform/data/Recordset.h"
#include "support/Child.h"
#include "support/DictionaryFixture.h"

namespace qor::test {

// A library on each engine with two tables and their applications: the grid application
// 设备管理 over 设备, and the data form 人员档案 over 人员 whose FirstFieldList names two of
// its three fields. An external application and a directory complete the registry.
class DictionaryEditorTest : public DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    if (IsSkipped()) return;
    dict->createTable("设备", {{"编号", "varchar(10)"},
                               {"名称", "varchar(20)"},
                               {"单价", "float"},
                               {"购入日期", "DateTime"},
                               {"使用状况", "varchar(10)"}});
    dict->createTable("人员",
                      {{"姓名", "varchar(10)"}, {"性别", "varchar(2)"}, {"备注", "varchar(20)"}});
    dict->addApplication("设备管理", "设备");
    dict->addApplication("人员档案", "人员", {{"Flag", "0"}, {"FirstFieldlist", "姓名,性别"}});
    dict->addApplication("外部程序", "", {{"Flag", "2"}});
    dict->addApplication("设备资产", "", {{"Flag", ""}});
    dict->logIn("admin", 0, QString());
  }

  std::unique_ptr<definition::TfrmDict> openEditor() {
    auto window = std::make_unique<definition::TfrmDict>(
        library->context(),
        [this](const QString& kind, const QString& object) { logged << kind + "/" + object; });
    window->FormCreate();
    window->show();
    return window;
  }

  // Double-clicks the tree node with that caption.
  static void choose(definition::TfrmDict& window, const QString& node) {
    auto* tree = child<QTreeWidget>(window, "TreeView1");
    const auto items = tree->findItems(node, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << node.toStdString();
    emit tree->itemDoubleClicked(items.first(), 0);
  }

  // The values of a column over the rows the window shows.
  static QStringList shown(definition::TfrmDict& window, const QString& field) {
    data::Recordset& records = *window.records();
    QStringList values;
    for (int row = 0; row < records.recordCount(); ++row)
      values << records.valueAt(row, records.fieldIndex(field)).toString();
    return values;
  }

  int dictionaryRows() { return db().scalar("select count(*) from usys_dict").toInt(); }

  QStringList logged;
};

}  // namespace qor::test
