/*
 * Tests the master-detail relation window TfrmRelation over a dictionary fixture holding an
 * application on table 设备 and a possible detail table 维修记录. open() builds the window for that
 * application and calls FormCreate before handing it out. Tests then click the navigator buttons
 * nbInsert, nbPost and nbDelete and check usys_mastdetail rows, the record state and the status
 * bar count. addDetails seeds rows directly, while addDetail enters one through the window with
 * only the first link pair.
 */
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolButton>

#include "definition/windows/TfrmRelation.h"
#include "platform/data/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "support/Child.h"
#include "support/DictionaryFixture.h"

using namespace qor;
using definition::TfrmRelation;
using test::child;
using ui::Button;
using ui::Icon;

namespace {

const QString kPrompt = "系统提示";

class RelationWindow : public test::DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    if (IsSkipped()) return;
    dict->createTable("设备", {{"编号", "varchar(10)"}, {"名称", "varchar(20)"}});
    dict->createTable("维修记录", {{"设备编号", "varchar(10)"}, {"日期", "DateTime"}});
    // appId identifies the application in usys_mastdetail rows and in the window's master.
    appId = dict->addApplication("设备管理", "设备");
  }

  std::unique_ptr<TfrmRelation> open() {
    auto window = std::make_unique<TfrmRelation>(
        db(), prompter(), definition::RelationMaster{"设备管理", appId, library->folder()});
    // FormCreate runs before the window is returned, so every test gets an already loaded window.
    window->FormCreate();
    return window;
  }

  void addDetails(int count) {
    // Seeded details are numbered 1 to count and all use 维修记录 as their table.
    for (int n = 1; n <= count; ++n)
      dict->insertRow("usys_mastdetail", {{"ID", appId},
                                          {"DetailId", n},
                                          {"SecondTable", "维修记录"},
                                          {"DetailTitle", QString("子表%1").arg(n)}});
  }

  // Adds a detail through the window: title, table and the first link pair.
  void addDetail(TfrmRelation& window, const QString& title) {
    child<QToolButton>(window, "nbInsert")->click();
    child<QLineEdit>(window, "DetailTitle")->setText(title);
    child<QComboBox>(window, "SecondTable")->setEditText("维修记录");
    child<QComboBox>(window, "MField1")->setEditText("编号");
    child<QComboBox>(window, "DField1")->setEditText("设备编号");
    child<QToolButton>(window, "nbPost")->click();
  }

  static QStringList items(QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
      if (!box->itemText(i).isEmpty()) texts << box->itemText(i);
    return texts;
  }

  QString status(TfrmRelation& window) {
    // The status text is read from the first QLabel inside the status bar.
    return child<QStatusBar>(window, "StatusBar1")->findChild<QLabel*>()->text();
  }

  int appId = 0;
};

TEST_P(RelationWindow, ListsTheMasterFieldsTheTablesAndTheChosenTablesFields) {
  auto window = open();
  EXPECT_EQ(window->windowTitle(), "主子表关联定义");
  EXPECT_EQ(child<QLineEdit>(*window, "edtTitle")->text(), "设备管理");
  // The master link list holds the fields of the application's table 设备.
  EXPECT_EQ(items(child<QComboBox>(*window, "MField1")), (QStringList{"编号", "名称"}));
  QStringList tables = items(child<QComboBox>(*window, "SecondTable"));
  // Sorted before comparing, so the order in which tables are listed does not matter.
  tables.sort();
  EXPECT_EQ(tables, (QStringList{"维修记录", "设备"}));
  // Choosing the detail table fills the detail link lists; DField2 is checked to show the second
  // pair is filled as well.
  child<QComboBox>(*window, "SecondTable")->setEditText("维修记录");
  EXPECT_EQ(items(child<QComboBox>(*window, "DField2")), (QStringList{"设备编号", "日期"}));
  EXPECT_EQ(status(*window), "[设备管理]子表个数：0");

  auto* list = child<ui::DataGrid>(*window, "DBGrid1");
  QStringList titles;
  // Header titles are read in visual order through logicalIndex, so the columns are checked as
  // they are displayed.
  for (int visual = 0; visual < list->horizontalHeader()->count(); ++visual)
    titles << list->model()
                  ->headerData(list->horizontalHeader()->logicalIndex(visual), Qt::Horizontal)
                  .toString();
  EXPECT_EQ(titles, (QStringList{"标题", "子表名称", "主表关联1", "子表关联1", "主表关联2",
                                 "子表关联2", "条件", "子表编号"}));
}

TEST_P(RelationWindow, ADetailWithOnlyTheFirstLinkStoresSingleBlanksForTheSecond) {
  auto window = open();
  addDetail(*window, "维修");
  ASSERT_EQ(window->records()->state(), data::RecordState::Browse);
  const auto row = data::openRecordset(db(), "select * from usys_mastdetail");
  ASSERT_EQ(row->recordCount(), 1);
  EXPECT_EQ(row->value("ID").toInt(), appId);
  EXPECT_EQ(row->value("DetailId").toInt(), 1);
  EXPECT_EQ(row->value("MField1").toString(), "编号");
  // An unused second link pair is stored as a single space in both columns.
  EXPECT_EQ(row->value("MField2").toString(), " ");
  EXPECT_EQ(row->value("DField2").toString(), " ");
  EXPECT_EQ(status(*window), "[设备管理]子表个数：1");
}

TEST_P(RelationWindow, ATableAndATitleAreRequiredBeforeSaving) {
  auto window = open();
  child<QToolButton>(*window, "nbInsert")->click();
  // The table is checked first and the title second; each refusal leaves the record in Insert and
  // writes nothing.
  prompter().expectMessage(kPrompt, "输入子表名称！", Icon::Warning);
  child<QToolButton>(*window, "nbPost")->click();
  child<QComboBox>(*window, "SecondTable")->setEditText("维修记录");
  prompter().expectMessage(kPrompt, "输入子表标题！", Icon::Warning);
  child<QToolButton>(*window, "nbPost")->click();
  EXPECT_EQ(window->records()->state(), data::RecordState::Insert);
  EXPECT_EQ(db().scalar("select count(*) from usys_mastdetail").toInt(), 0);
}

TEST_P(RelationWindow, TheEleventhDetailIsRefusedBeforeARowIsAdded) {
  addDetails(10);
  auto window = open();
  // With ten details stored, the limit is reported on the insert click and the window stays in
  // Browse.
  prompter().expectMessage(kPrompt, "子表个数定义只能是10个", Icon::Warning);
  child<QToolButton>(*window, "nbInsert")->click();
  EXPECT_EQ(window->records()->state(), data::RecordState::Browse);
  EXPECT_EQ(window->records()->recordCount(), 10);
}

TEST_P(RelationWindow, ANewDetailIsNumberedAfterTheStoredOnesEvenAfterADelete) {
  addDetails(3);
  auto window = open();
  // With rows 1, 2 and 3 stored, row 2 is deleted after the confirmation is answered with Yes.
  ASSERT_TRUE(window->records()->locate("DetailId", 2));
  prompter()
      .expectMessage(kPrompt, "确定要删除这条数据吗?", Icon::Question, Button::Yes)
      .offering(Button::Yes | Button::No);
  child<QToolButton>(*window, "nbDelete")->click();
  addDetail(*window, "新子表");
  // Two rows remain and the new detail gets 3, so two rows now share DetailId 3, as the last check
  // counts.
  EXPECT_EQ(db().scalar("select DetailId from usys_mastdetail where DetailTitle='新子表'").toInt(),
            3);
  EXPECT_EQ(db().scalar("select count(*) from usys_mastdetail where DetailId=3").toInt(), 2);
}

// Runs every RelationWindow test once per library kind.
INSTANTIATE_TEST_SUITE_P(Engines, RelationWindow, test::kLibraryKinds, test::libraryKindName);

}  // namespace
