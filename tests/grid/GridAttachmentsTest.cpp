#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "GridFixture.h"
#include "grid/windows/TfrmPicture.h"
#include "platform/data/Connection.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

using namespace qor;
using test::GridTest;

namespace {

const QByteArray kReport("报告正文", 12);

QByteArray bitmap(const QSize& size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return bytes;
}

// The table 文档 with an attachment column 文件 (extension in 文件kzm) and a picture column
// 照片, shown by the application 文档管理.
class GridAttachments : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    if (IsSkipped()) return;
    dict->createTable("文档", {{"编号", "varchar(10) PRIMARY KEY"}, {"名称", "varchar(40)"},
                               {"文件", "image"}, {"文件kzm", "varchar(10)"}, {"照片", "image"}},
                      {{"0001", "说明.doc", kReport, ".txt", bitmap({4, 3})},
                       {"0002", "张三@example.com", QVariant(), QVariant(), QByteArray("不是图片")}});
    dict->addApplication("文档管理", "文档");
    context().user.programFolder = files.path();
  }

  std::unique_ptr<grid::TfrmDBGrid> openDocuments() {
    auto window = open({}, "文档管理", "文档");
    window->resize(1200, 600);
    return window;
  }

  static QPoint cellCentre(grid::TfrmDBGrid& window, int row, const QString& field) {
    return window.grid()->visualRect(window.grid()->model()->index(row, columnOf(window, field))).center();
  }
  static void click(grid::TfrmDBGrid& window, int row, const QString& field) {
    QTest::mouseClick(window.grid()->viewport(), Qt::LeftButton, {}, cellCentre(window, row, field));
  }
  static void setEditMode(grid::TfrmDBGrid& window, bool on) {
    QAction* editMode = window.findChild<QAction*>("EditMode");
    if (editMode->isChecked() != on) editMode->trigger();
  }
  static void trigger(grid::TfrmDBGrid& window, const char* command) {
    window.findChild<QAction*>(command)->trigger();
  }
  QVariant stored(const QString& field, const QString& number) {
    return db().scalar(QStringLiteral("select %1 from 文档 where 编号=:n").arg(field), {{"n", number}});
  }

  test::TempDir files;
};

TEST_P(GridAttachments, LinkCellsOpenTheirDocumentOrAddressThroughTheDesktop) {
  dict->addField("文档管理", "名称", {{"DocFile", true}});
  auto window = openDocuments();
  EXPECT_EQ(window->grid()->cellKind(columnOf(*window, "名称")), ui::CellKind::Link);
  click(*window, 0, "名称");
  click(*window, 1, "名称");
  EXPECT_EQ(openedUrls, (QList<QUrl>{QUrl::fromLocalFile(files.file("说明.doc")),
                                     QUrl("mailto:张三@example.com")}));
}

TEST_P(GridAttachments, ReadOnlyGridOpensTheClickedAttachmentFromAPrivateFolder) {
  auto window = openDocuments();
  EXPECT_EQ(window->grid()->cellKind(columnOf(*window, "文件")), ui::CellKind::Attachment);
  click(*window, 0, "文件");
  ASSERT_EQ(openedUrls.size(), 1);
  const QFileInfo opened(openedUrls[0].toLocalFile());
  EXPECT_EQ(opened.fileName(), "t.txt");
  EXPECT_EQ(test::readFile(opened.filePath()), kReport);
  EXPECT_NE(opened.absolutePath(), files.path());
  EXPECT_EQ(QFileInfo(opened.absolutePath()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
            QFile::Permissions());

  // A double click outside the attachment opens the record's attachment as well.
  const QPoint number = cellCentre(*window, 0, "编号");
  QTest::mouseClick(window->grid()->viewport(), Qt::LeftButton, {}, number);
  QTest::mouseDClick(window->grid()->viewport(), Qt::LeftButton, {}, number);
  ASSERT_EQ(openedUrls.size(), 2);
  EXPECT_EQ(QFileInfo(openedUrls[1].toLocalFile()).fileName(), "t.txt");

  // A picture column holding something else opens it as a document.
  click(*window, 1, "照片");
  ASSERT_EQ(openedUrls.size(), 3);
  EXPECT_EQ(QFileInfo(openedUrls[2].toLocalFile()).fileName(), "t.doc");
  EXPECT_EQ(test::readFile(openedUrls[2].toLocalFile()), QByteArray("不是图片"));
}

TEST_P(GridAttachments, EditableGridInsertsOpensAndDeletesAttachmentsFromItsMenu) {
  auto window = openDocuments();
  setEditMode(*window, true);
  auto* menu = window->findChild<QMenu*>("AttachmentMenu");
  click(*window, 1, "文件");
  EXPECT_TRUE(menu->isVisible());
  EXPECT_FALSE(window->findChild<QAction*>("OpenAttachment")->isEnabled());
  EXPECT_FALSE(window->findChild<QAction*>("DeleteAttachment")->isEnabled());
  menu->hide();

  const QString sheet = files.file("预算.xls");
  ASSERT_TRUE(test::writeFile(sheet, QByteArray("预算表")));
  prompter().expectOpenFile("插入文件", ui::FileChoice{sheet, 2});
  trigger(*window, "InsertAttachment");
  EXPECT_TRUE(prompter().done());
  EXPECT_EQ(prompter().asked().last().text,
            "Word文档(*.DOC)|*.DOC|Excel文档(*.xls)|*.xls|视频文件(*.AVI)|*.AVI|其他类型(*.*)|*.*");
  window->records()->post();
  EXPECT_EQ(stored("文件", "0002").toByteArray(), QByteArray("预算表"));
  EXPECT_EQ(stored("文件kzm", "0002").toString(), ".xls");

  click(*window, 1, "文件");
  menu->hide();
  EXPECT_TRUE(window->findChild<QAction*>("DeleteAttachment")->isEnabled());
  trigger(*window, "OpenAttachment");
  ASSERT_EQ(openedUrls.size(), 1);
  EXPECT_EQ(QFileInfo(openedUrls[0].toLocalFile()).fileName(), "tmp.xls");
  EXPECT_EQ(test::readFile(openedUrls[0].toLocalFile()), QByteArray("预算表"));

  trigger(*window, "DeleteAttachment");
  window->records()->post();
  EXPECT_TRUE(stored("文件", "0002").isNull() || stored("文件", "0002").toByteArray().isEmpty());
  EXPECT_TRUE(stored("文件kzm", "0002").isNull());
}

TEST_P(GridAttachments, PictureDialogShowsThePictureAndStoresTheOneItExports) {
  const QString replacement = files.file("新照片.bmp");
  ASSERT_TRUE(test::writeFile(replacement, bitmap({8, 5})));
  auto window = openDocuments();
  setEditMode(*window, true);
  prompter().expectOpenFile("导入文件", ui::FileChoice{replacement, 1});
  bool dialogSeen = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<grid::TfrmPicture*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialogSeen = true;
    dialog->findChild<QPushButton*>("btnImport")->click();
    dialog->findChild<QPushButton*>("btnExport")->click();
  });
  click(*window, 0, "照片");
  EXPECT_TRUE(dialogSeen);
  EXPECT_TRUE(prompter().done());
  window->records()->post();
  EXPECT_EQ(QImage::fromData(stored("照片", "0001").toByteArray()).size(), QSize(8, 5));
}

TEST_P(GridAttachments, PictureMenuCommandsLoadAndClearTheClickedPicture) {
  const QString picture = files.file("照片.bmp");
  ASSERT_TRUE(test::writeFile(picture, bitmap({6, 2})));
  auto window = openDocuments();
  setEditMode(*window, true);
  click(*window, 1, "照片");  // no picture there: the menu opens instead of the dialog
  window->findChild<QMenu*>("AttachmentMenu")->hide();
  prompter().expectOpenFile("插入图片", ui::FileChoice{picture, 1});
  trigger(*window, "MenuInsertPict");
  EXPECT_EQ(prompter().asked().last().text, "All Picture Files|*.bmp;*.jpg;*.jpge");
  window->records()->post();
  EXPECT_EQ(QImage::fromData(stored("照片", "0002").toByteArray()).size(), QSize(6, 2));
  trigger(*window, "MenudeletePict");
  window->records()->post();
  EXPECT_TRUE(stored("照片", "0002").toByteArray().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, GridAttachments, test::kLibraryKinds, test::libraryKindName);

}  // namespace
