#include <gtest/gtest.h>
#include <QFile>
#include <memory>

#include "office/DocxReadBack.h"
#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ExportFormats.h"
#include "platform/ui/GridExport.h"
#include "support/FileContents.h"
#include "support/ScriptedPrompter.h"
#include "support/SqliteLibrary.h"

using namespace qor;
using ui::Button;
using ui::Icon;

namespace {

const QString kCaption = QStringLiteral("系统提示");

// A grid over the table 设备 of a library file, as a grid window shows it.
class GridExport : public ::testing::Test {
 protected:
  void SetUp() override {
    library.db.exec(QStringLiteral(
        "create table 设备 (id INTEGER PRIMARY KEY AUTOINCREMENT, 名称 varchar(20), 单价 float)"));
    library.db.exec(
        QStringLiteral("insert into 设备 (名称, 单价) values ('打印机', 1234.5), ('扫描仪', 12)"));
    records->setSql(QStringLiteral("select * from 设备"));
    records->open();
    model = std::make_unique<data::RecordsetModel>(records);
    grid.setModel(model.get());
  }

  QString file(const QString& name) const { return library.dir.file(name); }

  void exportThrough(test::ScriptedPrompter& prompter) {
    ui::exportGrid({grid, *records}, prompter, [this](const QString& path) { opened << path; });
  }

  test::SqliteLibrary library;
  std::shared_ptr<data::Recordset> records = std::make_shared<data::Recordset>(library.db);
  std::unique_ptr<data::RecordsetModel> model;
  ui::DataGrid grid;
  QStringList opened;
};

}  // namespace

TEST_F(GridExport, WritesTheChosenFormatUnderItsExtensionAndOpensItOnYes) {
  test::ScriptedPrompter prompter;
  prompter.expectSaveFile(QString(), ui::FileChoice{file("设备"), 1});
  prompter
      .expectMessage(kCaption, file("设备.txt") + QStringLiteral("文件已生成!打开吗？"),
                     Icon::Information, Button::Yes)
      .offering(Button::Yes | Button::No);
  exportThrough(prompter);
  EXPECT_EQ(opened, QStringList{file("设备.txt")});
  EXPECT_TRUE(test::readFile(file("设备.txt")).contains(QStringLiteral("打印机\t1234.5").toUtf8()));
  EXPECT_EQ(prompter.asked().first().text, ui::exportFilter());
}

TEST_F(GridExport, EveryFormatWritesItsFileAndNothingOpensOnNo) {
  for (int filter = 1; filter <= 8; ++filter) {
    const QString path = file(QStringLiteral("导出%1.").arg(filter) +
                              ui::exportExtension(ui::exportFormatOfFilter(filter)));
    test::ScriptedPrompter prompter;
    prompter.expectSaveFile(QString(), ui::FileChoice{path, filter});
    prompter.expectMessage(kCaption, path + QStringLiteral("文件已生成!打开吗？"),
                           Icon::Information, Button::No);
    exportThrough(prompter);
    EXPECT_GT(QFile(path).size(), 0) << path.toStdString();
  }
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(GridExport, CsvOfNoRecordsSaysSoInsteadOfOfferingAFileThatIsNotThere) {
  records->setFilter(QStringLiteral("名称 = '没有'"));
  records->setFiltered(true);
  test::ScriptedPrompter prompter;
  prompter.expectSaveFile(QString(), ui::FileChoice{file("空"), 5});
  prompter.expectMessage(kCaption, QStringLiteral("当前的数据记录为空!"), Icon::Information);
  exportThrough(prompter);
  EXPECT_FALSE(QFile::exists(file("空.csv")));
}

TEST_F(GridExport, AFailureIsShownWithItsReasonAndNothingIsOffered) {
  test::ScriptedPrompter prompter;
  prompter.expectSaveFile(QString(), ui::FileChoice{QStringLiteral("/nonexistent-folder/设备"), 6});
  prompter.expectMessage(kCaption, QString(), Icon::Error);
  exportThrough(prompter);
  EXPECT_TRUE(
      prompter.asked().last().text.contains(QStringLiteral("/nonexistent-folder/设备.docx")));
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(GridExport, WordTableHoldsTheWholeGridWhateverIsSelected) {
  library.db.exec(QStringLiteral("insert into 设备 (名称, 单价) values ('投影仪', 5000)"));
  records->requery();
  grid.selectRow(0);
  grid.selectionModel()->select(model->index(1, 0),
                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
  ASSERT_EQ(ui::GridExportTable(grid, ui::GridPart::Selection).rowCount(), 2);
  test::ScriptedPrompter prompter;
  prompter.expectSaveFile(QString(), ui::FileChoice{file("设备"), 6});
  prompter.expectMessage(kCaption, file("设备.docx") + QStringLiteral("文件已生成!打开吗？"),
                         Icon::Information, Button::No);
  exportThrough(prompter);
  const QList<QStringList> rows = test::docxTableRows(file("设备.docx"));
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[3],
            (QStringList{QStringLiteral("3"), QStringLiteral("投影仪"), QStringLiteral("5000")}));
}

TEST_F(GridExport, RichTextMemosAreExportedAsTheirPlainText) {
  library.db.exec(QStringLiteral("alter table 设备 add 说明 text"));
  library.db.exec(QStringLiteral("update 设备 set 说明 = '{\\rtf1 带格式的说明}'"));
  records->close();
  records->open();
  records->field(records->fieldIndex(QStringLiteral("说明"))).kind = data::FieldKind::FmtMemo;
  model->refreshFields();
  const ui::RichTextReader plain = [](const QByteArray& rtf) {
    return QString::fromUtf8(rtf).remove(QStringLiteral("{\\rtf1 ")).remove(u'}');
  };
  const ui::GridExportTable table(grid, ui::GridPart::Whole, plain);
  ASSERT_EQ(table.columns().last().title, QStringLiteral("说明"));
  EXPECT_EQ(table.text(0, int(table.columns().size()) - 1), QStringLiteral("带格式的说明"));
}

TEST_F(GridExport, CancellingTheDialogWritesNothing) {
  test::ScriptedPrompter prompter;
  prompter.expectSaveFile(QString(), std::nullopt);
  exportThrough(prompter);
  EXPECT_TRUE(QDir(library.dir.path()).entryList({QStringLiteral("设备*")}, QDir::Files).isEmpty());
}
