#include "grid/windows/TfrmPicture.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "grid/PictureFiles.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Named.h"
#include "platform/ui/Prompter.h"

namespace qor::grid {

namespace {

const QSize kStandardSize(640, 480);
constexpr int kZoomStep = 10;
constexpr int kNarrowestImage = 20;

const QString kOpenFilter = QStringLiteral("All Picture Files|*.bmp;*.jpg;*.jpge");
const QString kSaveFilter = QStringLiteral(
    "All (*.jpg;*.jpeg;*.bmp|*.jpg;*.jpeg;*.bmp|JPEG Image File (*.jpg)|*.jpg|"
    "JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp");

QPushButton* button(QWidget* parent, const QString& text, const char* name) {
  return ui::named(new QPushButton(text, parent), name);
}

}  // namespace

TfrmPicture::TfrmPicture(const QImage& picture, const QString& caption, ui::Prompter& prompter,
                         PictureSources sources, QWidget* parent)
    : QDialog(parent), prompter_(prompter), sources_(std::move(sources)), picture_(picture) {
  setObjectName(QStringLiteral("frmPicture"));
  setWindowTitle(caption.isEmpty() ? QStringLiteral("图片") : caption);
  buildWidgets();
  showPicture(picture_);
  resizeImage(kStandardSize);
}

TfrmPicture::~TfrmPicture() { stopCamera(); }

void TfrmPicture::buildWidgets() {
  image_ = ui::named(new QLabel, "Image1");
  image_->setScaledContents(true);
  imageArea_ = ui::named(new QScrollArea(this), "ScrollBox1");
  imageArea_->setWidget(image_);
  // Centred while it fits, scrolled from its top left corner when it does not.
  imageArea_->setAlignment(Qt::AlignCenter);

  zoomBox_ = ui::named(new QComboBox(this), "cbZoom");
  zoomBox_->setEditable(true);
  for (int zoom : {5, 10, 20, 25, 30, 40, 50, 60, 75, 80, 90, 100, 125, 150, 200, 300, 400})
    zoomBox_->addItem(QString::number(zoom));
  zoomBox_->setCurrentText(QStringLiteral("100"));
  auto* zoomInButton = button(this, QStringLiteral("放大"), "btnZoomIn");
  auto* zoomOutButton = button(this, QStringLiteral("缩小"), "btnZoomOut");
  importButton_ = button(this, QStringLiteral("导入文件"), "btnImport");
  cameraButton_ = button(this, QStringLiteral("开启摄像"), "btnCamera");
  exportButton_ = button(this, QStringLiteral("导出图片"), "btnExport");
  exportButton_->setEnabled(false);
  auto* saveButton = button(this, QStringLiteral("保存"), "btnSave");
  auto* closeButton = button(this, QStringLiteral("关闭"), "btnClose");

  auto* tools = new QHBoxLayout;
  tools->addWidget(new QLabel(QStringLiteral("缩放比例"), this));
  for (QWidget* widget : {static_cast<QWidget*>(zoomBox_), static_cast<QWidget*>(zoomInButton),
                          static_cast<QWidget*>(zoomOutButton)})
    tools->addWidget(widget);
  tools->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(tools);
  layout->addWidget(imageArea_);
  layout->addLayout(
      ui::buttonRow({importButton_, cameraButton_, exportButton_, saveButton, closeButton}));
  resize(700, 600);

  connect(zoomBox_, &QComboBox::currentTextChanged, this, &TfrmPicture::cbZoomChange);
  connect(zoomInButton, &QPushButton::clicked, this, &TfrmPicture::btnZoomInClick);
  connect(zoomOutButton, &QPushButton::clicked, this, &TfrmPicture::btnZoomOutClick);
  connect(importButton_, &QPushButton::clicked, this, &TfrmPicture::btnImportClick);
  connect(cameraButton_, &QPushButton::clicked, this, &TfrmPicture::btnCameraClick);
  connect(exportButton_, &QPushButton::clicked, this, &TfrmPicture::btnExportClick);
  connect(saveButton, &QPushButton::clicked, this, &TfrmPicture::btnSaveClick);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmPicture::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (image_->width() < kNarrowestImage) resizeImage(kStandardSize);
}

void TfrmPicture::showPicture(const QImage& picture) {
  picture_ = picture;
  image_->setPixmap(QPixmap::fromImage(picture_));
}

void TfrmPicture::resizeImage(const QSize& size) { image_->resize(size.expandedTo({0, 0})); }

void TfrmPicture::cbZoomChange(const QString& percentText) {
  bool isNumber = false;
  const int percent = percentText.trimmed().toInt(&isNumber);
  if (!isNumber) return;
  resizeImage(picture_.size() * percent / 100);
}

void TfrmPicture::btnZoomInClick() { resizeImage(image_->size() + QSize(kZoomStep, kZoomStep)); }

void TfrmPicture::btnZoomOutClick() { resizeImage(image_->size() - QSize(kZoomStep, kZoomStep)); }

void TfrmPicture::btnImportClick() {
  const auto chosen = prompter_.openFile(QStringLiteral("导入文件"), QString(), kOpenFilter);
  if (!chosen) return;
  const QImage picture(chosen->path);
  if (picture.isNull()) return;
  stopCamera();
  showPicture(picture);
  resizeImage(picture.size());
  importedFile_ = chosen->path;
  exportButton_->setEnabled(true);
  exportButton_->setToolTip(QStringLiteral("导出选择的") + chosen->path + QStringLiteral("文件"));
}

void TfrmPicture::btnCameraClick() {
  resizeImage(kStandardSize);
  camera_ = sources_.openCamera ? sources_.openCamera() : nullptr;
  if (!camera_) {
    prompter_.inform(QStringLiteral("系统提示"), QStringLiteral("没有发现视频信息!"));
    return;
  }
  connect(camera_.get(), &FrameSource::frameArrived, this,
          [this](const QImage& frame) { showPicture(frame); });
  camera_->start();
  importedFile_.clear();
  cameraButton_->setEnabled(false);
  exportButton_->setEnabled(true);
  exportButton_->setToolTip(QStringLiteral("导出视频图片"));
}

void TfrmPicture::btnExportClick() {
  if (camera_) {
    stopCamera();
    picture_.save(sources_.captureFile, "BMP");
  } else {
    pictureFilePath_ = importedFile_;
  }
  done(kExported);
}

void TfrmPicture::btnSaveClick() {
  const auto chosen = prompter_.saveFile(QStringLiteral("保存"), QString(), kSaveFilter);
  if (!chosen) return;
  QString path = chosen->path;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".bmp");
  picture_.save(path);
}

void TfrmPicture::stopCamera() {
  if (!camera_) return;
  camera_->stop();
  camera_.reset();
  cameraButton_->setEnabled(true);
}

void TfrmPicture::done(int result) {
  stopCamera();
  QDialog::done(result);
}

std::optional<QByteArray> exportedPicture(const QImage& picture, const QString& caption,
                                          ui::Prompter& prompter, QWidget* parent,
                                          const FrameSourceOpener& openCamera) {
  PictureSources sources{capturedPictureFile(), openCamera};
  TfrmPicture dialog(picture, caption, prompter, sources, parent);
  if (dialog.exec() != TfrmPicture::kExported) return std::nullopt;
  const QString chosen = dialog.pictureFilePath();
  QFile file(chosen.isEmpty() ? sources.captureFile : chosen);
  std::optional<QByteArray> contents;
  if (file.open(QIODevice::ReadOnly)) contents = file.readAll();
  file.close();
  QFile::remove(sources.captureFile);
  return contents;
}

}  // namespace qor::grid
