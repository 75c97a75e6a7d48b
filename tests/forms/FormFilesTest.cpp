/*
 * Drives the 文档卡片 data form through the controls that carry files: the picture menu of DBImage0,
 * the memo menu and its large editor, the attachment edit, an OLE container and a document field.
 * Each test opens the form over the document table, queues the prompter's file choices and message
 * answers before the click that asks, then checks the widget and, after btnSave, reads the column
 * straight from the table for record 0001 or 0002. Chosen and exported files live in a temporary
 * folder that also serves as the user's program folder. The desktop catcher's opened list holds
 * every URL the form asked the desktop to open. The suite runs once for each library engine.
 */
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "FormFixture.h"
#include "forms/windows/PictureFieldMenu.h"
#include "forms/windows/TfrmMdiChildNew.h"
#include "platform/data/Dialect.h"
#include "platform/text/Encoding.h"
#include "support/DictionaryFixture.h"
#include "support/DocumentTable.h"
#include "support/FileContents.h"
#include "support/FormInput.h"
#include "support/ModalDialog.h"
#include "support/OneFrameCamera.h"
#include "support/TempDir.h"

using namespace qor;
using forms::TfrmMdiChildNew;
using test::formControl;

namespace {

// Both the application title added in SetUp and the title open() passes to openDataForm, so the
// two must stay the same.
const QString kTitle = "文档卡片";

// The form 文档卡片 over 文档: 名称 (a document field when the test says so), the
// attachment 文件 with its extension in 文件kzm, the picture 照片 and the memo 备注.
class FormFiles : public test::DictionaryTest {
 protected:
  // Builds in order: the seeded document table, an application over it, then entry as 管理员; when
  // the base fixture skipped the engine, nothing is built.
  void SetUp() override {
    DictionaryTest::SetUp();
    if (IsSkipped()) return;
    test::createDocumentTable(*dict);
    dict->addApplication(kTitle, "文档", {{"Flag", "0"}});
    dict->enterApplication(kTitle, "管理员", 0, "");
    // The program folder is the test's temporary folder, so chosen files and files resolved
    // against the program folder share it, and the attachment test can check that opened copies
    // land elsewhere.
    dict->context().user.programFolder = files.path();
  }

  std::unique_ptr<TfrmMdiChildNew> open() {
    return test::openDataForm(dict->context(), "文档", kTitle);
  }

  // Reads the table directly rather than the form, so a check sees only what btnSave actually
  // wrote; the default number 0001 is the record the form shows first.
  QVariant stored(const QString& column, const QString& number = "0001") {
    return test::storedValue(db(), "文档", column, number);
  }
  // The stored bytes decoded as an image; an empty column gives a null QImage.
  QImage storedPicture(const QString& number = "0001") {
    return QImage::fromData(stored("照片", number).toByteArray());
  }

  // Opens DBImage0's PictureMenu and clicks the item with the given object name.
  static void pictureCommand(const QWidget& window, const QString& item) {
    test::clickMenuItem(test::openContextMenu(formControl(window, "DBImage0"), "PictureMenu"),
                        item);
  }

  // One folder per test, holding the files the tests write, choose and export.
  test::TempDir files;
  test::DesktopCatcher desktop;
};

// The steps build on each other: the camera picture stored here is the one exported, kept by the
// scan fallback, and finally cleared.
TEST_P(FormFiles, PicturesComeFromAFileOrTheCameraAndAreSavedAndCleared) {
  auto window = open();
  auto* picture = formControl<QLabel>(*window, "DBImage0");
  // The seeded record 0001 already holds a 4×3 picture.
  EXPECT_EQ(picture->pixmap().size(), QSize(4, 3));

  const QString file = files.file("设备.png");
  ASSERT_TRUE(test::filledImage({6, 5}, Qt::blue).save(file));
  // The answer is queued before the click because the menu asks for the file while the click is
  // still running.
  prompter().expectOpenFile("插入图像", ui::FileChoice{file, 1});
  pictureCommand(*window, "mnuInsertPicture");
  EXPECT_EQ(prompter().asked().last().text, "All Picture Files|*.bmp;*.jpg;*.jpge");
  // The new picture shows at once, before any save.
  EXPECT_EQ(picture->pixmap().size(), QSize(6, 5)) << "shown before it is saved";
  test::clickButton(*window, "btnSave");
  // The stored bytes equal the file's bytes, so the picture is kept as read, not re-encoded.
  EXPECT_EQ(stored("照片").toByteArray(), test::readFile(file));

  // A camera yielding one known 32×24 green frame makes the dialog's camera button produce a
  // picture that can be checked by size and colour.
  window->findChild<forms::PictureFieldMenu*>()->setCameraOpener([] {
    return std::make_unique<test::OneFrameCamera>(test::filledImage({32, 24}, Qt::green));
  });
  // Registered before the menu click, since the picture dialog is modal and the handler must run
  // while it is open.
  test::whenModalShown([](QWidget& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "照片");
    test::clickButton(dialog, "btnCamera");
    test::clickButton(dialog, "btnExport");
  });
  pictureCommand(*window, "mnuShowPicture");
  test::clickButton(*window, "btnSave");
  // ASSERT, so pixelColor below is never read from a null image.
  ASSERT_EQ(storedPicture().size(), QSize(32, 24));
  EXPECT_EQ(storedPicture().pixelColor(1, 1), QColor(Qt::green));

  const QString saved = files.file("导出");
  // The chosen name has no extension; the export adds .bmp and writes BMP, which is why the check
  // reads that file with that format.
  prompter().expectSaveFile("保存图像", ui::FileChoice{saved, 1});
  pictureCommand(*window, "mnuSavePicture");
  EXPECT_EQ(QImage(saved + ".bmp", "BMP").size(), QSize(32, 24));

  // Without a scanner, scanning opens the picture dialog.
  test::whenModalShown([](QWidget& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "照片");
    dialog.close();
  });
  pictureCommand(*window, "mnuScanPicture");
  // Closing the dialog keeps the picture taken by the camera: still 32×24.
  EXPECT_EQ(picture->pixmap().size(), QSize(32, 24));

  pictureCommand(*window, "mnuClearPicture");
  // Clearing empties the shown picture before any save; saving then stores empty bytes.
  EXPECT_TRUE(picture->pixmap().isNull());
  test::clickButton(*window, "btnSave");
  EXPECT_TRUE(stored("照片").toByteArray().isEmpty());
}

// Follows one text from a GB18030 file into the memo, through the large editor with typing and an
// appended file, out to an exported file and into the table.
TEST_P(FormFiles, AMemoTakesATextFileAndIsEditedInTheLargeEditor) {
  auto window = open();
  auto* memo = formControl<QPlainTextEdit>(*window, "DBMemo0");
  const auto memoCommand = [memo](const QString& item) {
    test::clickMenuItem(test::openContextMenu(memo, "MemoMenu"), item);
  };
  const QString minutes = files.file("纪要.txt");
  // Stored as GB18030 bytes; the memo showing the same text means the insert decodes that
  // encoding.
  ASSERT_TRUE(test::writeFile(minutes, text::toGb18030("开会纪要")));
  prompter().expectOpenFile("插入文件", ui::FileChoice{minutes, 1});
  memoCommand("mnuInsertFile");
  EXPECT_EQ(prompter().asked().last().text, "文本(*.txt)|*.txt");
  EXPECT_EQ(memo->toPlainText(), "开会纪要");

  memoCommand("mnuEditWindow");
  auto* panel = formControl(*window, "MemoEditorPanel");
  auto* editor = formControl<QPlainTextEdit>(*window, "MemoEditor");
  EXPECT_TRUE(panel->isVisible());
  // The editor panel opens at the window's top-left corner, holding the memo's current text.
  EXPECT_EQ(panel->pos(), QPoint(0, 0));
  EXPECT_EQ(editor->toPlainText(), "开会纪要");
  // Ctrl+End moves the cursor to the end, so the typed text is appended after 开会纪要.
  QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
  test::typeText(editor, "，已阅");
  const QString appendix = files.file("附录.rtf");
  ASSERT_TRUE(test::writeFile(appendix, "附录"));
  prompter().expectOpenFile("文件", ui::FileChoice{appendix, 2});
  // The file's text 附录 is added at the cursor, after the typed text, giving 开会纪要，已阅附录.
  test::clickButton(*window, "btnMemoFile");
  EXPECT_EQ(prompter().asked().last().text, "文本(*.txt)|*.txt|RTF格式(*.rtf)|*.rtf");
  const QString saved = files.file("导出纪要");
  prompter().expectSaveFile("保存", ui::FileChoice{saved, 1});
  test::clickButton(*window, "btnMemoSave");
  // The name has no extension; the export adds .txt and writes UTF-8, unlike the GB18030 file read
  // in.
  EXPECT_EQ(test::readFile(saved + ".txt"), QString("开会纪要，已阅附录").toUtf8());
  // Ok closes the panel and copies the edited text back into the memo, which btnSave then stores.
  test::clickButton(*window, "btnMemoOk");
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(memo->toPlainText(), "开会纪要，已阅附录");
  test::clickButton(*window, "btnSave");
  EXPECT_EQ(stored("备注").toString(), "开会纪要，已阅附录");

  // An empty text is not saved: no file is asked for.
  test::clickButton(*window, "btnNext");
  // After btnNext, record 0002 has an empty memo, so the editor opens with no text.
  memoCommand("mnuEditWindow");
  EXPECT_TRUE(editor->toPlainText().isEmpty());
  test::clickButton(*window, "btnMemoSave");
  test::clickButton(*window, "btnMemoOk");
  // No answer was queued for this part, so the prompter must have nothing outstanding and nothing
  // asked.
  EXPECT_TRUE(prompter().done());
}

TEST_P(FormFiles, AttachmentsAreInsertedOpenedPrivatelyAndDeleted) {
  auto window = open();
  auto* attachment = formControl<QLineEdit>(*window, "Edit0");
  // Record 0001 holds a .txt attachment, so the edit shows its extension and the double-click
  // hint.
  EXPECT_EQ(attachment->text(), "包含附件(.txt)|双击打开");
  QTest::mouseDClick(attachment, Qt::LeftButton);
  ASSERT_EQ(desktop.opened.size(), 1);
  const QFileInfo opened(desktop.opened[0].toLocalFile());
  // The copy handed to the desktop is named tmp plus the stored extension and holds the stored
  // bytes.
  EXPECT_EQ(opened.fileName(), "tmp.txt");
  EXPECT_EQ(test::readFile(opened.filePath()), test::kDocumentReport);
  EXPECT_NE(opened.absolutePath(), files.path()) << "never the shared program folder";
  // Masking with owner and user execute and other-read must leave no bits: the copy is neither
  // runnable nor readable by others.
  EXPECT_EQ(opened.permissions() & (QFile::ExeOwner | QFile::ExeUser | QFile::ReadOther),
            QFile::Permissions());

  test::clickButton(*window, "btnNext");
  // Record 0002 has no attachment and shows the right-click hint instead.
  EXPECT_EQ(attachment->text(), "无附件,鼠标右键编辑");
  const QString sheet = files.file("预算.xls");
  ASSERT_TRUE(test::writeFile(sheet, "预算表"));
  prompter().expectOpenFile("插入文件", ui::FileChoice{sheet, 2});
  test::clickMenuItem(test::openContextMenu(attachment, "AttachmentMenu"), "mnuInsertFile");
  EXPECT_EQ(attachment->text(), "包含附件(.xls)|双击打开");
  test::clickButton(*window, "btnSave");
  // The bytes and their extension are kept in two columns, 文件 and 文件kzm.
  EXPECT_EQ(stored("文件", "0002").toByteArray(), QByteArray("预算表"));
  EXPECT_EQ(stored("文件kzm", "0002").toString(), ".xls");

  test::clickMenuItem(test::openContextMenu(attachment, "AttachmentMenu"), "mnuDeleteFile");
  test::clickButton(*window, "btnSave");
  EXPECT_TRUE(stored("文件", "0002").toByteArray().isEmpty());
  // Deleting empties the bytes and sets the extension to null, and the edit goes back to the
  // no-attachment hint.
  EXPECT_TRUE(stored("文件kzm", "0002").isNull());
  EXPECT_EQ(attachment->text(), "无附件,鼠标右键编辑");
}

TEST_P(FormFiles, AnAttachmentThatCouldRunIsNeverHandedToTheDesktop) {
  // Two runnable kinds and a suffix that climbs out of the folder; each case opens a fresh form
  // after the rows are rewritten.
  for (const char* extension : {".sh", ".desktop", "/../../x"}) {
    // Every record holds it, whichever the form shows first.
    db().exec("update 文档 set 文件=:c, 文件kzm=:e",
              {{"c", test::kDocumentReport}, {"e", QString::fromUtf8(extension)}});
    auto window = open();
    // The warning names tmp plus the extension exactly as stored, and is queued before the
    // double-click.
    prompter().expectMessage("系统提示",
                             "附件“tmp" + QString::fromUtf8(extension) +
                                 "”可能是可以运行的程序或脚本，为安全起见不能打开。",
                             ui::Icon::Warning);
    QTest::mouseDClick(formControl(*window, "Edit0"), Qt::LeftButton);
    // The extension is streamed so a failure names the case.
    EXPECT_TRUE(desktop.opened.isEmpty()) << extension;
  }
}

TEST_P(FormFiles, AnOleContainerKeepsAFileThroughTheMenuOfALeftClick) {
  // The OLE column type exists only in library files, so other engines skip.
  if (GetParam() != test::LibraryFixture::Kind::SQLite)
    GTEST_SKIP() << "OLE objects are kept in library files only";
  // Both columns are added before the form opens, so the form builds OleContainer0 from them.
  db().exec("alter table 文档 add column 对象 ole");
  db().exec("alter table 文档 add column 对象kzm varchar(10)");
  auto window = open();
  auto* container = formControl<QLabel>(*window, "OleContainer0");
  const auto command = [container](const QString& item) {
    // A left click is what opens the container's AttachmentMenu, found as a child of the
    // container.
    QTest::mouseClick(container, Qt::LeftButton);
    test::clickMenuItem(test::formControl<QMenu>(*container, "AttachmentMenu"), item);
  };
  // An empty container shows no text at all, unlike the attachment edit's hint.
  EXPECT_EQ(container->text(), "");

  const QString sheet = files.file("预算.xls");
  ASSERT_TRUE(test::writeFile(sheet, "预算表"));
  prompter().expectOpenFile("插入文件", ui::FileChoice{sheet, 2});
  command("mnuInsertFile");
  // After an insert the text names the extension but has no double-click part.
  EXPECT_EQ(container->text(), "包含附件(.xls)");
  test::clickButton(*window, "btnSave");
  EXPECT_EQ(stored("对象").toByteArray(), QByteArray("预算表"));
  EXPECT_EQ(stored("对象kzm").toString(), ".xls");

  command("mnuOpenFile");
  ASSERT_EQ(desktop.opened.size(), 1);
  EXPECT_EQ(QFileInfo(desktop.opened[0].toLocalFile()).fileName(), "tmp.xls");
  EXPECT_EQ(test::readFile(desktop.opened[0].toLocalFile()), QByteArray("预算表"));

  command("mnuDeleteFile");
  test::clickButton(*window, "btnSave");
  EXPECT_TRUE(stored("对象").toByteArray().isEmpty());
  EXPECT_TRUE(stored("对象kzm").isNull());
  EXPECT_EQ(container->text(), "");
}

TEST_P(FormFiles, ADocumentFieldOpensItsAddressOrAsksForItsFile) {
  // The DocFile flag is set before opening, so DBEdit1 over 名称 is built as a document field.
  dict->addField(kTitle, "名称", {{"DocFile", true}});
  auto window = open();
  auto* name = formControl<QLineEdit>(*window, "DBEdit1");
  // The question names the program folder path joined with 说明.doc, in native separators.
  const QString question =
      "确定要打开“" + QDir::toNativeSeparators(files.file("说明.doc")) + "”吗？";
  // Answered No the first time, so nothing opens, and Yes the second time, which opens the file.
  prompter()
      .expectMessage("系统提示", question, ui::Icon::Question, ui::Button::No)
      .offering(ui::Button::Yes | ui::Button::No)
      .expectMessage("系统提示", question, ui::Icon::Question, ui::Button::Yes);
  QTest::mouseDClick(name, Qt::LeftButton);
  QTest::mouseDClick(name, Qt::LeftButton);
  test::clickButton(*window, "btnNext");
  // Record 0002's address is opened with no question; the list shows both URLs in the order
  // opened.
  QTest::mouseDClick(name, Qt::LeftButton);
  EXPECT_EQ(desktop.opened, (QList<QUrl>{QUrl::fromLocalFile(files.file("说明.doc")),
                                         QUrl("mailto:张三@example.com")}));
}

// Runs every test once per library kind, named by libraryKindName.
INSTANTIATE_TEST_SUITE_P(Engines, FormFiles, test::kLibraryKinds, test::libraryKindName);

}  // namespace
