#include <QAction>
#include <gtest/gtest.h>

#include "grid/windows/TfrmDBGrid.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Recordset.h"
#include "support/LibraryFixture.h"

namespace qor::test {

namespace {

// A workbook opened with "打开" is a bare library: its sheets show in grid windows, and a
// change made there is refused with the format's message, the file left as it was.
TEST(ForeignSourceGrid, ShowsTheSheetAndRefusesToSaveAChange) {
  LibraryFixture fixture(LibraryFixture::Kind::SQLite, LibraryFixture::Tables::None);
  fixture.connection().open(data::ConnectionString::excelWorkbook(
      QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/foreign/设备.xlsx")));
  fixture.context().state.bareLibrary = true;
  fixture.context().user.level = 0;
  grid::GridHost host;
  grid::TfrmDBGrid window(fixture.context(), host);
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  window.show();
  window.showApplication("设备$", "设备$", {});
  data::Recordset& records = *window.records();
  ASSERT_EQ(records.recordCount(), 3);
  records.first();
  EXPECT_EQ(records.value("名称").toString(), "激光打印机");

  records.edit();
  records.setValue("名称", "喷墨打印机");
  fixture.prompter()
      .expectMessage("设备$", "操作未能完成：数据库报告了错误。", ui::Icon::Error)
      .withDetail("Excel 工作簿(*.xlsx)只能读取，不能修改。要修改其中的数据，请先用“导入数据表”把它导入资源库。");
  // The import saves the record being edited first, and goes no further when it cannot.
  window.findChild<QAction*>("dataAppend")->trigger();
  EXPECT_TRUE(fixture.prompter().done());
  EXPECT_EQ(fixture.connection().scalar("select 名称 from [设备$] where 编号 = '0001'").toString(),
            "激光打印机");
}

}  // namespace

}  // namespace qor::test
