#include <QAction>
#include <QDir>

#include "GridFixture.h"
#include "platform/data/Connection.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

using namespace qor;
using test::GridTest;

namespace {

class GridImport : public GridTest {
 protected:
  static void trigger(grid::TfrmDBGrid& window, const char* command) {
    window.findChild<QAction*>(command)->trigger();
  }

  QString csvFile(const QByteArray& contents) {
    const QString path = files.file("设备.csv");
    EXPECT_TRUE(test::writeFile(path, contents));
    return path;
  }

  test::TempDir files;
};

// The dictionary's save checks stay out of an import: the required 数量 left empty on the
// second line is imported without a word.
TEST_P(GridImport, CsvRecordsAreAppendedByTheGridTitlesOfTheirColumns) {
  dict->addField("设备管理", "名称", {{"Cfield", "设备名称"}});
  dict->addField("设备管理", "数量", {{"isNull", true}});
  auto window = open();
  const QString path = csvFile(QByteArray("编号,设备名称,数量,无此列\r\n"
                                          "0004,\"扫描仪,A4\",3,x\r\n"
                                          "0'05,投影仪,,y\r\n"));
  for (const char* command : {"dataAppend", "datainsert"}) {
    SCOPED_TRACE(command);
    db().exec("delete from 设备 where 名称 in ('扫描仪,A4', '投影仪')");
    window->refreshClick();
    prompter()
        .expectOpenFile("选择库文件", ui::FileChoice{path, 5})
        .expectMessage("系统提示", "共导入2条数据", ui::Icon::Information);
    trigger(*window, command);
    EXPECT_TRUE(prompter().done());
    EXPECT_EQ(prompter().asked().first().text,
              "All (*.db;*.dbf;*.xls;*.csv)|*.db;*.dbf;*.xls;*.csv|Paradox db (*.db)|*.db|"
              "XBase dbf (*.dbf)|*.dbf|Excel(*.xls)|*.xls|CSV(逗号分隔)|*.csv");
    window->refreshClick();
    EXPECT_EQ(db().scalar("select 名称 from 设备 where 编号='0004'").toString(), "扫描仪,A4");
    EXPECT_EQ(db().scalar("select 数量 from 设备 where 编号='0004'").toInt(), 3);
    EXPECT_TRUE(db().scalar("select 数量 from 设备 where 编号='0''05'").isNull());
    EXPECT_EQ(window->records()->recordCount(), 5);
  }
}

TEST_P(GridImport, CsvThatMatchesNoColumnOrCannotBeReadWarnsAndImportsNothing) {
  auto window = open();
  const QString unreadable = files.file("目录.csv");
  ASSERT_TRUE(QDir().mkpath(unreadable));
  const QList<QPair<QString, QString>> cases = {
      {csvFile(QByteArray("甲,乙\r\n0004,扫描仪\r\n")), "导入的数据和当前表数据结构不同，导入失败！"},
      {unreadable, "无法打开文件 " + unreadable},
  };
  for (const auto& [path, message] : cases) {
    SCOPED_TRACE(path.toStdString());
    prompter()
        .expectOpenFile("选择库文件", ui::FileChoice{path, 1})
        .expectMessage("系统提示", message, ui::Icon::Warning);
    trigger(*window, "dataAppend");
    EXPECT_TRUE(prompter().done());
  }
  window->refreshClick();
  EXPECT_EQ(window->records()->recordCount(), 3);
}

TEST_P(GridImport, TableFilesSayTheirFormatIsNotReadYet) {
  struct Case {
    const char* file;
    const char* format;
  };
  const Case cases[] = {{"设备.xls", "Excel(*.xls)"},
                        {"设备.DBF", "XBase dbf (*.dbf)"},
                        {"设备.db", "Paradox db (*.db)"}};
  auto window = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    prompter()
        .expectOpenFile("选择库文件", ui::FileChoice{files.file(c.file), 1})
        .expectMessage("系统提示", QStringLiteral("该功能模块尚未提供：") + c.format,
                       ui::Icon::Information);
    trigger(*window, "datainsert");
    EXPECT_TRUE(prompter().done());
  }
  EXPECT_EQ(window->records()->recordCount(), 3);
}

TEST_P(GridImport, RecordBeingEditedIsSavedBeforeTheFileIsChosen) {
  auto window = open();
  data::Recordset& records = *window->records();
  records.first();
  records.edit();
  records.setValue("名称", "激光打印机");
  prompter().expectOpenFile("选择库文件", std::nullopt);
  trigger(*window, "dataAppend");
  EXPECT_TRUE(prompter().done());
  EXPECT_EQ(db().scalar("select 名称 from 设备 where 编号='0001'").toString(), "激光打印机");
}

INSTANTIATE_TEST_SUITE_P(Engines, GridImport, test::kLibraryKinds, test::libraryKindName);

}  // namespace
