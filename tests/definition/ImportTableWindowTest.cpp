/*
 * Drives TfrmImportTable on a fresh library through its named widgets. A file is chosen through
 * the scripted open-file dialog or typed into sourceFile, its tables fill tableList, and btnStart
 * copies one table, or all of them, into the library. The dialog's answer is a FileChoice that
 * carries the path and a Filter index. Results are checked through the prompter's scripted
 * messages, queries on the library connection, and importedAny().
 */
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "definition/windows/TfrmImportTable.h"
#include "platform/data/Connection.h"
#include "support/AccessFileWriter.h"
#include "support/BuildPaths.h"
#include "support/FileContents.h"
#include "support/LibraryFixture.h"
#include "support/TempDir.h"

namespace qor::test {

namespace {

const QString kAccessFolder = QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/access");
const QString kOwnFixtures = QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/foreign");

// One-based positions of the description|pattern pairs in kFilter, from Access first to Excel
// fourth.
enum Filter { kAccess = 1, kDBase, kParadox, kExcel };
const QString kFilter =
    "Access(*.mdb;*.accdb)|*.mdb;*.accdb|XBase dbf (*.dbf)|*.dbf|Paradox db (*.db)|*.db|"
    "Excel(*.xls;*.xlsx)|*.xls;*.xlsx";

// The import window on a fresh library, driven through its named components.
class ImportTableWindow : public ::testing::Test {
 protected:
  // EXPECT_NE records a missing widget without stopping the test, and nullptr is still returned.
  template <class T>
  T* child(const char* name) {
    T* found = window.findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QStringList items(const char* list) {
    QStringList texts;
    for (int i = 0; i < child<QListWidget>(list)->count(); ++i)
      texts << child<QListWidget>(list)->item(i)->text();
    return texts;
  }
  // An ASSERT_EQ failure returns from this helper only, not from the calling test.
  void click(const char* list, const QString& text) {
    auto* widget = child<QListWidget>(list);
    const auto found = widget->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    emit widget->itemClicked(found.first());
  }
  // Chooses the file through the window's file dialog.
  void chooseFile(const QString& path, Filter filter) {
    library.prompter().expectOpenFile("选择数据文件", ui::FileChoice{path, filter});
    child<QPushButton>("btnBrowse")->click();
  }
  void start() { child<QPushButton>("btnStart")->click(); }
  data::Connection& db() { return library.connection(); }

  // Declared before window so it is built first and the window can take its connection and
  // prompter.
  LibraryFixture library;
  definition::TfrmImportTable window{library.connection(), library.prompter()};
};

TEST_F(ImportTableWindow, ImportsTheChosenAccessTableWithItsRows) {
  window.setFolder(kAccessFolder);
  chooseFile(kAccessFolder + "/nwind.mdb", kAccess);
  // The first dialog question carries kFilter and starts in the folder given to setFolder.
  EXPECT_EQ(library.prompter().asked().first().text, kFilter);
  EXPECT_EQ(library.prompter().asked().first().initial, kAccessFolder);
  // Opening a file switches pages to index 1, where the tables are listed.
  EXPECT_EQ(child<QTabWidget>("pages")->currentIndex(), 1);
  EXPECT_TRUE(items("tableList").contains("Customers"));
  click("tableList", "Customers");
  // Clicking a table proposes its own name as the target, which may be changed before Start.
  EXPECT_EQ(child<QLineEdit>("targetName")->text(), "Customers");
  child<QLineEdit>("targetName")->setText("客户");
  library.prompter().expectMessage("系统提示", "数据表\"客户\"导入成功,导入记录91!",
                                   ui::Icon::Information);
  start();
  EXPECT_TRUE(library.prompter().done());
  EXPECT_TRUE(window.importedAny());
  EXPECT_EQ(db().scalar("select count(*) from 客户").toInt(), 91);
}

// While a large table is copied the rows are counted and "取消(&C)" stops it: the table is
// not made.
TEST_F(ImportTableWindow, ALargeTableShowsItsRowsAndCanBeCancelled) {
  TempDir dir;
  // writeAccessFile builds a large table named big in a temporary folder. btnCancel stays hidden
  // until an import runs.
  writeAccessFile({"--bench", "10000"}, dir.file("big.mdb"));
  chooseFile(dir.file("big.mdb"), kAccess);
  click("tableList", "big");
  auto* cancel = child<QPushButton>("btnCancel");
  EXPECT_TRUE(cancel->isHidden());
  QString shown;
  // Runs at the first look at the events, once the first part of the rows is stored.
  QTimer::singleShot(0, &window, [&] {
    shown = child<QLabel>("lblRows")->text();
    cancel->click();
  });
  library.prompter().expectMessage("系统提示", "导入已取消，数据表\"big\"没有建立。",
                                   ui::Icon::Information);
  start();
  EXPECT_TRUE(library.prompter().done());
  // The label showed a copy count before the cancel, the table was not created, and Cancel is
  // hidden again afterwards.
  EXPECT_TRUE(shown.startsWith("正在导入 big ... 已复制 ")) << shown.toStdString();
  EXPECT_FALSE(db().tableExists("big"));
  EXPECT_FALSE(window.importedAny());
  EXPECT_TRUE(cancel->isHidden());
}

TEST_F(ImportTableWindow, DBaseFileIsItsOwnTableAndMayBeImportedWithoutRows) {
  chooseFile(kOwnFixtures + "/设备.dbf", kDBase);
  EXPECT_EQ(child<QLineEdit>("targetName")->text(), "设备");
  // With copyRows unticked only the columns are created, so the success message carries no record
  // count and the table is empty.
  child<QCheckBox>("copyRows")->setChecked(false);
  library.prompter().expectMessage("系统提示", "数据表\"设备\"导入成功!", ui::Icon::Information);
  start();
  EXPECT_TRUE(library.prompter().done());
  EXPECT_TRUE(db().hasColumn("设备", "购置日期"));
  EXPECT_EQ(db().scalar("select count(*) from 设备").toInt(), 0);
}

// The table of tests/fixtures/foreign/paradox/make_paradox.c, with its text in code page 936,
// its memos from the blob file and its times and OLE objects in the library's column types.
TEST_F(ImportTableWindow, ParadoxFileIsItsOwnTableAndIsImportedWithItsRows) {
  chooseFile(kOwnFixtures + "/paradox/设备.db", kParadox);
  EXPECT_EQ(child<QLineEdit>("targetName")->text(), "设备");
  library.prompter().expectMessage("系统提示", "数据表\"设备\"导入成功,导入记录3!",
                                   ui::Icon::Information);
  start();
  EXPECT_TRUE(library.prompter().done());
  EXPECT_EQ(db().scalar("select 名称 from 设备 where 编号 = '0002'").toString(), "扫描仪,A4");
  EXPECT_EQ(db().scalar("select length(说明) from 设备 where 编号 = '0001'").toInt(), 1320);
  // The OLE column is read back as a byte array and compared byte for byte.
  EXPECT_EQ(db().scalar("select 对象 from 设备 where 编号 = '0002'").toByteArray(),
            "OLE \xb6\xd4\xcf\xf3");
  EXPECT_EQ(db().scalar("select count(*) from 设备 where 名称 is null").toInt(), 1);
}

// Every sheet under its own name; No to the replace question skips that one only.
TEST_F(ImportTableWindow, AllTablesSkipsTheOneTheUserKeeps) {
  // 设备 exists beforehand, so importing all sheets asks to replace it. No keeps the old table, with
  // its column a, while 空表 is still created, and the total counts only that one. The trailing $ of
  // sheet names is dropped from table names.
  db().exec("create table 设备 (a varchar(10))");
  chooseFile(kOwnFixtures + "/设备.xlsx", kExcel);
  EXPECT_EQ(items("tableList"), (QStringList{"设备$", "空表$"}));
  child<QCheckBox>("allTables")->setChecked(true);
  library.prompter()
      .expectMessage("系统提示！", "数据表\"设备\"已存在，确认要删除重建吗?", ui::Icon::Question,
                     ui::Button::No)
      .offering(ui::Button::Yes | ui::Button::No)
      .expectMessage("系统提示", "共导入数据表1个!", ui::Icon::Information);
  start();
  EXPECT_TRUE(library.prompter().done());
  EXPECT_TRUE(db().hasColumn("设备", "a"));
  EXPECT_TRUE(db().tableExists("空表"));
  // The progress widget is hidden again once the run ends.
  EXPECT_FALSE(child<QWidget>("progress")->isVisible());
}

TEST_F(ImportTableWindow, PreviewShowsTheChosenTableAndTheWindowGrows) {
  window.show();
  chooseFile(kOwnFixtures + "/同结构.xlsx", kExcel);
  click("tableList", "设备$");
  // Showing the preview grows the window to 525 with the table's two rows, and hiding it returns
  // the window to 373.
  auto* toggle = child<QPushButton>("showTable");
  EXPECT_EQ(toggle->text(), "显示数据表");
  toggle->click();
  EXPECT_EQ(toggle->text(), "不显示数据表");
  EXPECT_EQ(window.height(), 525);
  ASSERT_NE(child<QTableView>("preview")->model(), nullptr);
  EXPECT_EQ(child<QTableView>("preview")->model()->rowCount(), 2);
  toggle->click();
  EXPECT_EQ(window.height(), 373);
}

// A typed path opens on Enter (and only opens: the window stays); the file dialog then starts
// in the folder of the file opened last.
TEST_F(ImportTableWindow, ATypedPathOpensOnEnterAndTheDialogFollowsIt) {
  window.show();
  auto* path = child<QLineEdit>("sourceFile");
  path->setFocus();
  path->setText(kOwnFixtures + "/设备.dbf");  // typed keys carry no Chinese characters
  // Enter opens the file and the window stays visible. The next dialog then starts in that file's
  // folder.
  QTest::keyClick(path, Qt::Key_Return);
  EXPECT_EQ(child<QLineEdit>("targetName")->text(), "设备");
  EXPECT_TRUE(window.isVisible());

  // A nullopt answer leaves the file opened before in place, so its two sheets are still listed at
  // the end.
  library.prompter().expectOpenFile("选择数据文件", std::nullopt);
  child<QPushButton>("btnBrowse")->click();
  EXPECT_EQ(library.prompter().asked().last().initial, kOwnFixtures);
  chooseFile(kOwnFixtures + "/设备.xlsx", kExcel);
  library.prompter().expectOpenFile("选择数据文件", std::nullopt);
  child<QPushButton>("btnBrowse")->click();
  EXPECT_TRUE(library.prompter().done());
  EXPECT_EQ(items("tableList"), (QStringList{"设备$", "空表$"}));
}

TEST_F(ImportTableWindow, UnreadableFileIsReportedAndNothingIsImported) {
  TempDir folder;
  // A text file named .db is chosen as Paradox and cannot be read. The error names the file, and
  // Start afterwards imports nothing.
  ASSERT_TRUE(writeFile(folder.file("客户.db"), "编号,名称\r\n"));
  library.prompter()
      .expectOpenFile("选择数据文件", ui::FileChoice{folder.file("客户.db"), kParadox})
      .expectMessage("系统提示",
                     "无法读取 Paradox 表，它已损坏或不是 Paradox 文件: " + folder.file("客户.db"),
                     ui::Icon::Error);
  child<QPushButton>("btnBrowse")->click();
  EXPECT_TRUE(library.prompter().done());
  start();
  EXPECT_FALSE(window.importedAny());
}

}  // namespace

}  // namespace qor::test
