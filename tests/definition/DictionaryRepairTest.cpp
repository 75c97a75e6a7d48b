/*
 * Checks how the dictionary editor copes, on each engine, when usys_dict is missing or has an
 * older set of columns. With the table dropped before openEditor(), the window asks to rebuild it.
 * Yes creates and opens the table, while No leaves the Recordset closed but the tree still usable.
 * A table created by hand without the readonly and ChooseGrid columns brings an information
 * message instead, and the controls for those columns are disabled.
 */
#include <QCheckBox>
#include <QLineEdit>

#include "DictionaryEditorFixture.h"

using namespace qor;
using test::child;
using ui::Button;
using ui::Icon;

namespace {

const QString kPrompt = "系统提示";
const QString kRebuild = "数据字典文件不存在,重建吗";

class DictionaryRepair : public test::DictionaryEditorTest {};

TEST_P(DictionaryRepair, AMissingDictionaryIsRebuiltOnRequestWithoutTheNewerColumns) {
  db().exec("drop table usys_dict");
  prompter()
      .expectMessage(kPrompt, kRebuild, Icon::Error, Button::Yes)
      .offering(Button::Yes | Button::No);
  auto window = openEditor();
  ASSERT_TRUE(window->records()->isOpen());
  EXPECT_TRUE(db().tableExists("usys_dict"));
  // The rebuilt dictionary has 只读 and 弹出表格, but neither reminders nor look-up conditions.
  EXPECT_TRUE(child<QCheckBox>(*window, "readonly")->isEnabled());
  for (const char* name : {"EventName", "FromTableSQL", "GridTitleCaption"})
    EXPECT_FALSE(child<QWidget>(*window, name)->isEnabled()) << name;
  EXPECT_FALSE(child<QCheckBox>(*window, "Event")->isEnabled());
}

TEST_P(DictionaryRepair, NoLeavesTheDictionaryClosedAndTheTreeUsable) {
  db().exec("drop table usys_dict");
  prompter().expectMessage(kPrompt, kRebuild, Icon::Error, Button::No);
  auto window = openEditor();
  EXPECT_FALSE(window->records()->isOpen());
  EXPECT_FALSE(db().tableExists("usys_dict"));
  choose(*window, "设备管理");
  EXPECT_EQ(child<QLabel>(*window, "Panel3")->text(), " 设备管理");
}

TEST_P(DictionaryRepair, ADictionaryWithoutTheReadOnlyAndPickGridColumnsSaysTheSystemWasUpgraded) {
  db().exec("drop table usys_dict");
  // Only these seven columns exist, so readonly and ChooseGrid are disabled, while Cfield, which
  // the table does have, stays enabled.
  dict->createTable("usys_dict", {{"id", "integer"},
                                  {"EField", "varchar(20)"},
                                  {"Type", "varchar(8)"},
                                  {"Cfield", "varchar(20)"},
                                  {"TableName", "varchar(100)"},
                                  {"DefaultValue", "varchar(100)"},
                                  {"IsDefine", "integer"}});
  prompter().expectMessage(kPrompt, "系统已经升级！", Icon::Information);
  auto window = openEditor();
  EXPECT_FALSE(child<QCheckBox>(*window, "readonly")->isEnabled());
  EXPECT_FALSE(child<QCheckBox>(*window, "ChooseGrid")->isEnabled());
  EXPECT_TRUE(child<QLineEdit>(*window, "Cfield")->isEnabled());
}

// Repeats each repair test for every engine in kLibraryKinds.
INSTANTIATE_TEST_SUITE_P(Engines, DictionaryRepair, test::kLibraryKinds, test::libraryKindName);

}  // namespace
