/*
 * Checks the grid window's import commands, dataAppend and datainsert, against CSV, XML, dBase,
 * Excel and Paradox files, once per library engine. Each test scripts the prompter in order: the
 * file picked in the open dialog with its filter index, then each expected message and, for a
 * question, the button answered; prompter().done() then confirms every scripted step was used.
 * Results are read back with SQL through db() and from the window's recordset after refreshClick.
 * GridImport adds a temporary directory for written files and a helper that fires a window action
 * by its object name.
 */
#include <QAction>
#include <QDir>

#include "GridFixture.h"
#include "platform/data/Connection.h"
#include "support/BuildPaths.h"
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

  // Writes the bytes exactly as given, so the CRLF line ends and quoting in the test literal reach
  // the importer unchanged; a failed write is recorded as a failure but the path is still
  // returned.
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
  // The caption 设备名称 lets the CSV column of that title find 名称; isNull true makes 数量 the required
  // field that the second CSV line leaves empty.
  dict->addField("设备管理", "名称", {{"Cfield", "设备名称"}});
  dict->addField("设备管理", "数量", {{"isNull", true}});
  auto window = open();
  // The first data line quotes a cell holding a comma, the second puts a quote inside 编号, and the
  // column 无此列 matches no field, so the report names it.
  const QString path =
      csvFile(QByteArray("编号,设备名称,数量,无此列\r\n"
                         "0004,\"扫描仪,A4\",3,x\r\n"
                         "0'05,投影仪,,y\r\n"));
  // Both commands import the same file in turn; the delete before each pass removes what the
  // previous one added, so each pass ends at 5 records (3 from SetUp plus 2).
  for (const char* command : {"dataAppend", "datainsert"}) {
    SCOPED_TRACE(command);
    db().exec("delete from 设备 where 名称 in ('扫描仪,A4', '投影仪')");
    window->refreshClick();
    // Picked with filter index 5, and no structure question is scripted, unlike the table files
    // picked with index 1 elsewhere in this file.
    prompter()
        .expectOpenFile("选择库文件", ui::FileChoice{path, 5})
        .expectMessage("系统提示",
                       "共导入2条数据\n以下列在当前表中找不到同名字段，没有导入：无此列",
                       ui::Icon::Information);
    trigger(*window, command);
    EXPECT_TRUE(prompter().done());
    // The first recorded prompt carries the open dialog's filter string, label and pattern pairs
    // joined by |.
    EXPECT_EQ(prompter().asked().first().text,
              "All (*.db;*.dbf;*.xls;*.xlsx;*.csv;*.xml)|*.db;*.dbf;*.xls;*.xlsx;*.csv;*.xml|"
              "Paradox db (*.db)|*.db|XBase dbf (*.dbf)|*.dbf|Excel(*.xls;*.xlsx)|*.xls;*.xlsx|"
              "CSV(逗号分隔)|*.csv|XML文档(*.xml)|*.xml");
    window->refreshClick();
    EXPECT_EQ(db().scalar("select 名称 from 设备 where 编号='0004'").toString(), "扫描仪,A4");
    EXPECT_EQ(db().scalar("select 数量 from 设备 where 编号='0004'").toInt(), 3);
    // The empty 数量 cell is stored as null; the quote in 0'05 is doubled inside the SQL literal.
    EXPECT_TRUE(db().scalar("select 数量 from 设备 where 编号='0''05'").isNull());
    EXPECT_EQ(window->records()->recordCount(), 5);
  }
}

TEST_P(GridImport, CsvThatMatchesNoColumnOrCannotBeReadWarnsAndImportsNothing) {
  auto window = open();
  const QString unreadable = files.file("目录.csv");
  // A directory with a .csv name cannot be opened as a file, giving the 无法打开文件 warning; the other
  // case's header 甲,乙 matches no field.
  ASSERT_TRUE(QDir().mkpath(unreadable));
  const QList<QPair<QString, QString>> cases = {
      {csvFile(QByteArray("甲,乙\r\n0004,扫描仪\r\n")),
       "导入的数据和当前表数据结构不同，导入失败！"},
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
  // Neither case wrote a row, so the three SetUp records remain.
  EXPECT_EQ(window->records()->recordCount(), 3);
}

// Table files made by tests/fixtures/foreign/make_fixtures.py and paradox/make_paradox.sh.
QString tableFile(const char* name) {
  // QOR_SOURCE_DIR must expand to a quoted string, since it is joined to the next literal at
  // compile time.
  return QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/foreign/") + QString::fromUtf8(name);
}

// Asked before a table file whose fields differ from the grid's is imported by field name.
const QString kDifferentFields = "导入的表和当前表数据结构不同，要继续使用导入功能吗？";

// The files' columns are not the grid's: after the question, the fields of the same name
// are filled (编号, 名称, 数量, 价格, and 备注 where the file has it) and the rest dropped and
// named.
TEST_P(GridImport, TableFilesWithOtherFieldsAreImportedByNameAfterTheQuestion) {
  struct Case {
    const char* file;
    const char* command;
    const char* lastNumber;  // of the record whose other cells are empty
    const char* remark;      // 备注 of 0002
    const char* leftOut;
  };
  const char* sheetLeftOut = "在用、购置日期、登记时间、开始时间、F10";
  // leftOut is the report's list of file columns with no field of the same name, joined by 、;
  // lastNumber differs because the dBase fixture's empty record is 0004.
  const Case cases[] = {
      {"设备.dbf", "dataAppend", "0004", "", "件数、条码、重量、在用、购置日期"},
      {"设备.xlsx", "datainsert", "0003", "二楼", sheetLeftOut},
      {"设备.xls", "dataAppend", "0003", "二楼", sheetLeftOut},
      {"paradox/设备.db", "datainsert", "0003", "二楼",
       "件数、重量、在用、购置日期、开始时间、登记时间、序号、金额、说明、标记、附件、对象"}};
  auto window = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The whole table is emptied so each file's three records are the only ones counted after
    // import.
    db().exec("delete from 设备");
    window->refreshClick();
    // offering checks the question shows both Yes and No; answering Yes lets the import go on.
    prompter()
        .expectOpenFile("选择库文件", ui::FileChoice{tableFile(c.file), 1})
        .expectMessage("系统提示", kDifferentFields, ui::Icon::Question, ui::Button::Yes)
        .offering(ui::Button::Yes | ui::Button::No)
        .expectMessage(
            "系统提示",
            QString("共导入3条数据\n以下列在当前表中找不到同名字段，没有导入：") + c.leftOut,
            ui::Icon::Information);
    trigger(*window, c.command);
    EXPECT_TRUE(prompter().done());
    window->refreshClick();
    EXPECT_EQ(window->records()->recordCount(), 3);
    EXPECT_EQ(db().scalar("select 名称 from 设备 where 编号='0001'").toString(), "激光打印机");
    EXPECT_EQ(db().scalar("select 数量 from 设备 where 编号='0002'").toInt(), 10);
    EXPECT_DOUBLE_EQ(db().scalar("select 价格 from 设备 where 编号='0001'").toDouble(), 2999.5);
    EXPECT_EQ(db().scalar("select 备注 from 设备 where 编号='0002'").toString(), c.remark);
    // The record with only 编号 filled stores 名称 as null, not as an empty string.
    EXPECT_TRUE(
        db().scalar(QString("select 名称 from 设备 where 编号='%1'").arg(c.lastNumber)).isNull());
  }
}

// A column reaches its field by the field's name (编号), its caption (设备名称, and 单价 although
// the grid titles it 单价(元)) or its grid title (使用部门); a column standing for no field is
// named in the report. Every file format finds the same fields.
TEST_P(GridImport, ColumnsFindTheirFieldsByNameCaptionOrTitleAndTheOthersAreReported) {
  // 名称 is reached by its caption, 价格 by its caption 单价 although its grid title is 单价(元), and 部门 by
  // its grid title 使用部门.
  dict->addField("设备管理", "名称", {{"Cfield", "设备名称"}});
  dict->addField("设备管理", "价格", {{"Cfield", "单价"}, {"GridTitleCaption", "单价(元)"}});
  dict->addField("设备管理", "部门", {{"GridTitleCaption", "使用部门"}});
  const QString csv =
      csvFile(QByteArray("编号,设备名称,使用部门,单价,使用人\r\n"
                         "0005,扫描仪,办公室,120.5,张三\r\n"
                         "0006,投影仪,后勤科,3000,李四\r\n"));
  const QString report = "共导入2条数据\n以下列在当前表中找不到同名字段，没有导入：使用人";
  // The xls, xlsx and dbf fixtures are picked with index 1 and bring the structure question; the
  // CSV, picked with 5, goes straight to the report, as the branch below scripts.
  const QPair<QString, int> files[] = {{tableFile("别名列.xls"), 1},
                                       {tableFile("别名列.xlsx"), 1},
                                       {tableFile("别名列.dbf"), 1},
                                       {csv, 5}};
  auto window = open();
  for (const auto& [file, filterIndex] : files) {
    SCOPED_TRACE(file.toStdString());
    // Only the two imported numbers are removed, so the three SetUp rows stay in place.
    db().exec("delete from 设备 where 编号 in ('0005', '0006')");
    window->refreshClick();
    prompter().expectOpenFile("选择库文件", ui::FileChoice{file, filterIndex});
    if (filterIndex == 1)
      prompter().expectMessage("系统提示", kDifferentFields, ui::Icon::Question, ui::Button::Yes);
    prompter().expectMessage("系统提示", report, ui::Icon::Information);
    trigger(*window, "dataAppend");
    EXPECT_TRUE(prompter().done());
    const auto rows = data::openRecordset(
        db(), "select 名称, 部门, 价格 from 设备 where 编号 in ('0005', '0006') order by 编号");
    QStringList stored;
    // Each row becomes 名称/部门/价格; QString::number prints 3000.0 as 3000, so integer and decimal
    // cells compare alike.
    for (rows->first(); !rows->eof(); rows->next())
      stored << rows->value(0).toString() + "/" + rows->value(1).toString() + "/" +
                    QString::number(rows->value(2).toDouble());
    EXPECT_EQ(stored, (QStringList{"扫描仪/办公室/120.5", "投影仪/后勤科/3000"}));
  }
}

// When the file has the grid's own fields, columns are matched by position and the plainer
// question 确定要导入数据吗？ replaces the structure question.
TEST_P(GridImport, TableFileWithTheGridsFieldsIsImportedByPositionAfterConfirmation) {
  auto window = open();
  prompter()
      .expectOpenFile("选择库文件", ui::FileChoice{tableFile("同结构.xlsx"), 1})
      .expectMessage("系统提示", "确定要导入数据吗？", ui::Icon::Question, ui::Button::Yes)
      .offering(ui::Button::Yes | ui::Button::No)
      .expectMessage("系统提示", "共导入2条数据", ui::Icon::Information);
  trigger(*window, "dataAppend");
  EXPECT_TRUE(prompter().done());
  EXPECT_EQ(window->records()->recordCount(), 5);
  EXPECT_EQ(db().scalar("select 部门 from 设备 where 编号='0005'").toString(), "办公室");
  EXPECT_DOUBLE_EQ(db().scalar("select 价格 from 设备 where 编号='0005'").toDouble(), 4200.5);
  // 0006 has no 部门 in the file, so it is stored as null.
  EXPECT_TRUE(db().scalar("select 部门 from 设备 where 编号='0006'").isNull());
}

// Covers both questions; a final count of 3 shows that answering No to either one wrote nothing.
TEST_P(GridImport, AnsweringNoToEitherQuestionImportsNothing) {
  const QPair<const char*, QString> cases[] = {{"同结构.xlsx", "确定要导入数据吗？"},
                                               {"设备.xlsx", kDifferentFields}};
  auto window = open();
  for (const auto& [file, question] : cases) {
    SCOPED_TRACE(file);
    prompter()
        .expectOpenFile("选择库文件", ui::FileChoice{tableFile(file), 1})
        .expectMessage("系统提示", question, ui::Icon::Question, ui::Button::No);
    trigger(*window, "datainsert");
    EXPECT_TRUE(prompter().done());
  }
  EXPECT_EQ(db().scalar("select count(*) from 设备").toInt(), 3);
}

// 库房 shares no field with 设备.dbf, so even after Yes to the structure question the import is
// refused with an Error icon and 库房 stays empty.
TEST_P(GridImport, TableFileWithoutOneFieldOfTheGridIsRefusedWhole) {
  dict->createTable("库房", {{"库位", "varchar(10)"}, {"容量", "integer"}});
  dict->addApplication("库房管理", "库房");
  auto window = open({}, "库房管理", "库房");
  prompter()
      .expectOpenFile("选择库文件", ui::FileChoice{tableFile("设备.dbf"), 1})
      .expectMessage("系统提示", kDifferentFields, ui::Icon::Question, ui::Button::Yes)
      .expectMessage("系统提示",
                     "数据导入失败，导入的收据表与在使用的表数据结构完全不同。\n"
                     "您可使用数据转换功能，实现不同数据库结构的表间转换!",
                     ui::Icon::Error);
  trigger(*window, "dataAppend");
  EXPECT_TRUE(prompter().done());
  EXPECT_EQ(db().scalar("select count(*) from 库房").toInt(), 0);
}

// Each file has an extension its bytes do not match, or does not exist; every case warns and the
// window keeps its 3 records.
TEST_P(GridImport, TableFilesThatCannotBeReadWarnAndImportNothing) {
  const QString text = files.file("文本.xls");
  ASSERT_TRUE(test::writeFile(text, "编号,名称\r\n"));
  const QString notDbf = files.file("文本.dbf");
  ASSERT_TRUE(test::writeFile(notDbf, "x"));
  const QString notParadox = files.file("文本.db");
  ASSERT_TRUE(test::writeFile(notParadox, "x"));
  const QPair<QString, QString> cases[] = {
      {text, "不是 Excel 工作簿: " + text},
      {notDbf, "无法读取 dBase 表，它已损坏或不是 dBase 文件: " + notDbf},
      {notParadox, "无法读取 Paradox 表，它已损坏或不是 Paradox 文件: " + notParadox},
      {files.file("无此文件.xlsx"), "无法打开文件 " + files.file("无此文件.xlsx")},
  };
  auto window = open();
  for (const auto& [path, message] : cases) {
    SCOPED_TRACE(path.toStdString());
    prompter()
        .expectOpenFile("选择库文件", ui::FileChoice{path, 1})
        .expectMessage("系统提示", message, ui::Icon::Warning);
    trigger(*window, "dataAppend");
    EXPECT_TRUE(prompter().done());
  }
  EXPECT_EQ(window->records()->recordCount(), 3);
}

// The dialog is cancelled (nullopt), yet the pending change to 0001 is already stored, so the
// window posts the edited record before asking for a file.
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

// The XML file of 导出数据... brings the same records back: quotes, empty cells and numbers
// as they were.
TEST_P(GridImport, XmlExportedByTheGridIsAppendedBackAsItWas) {
  // Exports to XML, declines opening the file, empties the table, then imports that file with the
  // same filter index 7; rows() writes null as <null>, so nulls and empty strings stay
  // distinguishable in the comparison.
  auto window = open();
  const QString path = files.file("设备.xml");
  const auto rows = [this] {
    QStringList shown;
    const auto records =
        data::openRecordset(db(), "select 编号,名称,部门,数量,价格,备注 from 设备 order by 编号");
    for (records->first(); !records->eof(); records->next()) {
      QStringList cells;
      for (int field = 0; field < records->fieldCount(); ++field)
        cells << (records->value(field).isNull() ? "<null>" : records->value(field).toString());
      shown << cells.join('|');
    }
    return shown;
  };
  const QStringList before = rows();
  // The save dialog is expected with an empty title and answered with the XML path.
  prompter().expectSaveFile("", ui::FileChoice{path, 7});
  prompter().expectMessage("系统提示", path + "文件已生成!打开吗？", ui::Icon::Information,
                           ui::Button::No);
  trigger(*window, "DataExport");
  db().exec("delete from 设备");
  window->refreshClick();
  ASSERT_EQ(window->records()->recordCount(), 0);

  prompter()
      .expectOpenFile("选择库文件", ui::FileChoice{path, 7})
      .expectMessage("系统提示", "共导入3条数据", ui::Icon::Information);
  trigger(*window, "dataAppend");
  EXPECT_TRUE(prompter().done());
  // Every cell of every row, ordered by 编号, must equal what was there before the export.
  EXPECT_EQ(rows(), before);
  window->refreshClick();
  EXPECT_EQ(window->records()->recordCount(), 3);
}

// Runs every test once for each library kind in kLibraryKinds, named by libraryKindName.
INSTANTIATE_TEST_SUITE_P(Engines, GridImport, test::kLibraryKinds, test::libraryKindName);

}  // namespace
