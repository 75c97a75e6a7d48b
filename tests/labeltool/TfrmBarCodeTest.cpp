#include "labeltool/windows/TfrmBarCode.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include "EquipmentLibrary.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/RecordsetModel.h"
#include "platform/ui/DataGrid.h"
#include "support/BuildPaths.h"
#include "support/FileContents.h"
#include "support/PdfTools.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "support/XlsReadBack.h"

using qor::labeltool::TfrmBarCode;
using qor::test::EquipmentRow;
using qor::ui::Button;
using qor::ui::Icon;

namespace {

const QString kPassword = QStringLiteral("40925316");

QStringList sorted(QStringList list) {
  list.sort();
  return list;
}

QStringList items(const QComboBox& list) {
  QStringList values;
  for (int i = 0; i < list.count(); ++i) values << list.itemText(i);
  return values;
}

class BarCodeWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    rows = qor::test::demoEquipment();
    qor::test::createEquipmentLibrary(dir.path(), rows);
  }

  std::unique_ptr<TfrmBarCode> openWindow() {
    auto window = std::make_unique<TfrmBarCode>(dir.path(), kPassword, prompter);
    window->show();
    return window;
  }

  static QComboBox& list(TfrmBarCode& window, const char* name) {
    return *window.findChild<QComboBox*>(QLatin1String(name));
  }
  static QTableView& grid(TfrmBarCode& window) {
    return *window.findChild<QTableView*>(QStringLiteral("DBGridEh1"));
  }
  static void choose(TfrmBarCode& window, const char* name, const QString& value) {
    QComboBox& box = list(window, name);
    box.setCurrentIndex(box.findText(value));
    ASSERT_GE(box.currentIndex(), 0) << value.toStdString();
  }
  static void click(TfrmBarCode& window, const char* button) {
    window.findChild<QPushButton*>(QLatin1String(button))->click();
  }
  // The values of one column as the grid lists them.
  static QStringList column(TfrmBarCode& window, int c) {
    const QAbstractItemModel* model = grid(window).model();
    QStringList values;
    for (int r = 0; r < model->rowCount(); ++r) values << model->index(r, c).data().toString();
    return values;
  }
  QStringList numbersWhere(const std::function<bool(const EquipmentRow&)>& keep) const {
    QStringList numbers;
    for (const EquipmentRow& row : rows)
      if (keep(row)) numbers << row.number;
    return numbers;
  }
  void copyShippedReport() {
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(QOR_SOURCE_DIR "/labeltool/bgsb.frm"), dir.file("bgsb.frm")));
  }

  qor::test::TempDir dir;
  QList<EquipmentRow> rows;
  qor::test::ScriptedPrompter prompter;
};

}  // namespace

TEST_F(BarCodeWindow, OpensTheListWithItsTitlesAndFillsTheChoiceLists) {
  auto window = openWindow();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("办公设备条码打印输出管理"));
  EXPECT_EQ(window->size(), QSize(790, 525));
  EXPECT_LE(
      (window->frameGeometry().center() - window->screen()->geometry().center()).manhattanLength(),
      4);
  EXPECT_EQ(window->focusWidget(), &grid(*window));
  EXPECT_EQ(grid(*window).currentIndex().row(), 0);
  const QAbstractItemModel* model = grid(*window).model();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->rowCount(), rows.size());
  QStringList titles;
  QList<int> widths;
  for (int c = 0; c < model->columnCount(); ++c) {
    titles << model->headerData(c, Qt::Horizontal).toString();
    widths << grid(*window).columnWidth(c);
  }
  EXPECT_EQ(titles, (QStringList{"设备编号", "资产名称", "类别", "部门", "使用情况", "存放地点",
                                 "保管员"}));
  EXPECT_EQ(widths, (QList<int>{102, 121, 84, 77, 86, 110, 118}));
  // One footer row, shown under the columns and empty.
  auto* footed = qobject_cast<qor::ui::DataGrid*>(&grid(*window));
  ASSERT_NE(footed, nullptr);
  EXPECT_EQ(footed->footerRowCount(), 1);
  EXPECT_FALSE(footed->footerCellRect(0, 0).isEmpty());
  for (int c = 0; c < model->columnCount(); ++c) EXPECT_EQ(footed->footerText(0, c), QString());

  // Blank and all-space values are not offered; values with blanks keep them.
  EXPECT_EQ(sorted(items(list(*window, "fl"))), sorted({"电脑", "打印机", "复印机"}));
  EXPECT_EQ(sorted(items(list(*window, "bm"))), sorted({"财务部", " 办公室 ", "技术'部"}));
  EXPECT_EQ(sorted(items(list(*window, "state"))), sorted({"在用", "闲置"}));
  for (const char* name : {"fl", "bm", "state"})
    EXPECT_EQ(list(*window, name).currentIndex(), -1) << name;
}

TEST_F(BarCodeWindow, QueryNarrowsTheListToTheChosenValues) {
  auto window = openWindow();
  const auto listed = [&] { return sorted(column(*window, 0)); };

  click(*window, "btnQuery");
  EXPECT_EQ(listed(), sorted(numbersWhere([](const EquipmentRow&) { return true; })));

  choose(*window, "state", QStringLiteral("闲置"));
  click(*window, "btnQuery");
  EXPECT_EQ(listed(),
            sorted(numbersWhere([](const EquipmentRow& r) { return r.state == "闲置"; })));

  choose(*window, "bm", QStringLiteral(" 办公室 "));
  click(*window, "btnQuery");
  EXPECT_EQ(listed(), sorted(numbersWhere([](const EquipmentRow& r) {
              return r.department == " 办公室 " && r.state == "闲置";
            })));

  // The filtered list starts on its first row.
  EXPECT_EQ(grid(*window).currentIndex().row(), 0);

  // A value with a quote filters like any other.
  choose(*window, "bm", QStringLiteral("技术'部"));
  choose(*window, "fl", QStringLiteral("电脑"));
  click(*window, "btnQuery");
  const QStringList quoted = numbersWhere([](const EquipmentRow& r) {
    return r.category == "电脑" && r.department == "技术'部" && r.state == "闲置";
  });
  ASSERT_FALSE(quoted.isEmpty());
  EXPECT_EQ(listed(), sorted(quoted));

  // Text typed over a chosen entry, or typed alone, adds no condition.
  list(*window, "fl").setEditText(QStringLiteral("电"));
  list(*window, "bm").setCurrentIndex(-1);
  list(*window, "bm").setEditText(QStringLiteral("财务部"));
  click(*window, "btnQuery");
  EXPECT_EQ(listed(),
            sorted(numbersWhere([](const EquipmentRow& r) { return r.state == "闲置"; })));
}

TEST_F(BarCodeWindow, TitleClicksSortAscendingThenDescendingThenAscending) {
  auto window = openWindow();
  QHeaderView* titles = grid(*window).horizontalHeader();
  const auto clickTitle = [&](int c) {
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                      QPoint(titles->sectionViewportPosition(c) + 10, titles->height() / 2));
  };
  const QStringList ascending = sorted(column(*window, 0));
  QStringList descending = ascending;
  std::reverse(descending.begin(), descending.end());
  auto* model = qobject_cast<qor::data::RecordsetModel*>(grid(*window).model());
  ASSERT_NE(model, nullptr);

  // The marker points up after an ascending sort: Qt's up arrow is its "descending".
  const auto shownMarker = [&] {
    return titles->sortIndicatorOrder() == Qt::DescendingOrder ? "up" : "down";
  };
  // The row the user is on stays the current row through every sort.
  grid(*window).setCurrentIndex(model->index(4, 1));
  const QString currentNumber = column(*window, 0).at(4);
  const auto currentRowNumber = [&] {
    const QModelIndex current = grid(*window).currentIndex();
    return current.isValid() ? model->index(current.row(), 0).data().toString() : QString();
  };

  clickTitle(0);
  EXPECT_EQ(column(*window, 0), ascending);
  EXPECT_EQ(model->sortIndicator(0), Qt::AscendingOrder);
  EXPECT_STREQ(shownMarker(), "up");
  EXPECT_EQ(currentRowNumber(), currentNumber);
  clickTitle(0);
  EXPECT_EQ(column(*window, 0), descending);
  EXPECT_EQ(model->sortIndicator(0), Qt::DescendingOrder);
  EXPECT_STREQ(shownMarker(), "down");
  EXPECT_EQ(currentRowNumber(), currentNumber);
  clickTitle(0);
  EXPECT_EQ(column(*window, 0), ascending);
  EXPECT_EQ(model->sortIndicator(0), Qt::AscendingOrder);

  // Another column starts ascending again and takes the marker.
  clickTitle(1);
  EXPECT_EQ(model->sortIndicator(0), std::nullopt);
  EXPECT_EQ(model->sortIndicator(1), Qt::AscendingOrder);
  EXPECT_EQ(currentRowNumber(), currentNumber);
}

TEST_F(BarCodeWindow, ExportWritesTheListedRowsInListOrderAndOffersToOpenThem) {
  auto window = openWindow();
  choose(*window, "bm", QStringLiteral("财务部"));
  click(*window, "btnQuery");
  window->DBGridEh1TitleBtnClick(0);
  window->DBGridEh1TitleBtnClick(0);  // descending

  const QString chosen = dir.file("设备清单.txt");
  const QString written = chosen + QStringLiteral(".xls");
  {
    // An earlier export of the same name is replaced without a question.
    QFile earlier(written);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("old");
  }
  QString opened;
  window->setFileOpener([&](const QString& path) { opened = path; });
  prompter.expectSaveFile({}, qor::ui::FileChoice{chosen, 1})
      .expectMessage(QStringLiteral("系统提示！"), written + QStringLiteral("文件已生成!打开吗？"),
                     Icon::Information, Button::Yes);
  click(*window, "btnExcel");
  ASSERT_TRUE(prompter.done());
  EXPECT_EQ(prompter.asked().first().text, QStringLiteral("Excel文档(*.xls)|*.xls"));
  EXPECT_EQ(prompter.asked().first().existing, qor::ui::ExistingFile::Replace);
  EXPECT_EQ(opened, written);

  QList<QStringList> expected = {
      {"设备编号", "资产名称", "类别", "部门", "使用情况", "存放地点", "保管员"}};
  const QAbstractItemModel* model = grid(*window).model();
  for (int r = 0; r < model->rowCount(); ++r) {
    QStringList row;
    for (int c = 0; c < model->columnCount(); ++c) row << model->index(r, c).data().toString();
    expected << row;
  }
  ASSERT_EQ(expected.size(), 11);
  EXPECT_EQ(qor::test::readXlsFirstSheet(written).rows, expected);

  EXPECT_EQ(qor::test::readXlsWithLibreOffice(written).rows, expected);
}

TEST_F(BarCodeWindow, ExportCutsTextLongerThanACellAndSaysSoOnce) {
  const QString longText = QString(QStringLiteral("长")).repeated(40000);
  {
    qor::data::Connection library;
    library.open(qor::data::ConnectionString::libraryFile(dir.file("办公设备.qor"), kPassword));
    library.exec(QStringLiteral("update 设备管理 set 存放地点 = :long where 设备编号 in (:a, :b)"),
                 {{QStringLiteral("long"), longText},
                  {QStringLiteral("a"), rows[3].number},
                  {QStringLiteral("b"), rows[7].number}});
  }
  auto window = openWindow();
  const int locationColumn = 5;
  const QStringList locations = column(*window, locationColumn);
  const int firstLong = int(locations.indexOf(longText));
  ASSERT_GE(firstLong, 0);

  const QString written = dir.file("long.xls");
  prompter.expectSaveFile({}, qor::ui::FileChoice{written, 1})
      .expectMessage(QStringLiteral("系统提示"),
                     QStringLiteral("2个单元格的文字超过Excel单元格的上限32767个字符，已截断保存"
                                    "(第一个在第%1行第6列)。")
                         .arg(firstLong + 2),
                     Icon::Warning)
      .expectMessage(QStringLiteral("系统提示！"), written + QStringLiteral("文件已生成!打开吗？"),
                     Icon::Information, Button::No);
  click(*window, "btnExcel");
  ASSERT_TRUE(prompter.done());

  const auto sheet = qor::test::readXlsWithLibreOffice(written);
  ASSERT_EQ(sheet.rows.size(), locations.size() + 1);
  for (qsizetype r = 0; r < locations.size(); ++r)
    EXPECT_EQ(sheet.rows[r + 1][locationColumn], locations[r].left(32767)) << r;
}

TEST_F(BarCodeWindow, ExportThatCannotWriteShowsTheErrorAndAsksNothingMore) {
  auto window = openWindow();
  prompter.expectSaveFile({}, qor::ui::FileChoice{dir.file("no/such/folder/a.xls"), 1})
      .expectMessage(QStringLiteral("qorlabel"), {}, Icon::Error);
  click(*window, "btnExcel");
  EXPECT_FALSE(QFile::exists(dir.file("no/such/folder/a.xls")));
}

TEST_F(BarCodeWindow, PrintWithoutTheReportFileWarnsAndOpensNoPreview) {
  auto window = openWindow();
  prompter.expectMessage(QStringLiteral("系统提示"), QStringLiteral("报表文件bgsb.frm未发现错误!"),
                         Icon::Warning);
  click(*window, "btnPrint");
  EXPECT_EQ(window->findChild<QPrintPreviewDialog*>(), nullptr);
}

TEST_F(BarCodeWindow, PrintWithAFaultyReportNamesTheKeyUnderTheWarning) {
  ASSERT_TRUE(qor::test::writeFile(dir.file("bgsb.frm"), "[Page]\nColumns=65536\nRows=65536\n"));
  auto window = openWindow();
  prompter
      .expectMessage(QStringLiteral("系统提示"), QStringLiteral("报表文件bgsb.frm未发现错误!"),
                     Icon::Warning)
      .withDetail(dir.file("bgsb.frm") +
                  QStringLiteral(": [Page] Columns=65536 无效，应为1到100之间的整数"));
  click(*window, "btnPrint");
  EXPECT_EQ(window->findChild<QPrintPreviewDialog*>(), nullptr);
}

TEST_F(BarCodeWindow, PrintPreviewShowsOnePageForEveryTwentyFourListedRows) {
  copyShippedReport();
  auto window = openWindow();
  const auto previewPages = [&] {
    click(*window, "btnPrint");
    auto* preview = window->findChild<QPrintPreviewDialog*>(QStringLiteral("labelPreview"));
    if (!preview) return -1;
    QCoreApplication::processEvents();
    const int pages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return pages;
  };
  EXPECT_EQ(previewPages(), 2);  // 30 rows
  choose(*window, "bm", QStringLiteral("财务部"));
  click(*window, "btnQuery");
  EXPECT_EQ(previewPages(), 1);  // 10 rows
}

TEST_F(BarCodeWindow, LabelPdfCarriesADecodableBarcodeForEveryListedRow) {
  copyShippedReport();
  auto window = openWindow();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.file("labels.pdf"));
  ASSERT_TRUE(window->printLabels(printer));

  EXPECT_EQ(qor::test::pdfPageCount(dir.file("labels.pdf")), (rows.size() + 23) / 24);
  EXPECT_EQ(sorted(qor::test::pdfBarcodes(dir.file("labels.pdf"))),
            sorted(numbersWhere([](const EquipmentRow&) { return true; })));
}

// The folder's mode bits decide, so this holds when the administrator runs it too.
TEST_F(BarCodeWindow, ListsALibraryInAFolderThatCannotBeWritten) {
  const QFileDevice::Permissions readAndEnter = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
  ASSERT_TRUE(QFile::setPermissions(dir.path(), readAndEnter));
  {
    auto window = openWindow();
    EXPECT_TRUE(prompter.done());
    ASSERT_NE(grid(*window).model(), nullptr);
    EXPECT_EQ(grid(*window).model()->rowCount(), rows.size());
    // Nothing is made beside the library while it is open (no journal, no shared memory).
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"办公设备.qor"});
  }
  QFile::setPermissions(dir.path(), readAndEnter | QFileDevice::WriteOwner);
}

TEST(BarCodeWindowOverAnUnusableLibrary, ShowsTheDatabaseErrorAndOpensEmpty) {
  const struct {
    const char* library;
    std::function<void(const QString& folder)> prepare;
    const char* message = "";  // empty: any text
    const char* cause = "";    // under the message, after the library's path
  } cases[] = {
      {"missing", [](const QString&) {}, "数据库连接未打开"},
      {"empty",
       [](const QString& folder) {
         ASSERT_TRUE(
             qor::test::writeFile(QDir(folder).filePath(QStringLiteral("办公设备.qor")), {}));
       },
       "数据库连接未打开", "文件不是资源库数据库: 文件是空的: "},
      {"without the equipment table",
       [](const QString& folder) {
         qor::data::Connection library;
         library.create(qor::data::ConnectionString::libraryFile(
             QDir(folder).filePath(QStringLiteral("办公设备.qor")), kPassword));
         library.exec(QStringLiteral("create table 其他 (ID integer)"));
       }},
      {"not a database",
       [](const QString& folder) {
         QFile file(QDir(folder).filePath(QStringLiteral("办公设备.qor")));
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write(QByteArray(4096, 'x'));
       },
       "数据库连接未打开", "无法读取 Access 数据库，它已损坏或不是 Access 文件: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.library);
    qor::test::TempDir dir;
    c.prepare(dir.path());
    const bool existed = QFile::exists(dir.file("办公设备.qor"));
    qor::test::ScriptedPrompter prompter;
    prompter.expectMessage(QStringLiteral("qorlabel"), QString::fromUtf8(c.message), Icon::Error);
    if (*c.cause) prompter.withDetail(QString::fromUtf8(c.cause) + dir.file("办公设备.qor"));
    TfrmBarCode window(dir.path(), kPassword, prompter);
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(window.findChild<QTableView*>(QStringLiteral("DBGridEh1"))->model(), nullptr);
    for (const char* name : {"fl", "bm", "state"})
      EXPECT_EQ(window.findChild<QComboBox*>(QLatin1String(name))->count(), 0) << name;
    EXPECT_EQ(QFile::exists(dir.file("办公设备.qor")), existed);
  }
}
