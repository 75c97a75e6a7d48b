#include <gtest/gtest.h>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include "grid/PictureFiles.h"
#include "grid/windows/TfrmPicture.h"
#include "support/Child.h"
#include "support/OneFrameCamera.h"
#include "support/Pictures.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

using namespace qor;
using grid::PictureSources;
using grid::TfrmPicture;
using test::child;

namespace {

class PictureDialog : public ::testing::Test {
 protected:
  PictureSources sources(grid::FrameSourceOpener camera = [] { return nullptr; }) {
    return {folder.file("tmp.bmp"), std::move(camera)};
  }
  QSize imageSize(const TfrmPicture& dialog) { return child<QLabel>(dialog, "Image1")->size(); }
  void click(const TfrmPicture& dialog, const char* name) {
    child<QPushButton>(dialog, name)->click();
  }

  test::TempDir folder;
  test::ScriptedPrompter prompter;
};

TEST_F(PictureDialog, ExportingACameraFrameWritesTheCaptureFileAndLeavesThePathEmpty) {
  const QImage frame = test::filledImage({32, 24}, Qt::red);
  TfrmPicture dialog(test::filledImage({8, 8}, Qt::white), "照片", prompter,
                     sources([frame] { return std::make_unique<test::OneFrameCamera>(frame); }));
  EXPECT_EQ(dialog.windowTitle(), "照片");
  click(dialog, "btnCamera");
  EXPECT_EQ(imageSize(dialog), QSize(640, 480));
  EXPECT_FALSE(child<QPushButton>(dialog, "btnCamera")->isEnabled());
  EXPECT_EQ(child<QPushButton>(dialog, "btnExport")->toolTip(), "导出视频图片");
  click(dialog, "btnExport");
  EXPECT_EQ(dialog.result(), TfrmPicture::kExported);
  EXPECT_EQ(dialog.pictureFilePath(), "");
  const QImage saved(folder.file("tmp.bmp"), "BMP");
  EXPECT_EQ(saved.size(), frame.size());
  EXPECT_EQ(saved.pixelColor(3, 3), QColor(Qt::red));
}

TEST_F(PictureDialog, WithoutACameraTheDialogSaysSoAndExportStaysOff) {
  prompter.expectMessage("系统提示", "没有发现视频信息!", ui::Icon::Information);
  TfrmPicture dialog(QImage(), {}, prompter, sources());
  EXPECT_EQ(dialog.windowTitle(), "图片");
  click(dialog, "btnCamera");
  EXPECT_FALSE(child<QPushButton>(dialog, "btnExport")->isEnabled());
}

TEST_F(PictureDialog, ExportingAnImportedFileAnswersItsPath) {
  const QString file = folder.file("设备.bmp");
  ASSERT_TRUE(test::filledImage({50, 40}, Qt::blue).save(file, "BMP"));
  prompter.expectOpenFile("导入文件", ui::FileChoice{file, 1});
  TfrmPicture dialog(QImage(), {}, prompter, sources());
  EXPECT_FALSE(child<QPushButton>(dialog, "btnExport")->isEnabled());
  click(dialog, "btnImport");
  EXPECT_EQ(prompter.asked().last().text, "All Picture Files|*.bmp;*.jpg;*.jpge");
  EXPECT_EQ(imageSize(dialog), QSize(50, 40));
  EXPECT_EQ(child<QPushButton>(dialog, "btnExport")->toolTip(), "导出选择的" + file + "文件");
  click(dialog, "btnExport");
  EXPECT_EQ(dialog.result(), TfrmPicture::kExported);
  EXPECT_EQ(dialog.pictureFilePath(), file);
  EXPECT_FALSE(QFileInfo::exists(folder.file("tmp.bmp")));
}

TEST_F(PictureDialog, ZoomScalesTheNaturalSizeAndIgnoresTextThatIsNotANumber) {
  TfrmPicture dialog(test::filledImage({200, 100}, Qt::green), {}, prompter, sources());
  EXPECT_EQ(imageSize(dialog), QSize(640, 480));
  auto* zoom = child<QComboBox>(dialog, "cbZoom");
  EXPECT_EQ(zoom->currentText(), "100");
  zoom->setCurrentText("50");
  EXPECT_EQ(imageSize(dialog), QSize(100, 50));
  zoom->setCurrentText("半");
  EXPECT_EQ(imageSize(dialog), QSize(100, 50));
  click(dialog, "btnZoomIn");
  EXPECT_EQ(imageSize(dialog), QSize(110, 60));
  click(dialog, "btnZoomOut");
  click(dialog, "btnZoomOut");
  EXPECT_EQ(imageSize(dialog), QSize(90, 40));
}

TEST_F(PictureDialog, ANameSavedWithoutExtensionBecomesABitmap) {
  prompter.expectSaveFile("保存", ui::FileChoice{folder.file("照片"), 1});
  TfrmPicture dialog(test::filledImage({20, 10}, Qt::black), {}, prompter, sources());
  click(dialog, "btnSave");
  EXPECT_EQ(prompter.asked().last().text,
            "All (*.jpg;*.jpeg;*.bmp|*.jpg;*.jpeg;*.bmp|JPEG Image File (*.jpg)|*.jpg|"
            "JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp");
  EXPECT_EQ(QImage(folder.file("照片.bmp"), "BMP").size(), QSize(20, 10));
}

TEST(PictureFiles, CameraFramesGoToAFolderOnlyTheUserMayOpen) {
  const QFileInfo file(grid::capturedPictureFile());
  EXPECT_EQ(file.fileName(), "tmp.bmp");
  const QFileInfo folder(file.absolutePath());
  EXPECT_TRUE(folder.isDir());
  EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther |
                                    QFile::WriteGroup | QFile::WriteOther | QFile::ExeGroup),
            QFile::Permissions());
}

}  // namespace
