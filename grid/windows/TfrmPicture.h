#pragma once

#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <QString>
#include <memory>
#include <optional>

#include "grid/windows/FrameSource.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace qor::ui {
class Prompter;
}

namespace qor::grid {

// Where the picture dialog takes its pictures from and writes a camera frame to.
struct PictureSources {
  QString captureFile;  // the bitmap a camera frame is saved as
  FrameSourceOpener openCamera = openDefaultCamera;
};

// Shows a picture to zoom and save, and brings a new one in from a file or the camera.
// "导出图片" closes with kExported: the caller then reads pictureFilePath() (the imported
// file), or, when that is empty, the frame saved to the capture file.
class TfrmPicture : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kExported = 1;

  TfrmPicture(const QImage& picture, const QString& caption, ui::Prompter& prompter,
              PictureSources sources, QWidget* parent = nullptr);
  ~TfrmPicture() override;

  QString pictureFilePath() const { return pictureFilePath_; }
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private slots:
  void btnImportClick();
  void btnCameraClick();
  void btnExportClick();
  void btnSaveClick();
  void btnZoomInClick();
  void btnZoomOutClick();
  void cbZoomChange(const QString& percentText);

 private:
  void buildWidgets();
  void showPicture(const QImage& picture);
  void resizeImage(const QSize& size);
  void stopCamera();

  ui::Prompter& prompter_;
  PictureSources sources_;
  QImage picture_;
  QString importedFile_;
  QString pictureFilePath_;
  std::unique_ptr<FrameSource> camera_;
  QScrollArea* imageArea_ = nullptr;
  QLabel* image_ = nullptr;
  QComboBox* zoomBox_ = nullptr;
  QPushButton* importButton_ = nullptr;
  QPushButton* cameraButton_ = nullptr;
  QPushButton* exportButton_ = nullptr;
};

// Shows `picture` in the dialog and answers the bytes of the picture it exports: the imported
// file's, or the camera frame's (the capture file, "tmp.bmp" in the private folder, is
// removed afterwards); nothing when the dialog was left otherwise or the file is unreadable.
std::optional<QByteArray> exportedPicture(const QImage& picture, const QString& caption,
                                          ui::Prompter& prompter, QWidget* parent,
                                          const FrameSourceOpener& openCamera = openDefaultCamera);

}  // namespace qor::grid
