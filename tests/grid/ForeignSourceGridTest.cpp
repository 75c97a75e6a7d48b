#include <gtest/gtest.h>
#include <QAction>
#include <QFile>
#include <memory>

#include "grid/windows/TfrmDBGrid.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Recordset.h"
#include "support/BuildPaths.h"
#include "support/LibraryFixture.h"
#include "support/TempDir.h"

namespace qor::test {

namespace {

// A grid window of a bare library on the source, showing the table, as 打开 and a click in
// the table list leave it.
struct BareLibraryGrid {
  BareLibraryGrid(const QString& connectionString, const QString& table) {
    fixture.connection().open(connectionString);
    fixture.context().state.bareLibrary = true;
    fixture.context().user.level = 0;
    window = std::make_unique<grid::TfrmDBGrid>(fixture.context(), host);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    window->showApplication(table, table, {});
  }
  data::Recordset& records() { return *window->records(); }

  LibraryFixture fixture{LibraryFixture::Kind::SQLite, LibraryFixture::Tables::None};
  grid::GridHost host;
  std::unique_ptr<grid::TfrmDBGrid> window;
};

// A workbook opened with "打开" is a bare library: its sheets show in grid windows, and a
// change made there is refused with the format's message, the file left as it was.
TEST(ForeignSourceGrid, ShowsTheSheetAndRefusesToSaveAChange) {
  BareLibraryGrid grid(data::ConnectionString::excelWorkbook(
                           QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/foreign/设备.xlsx")),
                       "设备$");
  LibraryFixture& fixture = grid.fixture;
  data::Recordset& records = grid.records();
  ASSERT_EQ(records.recordCount(), 3);
  records.first();
  EXPECT_EQ(records.value("名称").toString(), "激光打印机");

  records.edit();
  records.setValue("名称", "喷墨打印机");
  fixture.prompter()
      .expectMessage("设备$", "操作未能完成：数据库报告了错误。", ui::Icon::Error)
      .withDetail(
          "Excel "
          "工作簿(*.xlsx)只能读取，不能修改。要修改其中的数据，请先用“导入数据表”把它导入资源库。");
  // The import saves the record being edited first, and goes no further when it cannot.
  grid.window->findChild<QAction*>("dataAppend")->trigger();
  EXPECT_TRUE(fixture.prompter().done());
  EXPECT_EQ(fixture.connection().scalar("select 名称 from [设备$] where 编号 = '0001'").toString(),
            "激光打印机");
}

// A folder of dBase tables opened with "打开" is a bare library whose tables are edited in
// their grid windows: a changed, an added and a deleted record reach the table file.
TEST(ForeignSourceGrid, EditsAddsAndDeletesRecordsOfADBaseTable) {
  TempDir dir;
  ASSERT_TRUE(QFile::copy(QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/foreign/设备.dbf"),
                          dir.file("设备.dbf")));
  BareLibraryGrid grid(data::ConnectionString::dBaseFolder(dir.path()), "设备");
  LibraryFixture& fixture = grid.fixture;
  data::Recordset& records = grid.records();
  ASSERT_TRUE(records.canModify());

  records.first();
  records.edit();
  records.setValue("名称", "喷墨打印机");
  grid.window->findChild<QAction*>("add")->trigger();  // saves the record being edited first
  records.setValue("编号", "0009");
  records.setValue("名称", "新设备");
  records.post();
  ASSERT_TRUE(records.locate("编号", "0002"));
  fixture.prompter().expectMessage("系统提示", "确定要删除这条数据吗?", ui::Icon::Question,
                                   ui::Button::Yes);
  grid.window->findChild<QAction*>("dele")->trigger();
  EXPECT_TRUE(fixture.prompter().done());

  data::Connection reader;
  reader.open(data::ConnectionString::dBaseFolder(dir.path()));
  EXPECT_EQ(
      reader.scalar("select group_concat(编号 || ':' || ifnull(名称, '')) from 设备").toString(),
      "0001:喷墨打印机,0004:,0009:新设备");
}

}  // namespace

}  // namespace qor::test
