/*
 * Tests TfrmFont, the grid font dialog, against an ini file in a temporary folder. Building the
 * dialog shows the given font's style and size, and clicks in the name, style and size lists fill
 * the matching edits. OK writes the face, style, size and colour under the application's Grid
 * section, with keys prefixed by Title for the title part and unprefixed for cells. Cancel writes
 * nothing.
 */
#include <gtest/gtest.h>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "grid/windows/TfrmFont.h"
#include "platform/settings/IniFile.h"
#include "support/Child.h"
#include "support/TempDir.h"

using namespace qor;
using grid::GridFontPart;
using grid::TfrmFont;
using test::child;

namespace {

class FontDialog : public ::testing::Test {
 protected:
  // Reads from the section named after the application plus "Grid", the one the dialog writes.
  QString key(const QString& name) { return settings.readString("设备管理Grid", name); }
  QFont font(bool bold, bool italic) {
    // Uses the first installed family so the test does not depend on one font being present.
    QFont font(QFontDatabase::families().value(0), 12);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
  }
  // setCurrentItem alone does not emit itemClicked, so the helper emits it the way a mouse click
  // would.
  void clickEntry(TfrmFont& dialog, const char* list, const QString& text) {
    auto* entries = child<QListWidget>(dialog, list);
    const auto found = entries->findItems(text, Qt::MatchExactly);
    // An ASSERT failing here returns only from this helper; the calling test keeps running.
    ASSERT_FALSE(found.isEmpty()) << text.toStdString();
    entries->setCurrentItem(found.first());
    emit entries->itemClicked(found.first());
  }

  test::TempDir folder;
  settings::IniFile settings{folder.file("qor2000.ini")};
};

TEST_F(FontDialog, ABoldItalicTitleFontIsShownAndWrittenBackAsSuch) {
  TfrmFont dialog(settings, "设备管理", GridFontPart::Title, font(true, true), Qt::red);
  EXPECT_EQ(dialog.windowTitle(), "字体设置");
  EXPECT_EQ(child<QLineEdit>(dialog, "edtFontStyle")->text(), "加粗 倾斜");
  EXPECT_EQ(child<QListWidget>(dialog, "lbFontStyle")->currentItem()->text(), "加粗 倾斜");
  EXPECT_EQ(child<QLineEdit>(dialog, "edtFontSize")->text(), "12");
  child<QPushButton>(dialog, "btnOK")->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(key("TitleFontStyle"), "加粗 倾斜");
  EXPECT_EQ(key("TitleFontSize"), "12");
  EXPECT_EQ(key("TitleFontName"), font(true, true).family());
  EXPECT_EQ(key("TitleColor"), "255");  // red as a Windows colour
  // The title part writes only Title-prefixed keys, so the plain cell key stays absent.
  EXPECT_FALSE(settings.hasKey("设备管理Grid", "FontStyle"));
}

TEST_F(FontDialog, TheCellFontTakesTheClickedEntriesAndTheTypedSize) {
  TfrmFont dialog(settings, "设备管理", GridFontPart::Cells, font(false, false), Qt::black);
  EXPECT_EQ(child<QLineEdit>(dialog, "edtFontStyle")->text(), "常规");
  clickEntry(dialog, "lbFontStyle", "倾斜");
  clickEntry(dialog, "lbFontSize", "72");
  EXPECT_EQ(child<QLineEdit>(dialog, "edtFontSize")->text(), "72");
  // The typed size replaces the clicked 72 and keeps its fraction in the saved value.
  child<QLineEdit>(dialog, "edtFontSize")->setText("10.5");
  child<QComboBox>(dialog, "ColorBox1")->setCurrentIndex(12);  // blue
  child<QPushButton>(dialog, "btnOK")->click();
  EXPECT_EQ(key("FontStyle"), "倾斜");
  EXPECT_EQ(key("FontSize"), "10.5");
  // Windows colours store blue in the high byte, so blue is written as 0xFF0000.
  EXPECT_EQ(key("Color"), QString::number(0xFF0000));
}

TEST_F(FontDialog, ChoosingAFaceShowsItAndCancelWritesNothing) {
  TfrmFont dialog(settings, "设备管理", GridFontPart::Cells, font(false, false), Qt::black);
  const QString face = QFontDatabase::families().last();
  clickEntry(dialog, "lbFontName", face);
  EXPECT_EQ(child<QLineEdit>(dialog, "edtFontName")->text(), face);
  // Choosing a face refills the size list.
  EXPECT_GT(child<QListWidget>(dialog, "lbFontSize")->count(), 0);
  child<QPushButton>(dialog, "btnCancel")->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  // Cancel leaves even the section missing, not just its keys.
  EXPECT_FALSE(settings.hasSection("设备管理Grid"));
}

}  // namespace
