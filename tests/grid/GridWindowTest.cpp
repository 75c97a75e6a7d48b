#include <QAction>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "GridFixture.h"
#include "platform/data/Connection.h"
#include "platform/text/Encoding.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridPrintPreview.h"
#include "support/ModalDialog.h"

using namespace qor;
using test::GridTest;

namespace {

class GridWindow : public GridTest {};

TEST_P(GridWindow, ShowsEveryColumnUnderItsDictionaryTitleAndCountsTheRecords) {
  dict->addField("设备管理", "编号", {{"Cfield", "设备编号"}});
  dict->addField("设备管理", "名称", {{"Cfield", "设备名称"}, {"GridTitleCaption", "名称|全称"}});
  auto window = open();
  EXPECT_EQ(window->windowTitle(), "设备管理");
  EXPECT_EQ(titles(*window),
            (QStringList{"设备编号", "名称|全称", "部门", "数量", "价格", "备注"}));
  EXPECT_EQ(window->findChild<QLabel*>("RecordNumber")->text(), "记录数:3");
  EXPECT_EQ(counter, "记录数:3");
}

TEST_P(GridWindow, FieldListOfTheSettingsChoosesAndOrdersTheColumns) {
  library->settings().writeString("设备管理", "FieldList", ",数量,名称");
  auto window = open();
  EXPECT_EQ(titles(*window), (QStringList{"数量", "名称"}));
}

TEST_P(GridWindow, DepartmentUsersSeeTheirGroupOnlyWithAndWithoutBaseFilter) {
  logIn("张三", 2, "财'务科");
  EXPECT_EQ(column(*open(), "编号"), (QStringList{"0001", "0003"}));
  EXPECT_EQ(column(*open("数量 > 1"), "编号"), QStringList{"0001"});
  logIn("王五", 1, "财'务科");  // administrative users see every group
  EXPECT_EQ(column(*open(), "编号").size(), 3);
}

TEST_P(GridWindow, TableDesignerIsOfferedToSystemUsersOnly) {
  EXPECT_TRUE(open()->findChild<QAction*>("mnuChangeTable")->isVisible());
  logIn("王五", 1, "财'务科");
  EXPECT_FALSE(open()->findChild<QAction*>("mnuChangeTable")->isVisible());
}

TEST_P(GridWindow, FilterWithIsComparesAsEquals) {
  EXPECT_EQ(column(*open("备注 IS null"), "编号"), (QStringList{"0001", "0003"}));
  EXPECT_EQ(column(*open("备注 is not null"), "编号"), QStringList{"0002"});
}

TEST_P(GridWindow, UnreadableFieldIsLeftOutAndUnwritableOneIsReadOnly) {
  logIn("李四", 1, "后勤科");
  dict->insertRow(
      "usys_displist",
      {{"Appid", appId}, {"UserID", "李四"}, {"browseRight", true}, {"updateRight", true}});
  dict->insertRow("usys_dispfield", {{"Uid", "李四"},
                                     {"TableID", appId},
                                     {"FieldName", "备注"},
                                     {"WriteRight", true},
                                     {"ReadRight", false}});
  dict->insertRow("usys_dispfield", {{"Uid", "李四"},
                                     {"TableID", appId},
                                     {"FieldName", "名称"},
                                     {"WriteRight", false},
                                     {"ReadRight", true}});
  auto window = open();
  EXPECT_EQ(titles(*window), (QStringList{"编号", "名称", "部门", "数量", "价格"}));
  QAbstractItemModel* model = window->grid()->model();
  EXPECT_FALSE(model->flags(model->index(0, columnOf(*window, "名称"))) & Qt::ItemIsEditable);
  EXPECT_TRUE(model->flags(model->index(0, columnOf(*window, "数量"))) & Qt::ItemIsEditable);
  EXPECT_EQ(window->grid()->columnAccess(columnOf(*window, "名称")), ui::ColumnAccess::ReadOnly);
  EXPECT_EQ(window->grid()->columnAccess(columnOf(*window, "数量")), ui::ColumnAccess::Editable);
}

TEST_P(GridWindow, ValueListOfAFieldIsItsColumnsPickList) {
  dict->addField("设备管理", "部门", {{"Range", "财务科\r\n后勤科"}});
  auto window = open();
  EXPECT_EQ(window->grid()->pickList(columnOf(*window, "部门")), (QStringList{"财务科", "后勤科"}));
  EXPECT_TRUE(window->grid()->pickList(columnOf(*window, "名称")).isEmpty());
}

TEST_P(GridWindow, FieldWithoutAnEntryOfItsApplicationTakesThePublicValueList) {
  dict->addPublicField("名称", {{"Range", "打印机\r\n电脑"}});
  dict->addField("", "价格", {{"Range", "100\r\n200"}});  // public by an empty title
  dict->addField("设备管理", "部门", {{"Range", "财务科"}});
  dict->addPublicField("部门", {{"Range", "总务科"}});
  dict->addField("设备管理", "备注", {{"Cfield", "说明"}});  // described: no public list
  dict->addPublicField("备注", {{"Range", "旧\r\n新"}});
  auto window = open();
  const ui::DataGrid& grid = *window->grid();
  EXPECT_EQ(grid.pickList(columnOf(*window, "名称")), (QStringList{"打印机", "电脑"}));
  EXPECT_EQ(grid.pickList(columnOf(*window, "价格")), (QStringList{"100", "200"}));
  EXPECT_EQ(grid.pickList(columnOf(*window, "部门")), QStringList{"财务科"});
  EXPECT_TRUE(grid.pickList(columnOf(*window, "备注")).isEmpty());
}

TEST_P(GridWindow, UserWithoutRightsGetsAReadOnlyGridWithoutItsButtons) {
  logIn("李四", 3, "后勤科");
  dict->insertRow(
      "usys_displist",
      {{"Appid", appId}, {"UserID", "李四"}, {"browseRight", true}, {"printRight", true}});
  auto window = open();
  EXPECT_FALSE(window->records()->canModify());
  for (const char* name : {"btnAdd", "btnModi", "btnDel"})
    EXPECT_FALSE(window->findChild<QAction*>(name)->isVisible()) << name;
  EXPECT_TRUE(window->findChild<QAction*>("btnPrint")->isVisible());
  EXPECT_FALSE(window->findChild<QAction*>("DataExport")->isEnabled());
}

TEST_P(GridWindow, SumAndCountFootersTakeTheFirstTwoRows) {
  dict->addField("设备管理", "数量", {{"fvtSum", true}});
  dict->addField("设备管理", "价格", {{"fvtCount", true}});
  auto window = open();
  ui::DataGrid& grid = *window->grid();
  ASSERT_EQ(grid.footerRowCount(), 2);
  EXPECT_EQ(grid.footerText(0, columnOf(*window, "编号")), "合计");
  EXPECT_EQ(grid.footerText(1, columnOf(*window, "编号")), "记数");
  EXPECT_EQ(grid.footerText(0, columnOf(*window, "数量")), "8");
  EXPECT_EQ(grid.footerText(1, columnOf(*window, "价格")), "2");
}

TEST_P(GridWindow, AFieldWithSumAverageAndCountShowsEachOnItsOwnRow) {
  dict->addField("设备管理", "价格", {{"fvtSum", true}, {"fvtAvg", true}, {"fvtCount", true}});
  dict->addField("设备管理", "数量", {{"fvtCount", true}});
  auto window = open();
  ui::DataGrid& grid = *window->grid();
  ASSERT_EQ(grid.footerRowCount(), 3);
  const int price = columnOf(*window, "价格");
  const int quantity = columnOf(*window, "数量");
  EXPECT_EQ((QStringList{grid.footerText(0, price), grid.footerText(1, price),
                         grid.footerText(2, price)}),
            (QStringList{"1580.5", "790.25", "2"}));
  EXPECT_EQ((QStringList{grid.footerText(0, quantity), grid.footerText(1, quantity),
                         grid.footerText(2, quantity)}),
            (QStringList{"", "", "3"}));
}

TEST_P(GridWindow, HintOverAWideRecordStopsAtSixtyLines) {
  test::DictionaryFixture::Columns columns;
  QVariantList values;
  for (int i = 1; i <= 70; ++i) {
    columns.append({QString("列%1").arg(i), "varchar(10)"});
    values.append(QString("值%1").arg(i));
  }
  dict->createTable("宽表", columns, {values});
  dict->addApplication("宽表管理", "宽表");
  auto window = open({}, "宽表管理", "宽表");
  const QStringList lines = window->grid()->toolTip().split('\n');
  ASSERT_EQ(lines.size(), 61);
  EXPECT_EQ(lines.first(), "【列1】∶值1");
  EXPECT_EQ(lines[59], "【列60】∶值60");
  EXPECT_EQ(lines.last(), "......");
}

TEST_P(GridWindow, TitleClicksSortAndCtrlClickRemovesTheSort) {
  auto window = open();
  QHeaderView* header = window->grid()->horizontalHeader();
  const int quantity = columnOf(*window, "数量");
  const QPoint title(header->sectionViewportPosition(quantity) + 5, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
  EXPECT_EQ(column(*window, "数量"), (QStringList{"1", "2", "5"}));
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
  EXPECT_EQ(column(*window, "数量"), (QStringList{"5", "2", "1"}));
  QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::ControlModifier, title);
  EXPECT_EQ(column(*window, "数量"), (QStringList{"2", "5", "1"}));
  EXPECT_FALSE(header->isSortIndicatorShown());
}

TEST_P(GridWindow, EditInTheGridIsStoredAndTheCurrentRowStays) {
  auto window = open();
  typeIntoCell(*window, 1, columnOf(*window, "名称"), "显示器");
  EXPECT_EQ(db().scalar("select 名称 from 设备 where 编号='0002'").toString(), "显示器");
  EXPECT_EQ(window->grid()->currentIndex().row(), 1);
  EXPECT_EQ(window->records()->state(), data::RecordState::Browse);
}

TEST_P(GridWindow, ALongTableShowsItsFirstRowsAndTheCounterAndFootersFollow) {
  db().exec(
      "with recursive k(i) as (select 4 union all select i + 1 from k where i < 5000) "
      "insert into 设备 (编号, 名称, 数量) select i, '设备', 1 from k");
  dict->addField("设备管理", "数量", {{"fvtSum", true}});
  auto window = open();
  data::Recordset& records = *window->records();
  const int quantity = columnOf(*window, "数量");
  if (records.isLoading()) {  // library files: the rest is read on a loading thread
    EXPECT_LT(records.loadedRecordCount(), 5000);
    EXPECT_EQ(counter, "记录数:" + QString::number(records.loadedRecordCount()));
    EXPECT_EQ(window->grid()->footerText(0, quantity), "");
    QEventLoop loop;
    QObject::connect(&records, &data::Recordset::loadFinished, &loop, &QEventLoop::quit);
    loop.exec();
  }
  EXPECT_EQ(counter, "记录数:5000");
  EXPECT_EQ(window->grid()->footerText(0, quantity), "5005");
}

TEST_P(GridWindow, EditOfARowChangedMeanwhileKeepsTheValuesOrReadsTheRowAgain) {
  auto window = open();
  data::Connection other;
  other.open(library->connectionString());
  other.exec("update 设备 set 名称='扫描仪' where 编号='0002'");
  const QString text =
      "这条记录已被其他用户修改或删除，您的修改没有保存。\n是否重新读取这条记录？("
      "选择\"否\"保留您输入的内容)";
  prompter()
      .expectMessage("系统提示", text, ui::Icon::Warning, ui::Button::No)
      .offering(ui::Button::Yes | ui::Button::No);
  typeIntoCell(*window, 1, columnOf(*window, "名称"), "显示器");
  EXPECT_EQ(window->records()->value("名称").toString(), "显示器");
  EXPECT_EQ(window->records()->state(), data::RecordState::Edit);
  window->records()->cancel();

  prompter().expectMessage("系统提示", text, ui::Icon::Warning, ui::Button::Yes);
  other.exec("update 设备 set 名称='传真机' where 编号='0002'");
  typeIntoCell(*window, 1, columnOf(*window, "名称"), "显示器");
  EXPECT_EQ(window->records()->value("名称").toString(), "传真机");
  EXPECT_EQ(db().scalar("select 名称 from 设备 where 编号='0002'").toString(), "传真机");
}

TEST_P(GridWindow, CommandsOfLaterWindowsSayTheyAreNotThereYet) {
  auto window = open();
  prompter().expectMessage("系统提示", "该功能模块尚未提供：统计", ui::Icon::Information);
  window->findChild<QAction*>("btnStat")->trigger();
  prompter().expectMessage("系统提示", "该功能模块尚未提供：查询", ui::Icon::Information);
  window->findChild<QAction*>("btnQuery")->trigger();
}

TEST_P(GridWindow, PrintPreviewsTheGridAndExportWritesTheChosenFile) {
  auto window = open();
  test::whenModalShown([](QWidget& modal) {
    auto& preview = dynamic_cast<ui::GridPrintPreview&>(modal);
    EXPECT_EQ(preview.currentPage(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.allPagesKnown(); }));
    EXPECT_GE(preview.pageCount(), 1);
    preview.reject();
  });
  window->findChild<QAction*>("printview")->trigger();

  const QString path = library->folder() + "/设备.csv";
  prompter().expectSaveFile("", ui::FileChoice{path, 5});
  prompter().expectMessage("系统提示", path + "文件已生成!打开吗？", ui::Icon::Information,
                           ui::Button::No);
  window->findChild<QAction*>("DataExport")->trigger();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("0002")) << "the register's rows are in the file";
  EXPECT_TRUE(openedUrls.isEmpty()) << "No opens nothing";
}

// The CSV and XML files are written from the data set, which also holds the fields the
// grid leaves out: a field the user may not read stays out of them as well.
TEST_P(GridWindow, ExportsNeverWriteAFieldTheUserMayNotRead) {
  logInWithoutReading({"备注"});
  auto window = open();
  for (const auto& [name, format] : {std::pair{"设备.csv", 5}, std::pair{"设备.xml", 7}}) {
    SCOPED_TRACE(name);
    const QString path = library->folder() + "/" + name;
    prompter().expectSaveFile("", ui::FileChoice{path, format});
    prompter().expectMessage("系统提示", path + "文件已生成!打开吗？", ui::Icon::Information,
                             ui::Button::No);
    window->findChild<QAction*>("DataExport")->trigger();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = text::decodeUtf8OrGb18030(file.readAll());
    EXPECT_TRUE(written.contains("0002"));
    EXPECT_FALSE(written.contains("备注")) << "no column of the hidden field";
    EXPECT_FALSE(written.contains("旧")) << "no value of it";
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, GridWindow, test::kLibraryKinds, test::libraryKindName);

}  // namespace
