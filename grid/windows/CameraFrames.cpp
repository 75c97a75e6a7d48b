#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

#include "grid/windows/FrameSource.h"

namespace qor::grid {

namespace {

// The default camera's frames, as images.
class CameraFrames final : public FrameSource {
 public:
  explicit CameraFrames(const QCameraDevice& device) : camera_(device) {
    session_.setCamera(&camera_);
    session_.setVideoSink(&sink_);
    connect(&sink_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
      const QImage image = frame.toImage();
      if (!image.isNull()) emit frameArrived(image);
    });
  }
  ~CameraFrames() override { camera_.stop(); }

  void start() override { camera_.start(); }
  void stop() override { camera_.stop(); }

 private:
  QCamera camera_;
  QVideoSink sink_;
  QMediaCaptureSession session_;
};

}  // namespace

std::unique_ptr<FrameSource> openDefaultCamera() {
  const QCameraDevice device = QMediaDevices::defaultVideoInput();
  if (device.isNull()) return nullptr;
  return std::make_unique<CameraFrames>(device);
}

}  // namespace qor::grid
