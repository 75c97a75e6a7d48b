/*
 * Tests, for each library kind, how a grid window of 文档管理 handles link, attachment and picture
 * cells. Clicks open documents through the desktop, recorded in the fixture's openedUrls. A
 * runnable file is refused first, and an attachment is written out without execute bits. In edit
 * mode a menu inserts, opens and deletes attachments and pictures. The last test checks that the
 * find bar and group selector leave out memo, picture and binary fields. SetUp builds the table,
 * the helpers find cells by field name and record number, and stored() reads values back after
 * post().
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "GridFixture.h"
#include "grid/windows/TfrmPicture.h"
#include "platform/data/Connection.h"
#include "support/DocumentTable.h"
#include "support/FileContents.h"
#include "support/Pictures.h"
#include "support/TempDir.h"

using namespace qor;
using test::GridTest;

namespace {

// The table 文档 (its attachment column 文件, picture column 照片), shown by the application
// 文档管理.
class GridAttachments : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    // When the base fixture skips this engine, no table is built.
    if (IsSkipped()) return;
    test::createDocumentTable(*dict);
    dict->addApplication("文档管理", "文档");
    // Relative file names in a link cell resolve against this folder, as the expected path
    // files.file("说明.doc") shows.
    context().user.programFolder = files.path();
  }

  std::unique_ptr<grid::TfrmDBGrid> openDocuments() {
    auto window = open({}, "文档管理", "文档");
    // Wide enough for the clicked columns to have on-screen cell rectangles.
    window->resize(1200, 600);
    return window;
  }

  static QPoint cellCentre(grid::TfrmDBGrid& window, int row, const QString& field) {
    return window.grid()
        ->visualRect(window.grid()->model()->index(row, columnOf(window, field)))
        .center();
  }
  static void click(grid::TfrmDBGrid& window, int row, const QString& field) {
    QTest::mouseClick(window.grid()->viewport(), Qt::LeftButton, {},
                      cellCentre(window, row, field));
  }
  // Triggering a checkable action toggles it, so it is triggered only when the state differs.
  static void setEditMode(grid::TfrmDBGrid& window, bool on) {
    QAction* editMode = window.findChild<QAction*>("EditMode");
    if (editMode->isChecked() != on) editMode->trigger();
  }
  static void trigger(grid::TfrmDBGrid& window, const char* command) {
    window.findChild<QAction*>(command)->trigger();
  }
  // The grid row of the record with the number (a server returns changed rows last).
  static int rowOf(grid::TfrmDBGrid& window, const QString& number) {
    // The record's position in the 编号 column is its grid row.
    return int(column(window, "编号").indexOf(number));
  }
  // The field name goes into the SQL text; only the number is a bound parameter.
  QVariant stored(const QString& field, const QString& number) {
    return db().scalar(QStringLiteral("select %1 from 文档 where 编号=:n").arg(field),
                       {{"n", number}});
  }

  test::TempDir files;
};

TEST_P(GridAttachments, LinkCellsOpenTheirDocumentOrAddressThroughTheDesktop) {
  // The DocFile property on 名称 turns its cells into links.
  dict->addField("文档管理", "名称", {{"DocFile", true}});
  auto window = openDocuments();
  EXPECT_EQ(window->grid()->cellKind(columnOf(*window, "名称")), ui::CellKind::Link);
  // A local file opens after a question; a mail address at once.
  const QString question =
      "确定要打开“" + QDir::toNativeSeparators(files.file("说明.doc")) + "”吗？";
  // The first click on row 0 is answered No and opens nothing. Row 1, a mail address, opens
  // without a question. The repeat click on row 0 is answered Yes, so the mail URL comes first.
  prompter()
      .expectMessage("系统提示", question, ui::Icon::Question, ui::Button::No)
      .offering(ui::Button::Yes | ui::Button::No)
      .expectMessage("系统提示", question, ui::Icon::Question, ui::Button::Yes);
  click(*window, 0, "名称");
  click(*window, 1, "名称");
  click(*window, 0, "名称");
  EXPECT_EQ(openedUrls, (QList<QUrl>{QUrl("mailto:张三@example.com"),
                                     QUrl::fromLocalFile(files.file("说明.doc"))}));

  // A script is never handed to the desktop.
  db().exec("update 文档 set 名称='安装.sh' where 编号='0001'");
  // Refreshing shows the renamed value; the row is looked up by number because its position can
  // change.
  window->refreshClick();
  prompter().expectMessage("系统提示",
                           "“" + QDir::toNativeSeparators(files.file("安装.sh")) +
                               "”是可以运行的程序或脚本，为安全起见不能打开。",
                           ui::Icon::Warning);
  click(*window, rowOf(*window, "0001"), "名称");
  // The count stays at 2: after the warning, the script is not opened.
  EXPECT_EQ(openedUrls.size(), 2);
}

TEST_P(GridAttachments, AttachmentThatCouldRunIsRefusedAndOneOpenedIsNeverExecutable) {
  // Each extension is written to 文件kzm and the window is reopened to read it. The stored name's
  // stem is t, so the message shows "t" plus the extension.
  for (const char* extension : {".sh", ".desktop", ".doc;sh", "/../../x"}) {
    db().exec("update 文档 set 文件kzm=:e where 编号='0001'",
              {{"e", QString::fromUtf8(extension)}});
    auto window = openDocuments();
    prompter().expectMessage("系统提示",
                             "附件“t" + QString::fromUtf8(extension) +
                                 "”可能是可以运行的程序或脚本，为安全起见不能打开。",
                             ui::Icon::Warning);
    click(*window, rowOf(*window, "0001"), "文件");
    EXPECT_TRUE(openedUrls.isEmpty()) << extension;
  }

  db().exec("update 文档 set 文件kzm='.txt' where 编号='0001'");
  auto window = openDocuments();
  click(*window, rowOf(*window, "0001"), "文件");
  ASSERT_EQ(openedUrls.size(), 1);
  // No execute bit is set for anyone, group and others get no access, and the owner can read.
  const QFile::Permissions mode = QFile::permissions(openedUrls[0].toLocalFile());
  EXPECT_EQ(mode & (QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther),
            QFile::Permissions());
  EXPECT_EQ(mode & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
            QFile::Permissions());
  EXPECT_TRUE(mode & QFile::ReadOwner);
}

TEST_P(GridAttachments, ReadOnlyGridOpensTheClickedAttachmentFromAPrivateFolder) {
  auto window = openDocuments();
  EXPECT_EQ(window->grid()->cellKind(columnOf(*window, "文件")), ui::CellKind::Attachment);
  // Outside edit mode, a click opens the attachment at once.
  click(*window, 0, "文件");
  ASSERT_EQ(openedUrls.size(), 1);
  const QFileInfo opened(openedUrls[0].toLocalFile());
  EXPECT_EQ(opened.fileName(), "t.txt");
  EXPECT_EQ(test::readFile(opened.filePath()), test::kDocumentReport);
  // The file is written outside the program folder, in a folder closed to group and others.
  EXPECT_NE(opened.absolutePath(), files.path());
  EXPECT_EQ(QFileInfo(opened.absolutePath()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
            QFile::Permissions());

  // A double click outside the attachment opens the record's attachment as well.
  const QPoint number = cellCentre(*window, 0, "编号");
  // The first click selects the cell, so the double click that follows lands on a current record.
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
  // Row 1 has no attachment, so the menu shows with Open and Delete disabled.
  click(*window, 1, "文件");
  EXPECT_TRUE(menu->isVisible());
  EXPECT_FALSE(window->findChild<QAction*>("OpenAttachment")->isEnabled());
  EXPECT_FALSE(window->findChild<QAction*>("DeleteAttachment")->isEnabled());
  menu->hide();

  const QString sheet = files.file("预算.xls");
  ASSERT_TRUE(test::writeFile(sheet, QByteArray("预算表")));
  // Index 2 picks the Excel entry of the filter list checked below, counting from one.
  prompter().expectOpenFile("插入文件", ui::FileChoice{sheet, 2});
  trigger(*window, "InsertAttachment");
  EXPECT_TRUE(prompter().done());
  EXPECT_EQ(prompter().asked().last().text,
            "Word文档(*.DOC)|*.DOC|Excel文档(*.xls)|*.xls|视频文件(*.AVI)|*.AVI|其他类型(*.*)|*.*");
  // Posting writes both the file's bytes and its extension to the record.
  window->records()->post();
  EXPECT_EQ(stored("文件", "0002").toByteArray(), QByteArray("预算表"));
  EXPECT_EQ(stored("文件kzm", "0002").toString(), ".xls");

  click(*window, 1, "文件");
  menu->hide();
  EXPECT_TRUE(window->findChild<QAction*>("DeleteAttachment")->isEnabled());
  trigger(*window, "OpenAttachment");
  ASSERT_EQ(openedUrls.size(), 1);
  // Opened from the menu, the attachment is named tmp plus its extension rather than after the
  // record.
  EXPECT_EQ(QFileInfo(openedUrls[0].toLocalFile()).fileName(), "tmp.xls");
  EXPECT_EQ(test::readFile(openedUrls[0].toLocalFile()), QByteArray("预算表"));

  trigger(*window, "DeleteAttachment");
  window->records()->post();
  // A deleted attachment may be stored as null or as empty bytes depending on the engine; its
  // extension is null.
  EXPECT_TRUE(stored("文件", "0002").isNull() || stored("文件", "0002").toByteArray().isEmpty());
  EXPECT_TRUE(stored("文件kzm", "0002").isNull());
}

TEST_P(GridAttachments, PictureDialogShowsThePictureAndStoresTheOneItExports) {
  const QString replacement = files.file("新照片.bmp");
  ASSERT_TRUE(test::filledImage({8, 5}, Qt::red).save(replacement, "BMP"));
  auto window = openDocuments();
  setEditMode(*window, true);
  prompter().expectOpenFile("导入文件", ui::FileChoice{replacement, 1});
  bool dialogSeen = false;
  // The click opens a modal dialog and blocks, so this zero-delay timer runs inside the dialog's
  // event loop. Import takes the prompted file and Export hands it back to the record. An ASSERT
  // here returns only from the lambda, so dialogSeen shows it reached the buttons.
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
  // The stored bytes decode to the 8×5 image, not the original picture.
  EXPECT_EQ(QImage::fromData(stored("照片", "0001").toByteArray()).size(), QSize(8, 5));
}

TEST_P(GridAttachments, PictureMenuCommandsLoadAndClearTheClickedPicture) {
  const QString picture = files.file("照片.bmp");
  ASSERT_TRUE(test::filledImage({6, 2}, Qt::red).save(picture, "BMP"));
  auto window = openDocuments();
  setEditMode(*window, true);
  click(*window, 1, "照片");  // no picture there: the menu opens instead of the dialog
  window->findChild<QMenu*>("AttachmentMenu")->hide();
  prompter().expectOpenFile("插入图片", ui::FileChoice{picture, 1});
  // The picture list offers one entry, so index 1 picks it.
  trigger(*window, "MenuInsertPict");
  EXPECT_EQ(prompter().asked().last().text, "All Picture Files|*.bmp;*.jpg;*.jpge");
  window->records()->post();
  EXPECT_EQ(QImage::fromData(stored("照片", "0002").toByteArray()).size(), QSize(6, 2));
  // Deleting the picture leaves empty bytes once posted.
  trigger(*window, "MenudeletePict");
  window->records()->post();
  EXPECT_TRUE(stored("照片", "0002").toByteArray().isEmpty());
}

TEST_P(GridAttachments, FindBarAndGroupSelectorOfferNoMemoPictureOrBinaryFields) {
  // Only the memo and image columns should be dropped; the date and integer columns stay.
  dict->createTable("资料",
                    {{"编号", "varchar(10) PRIMARY KEY"},
                     {"说明", "memo"},
                     {"照片", "image"},
                     {"日期", "date"},
                     {"数量", "integer"}},
                    {});
  dict->addApplication("资料管理", "资料");
  auto window = open({}, "资料管理", "资料");
  for (const char* selector : {"FieldComboBox", "ClassCombox"}) {
    auto* box = window->findChild<QComboBox*>(selector);
    ASSERT_NE(box, nullptr) << selector;
    QStringList offered;
    for (int i = 0; i < box->count(); ++i) offered << box->itemText(i);
    EXPECT_EQ(offered, (QStringList{"编号", "日期", "数量"})) << selector;
  }
}

// Runs every test once for each library kind, named by libraryKindName.
INSTANTIATE_TEST_SUITE_P(Engines, GridAttachments, test::kLibraryKinds, test::libraryKindName);

}  // namespace
