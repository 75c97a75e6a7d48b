#pragma once

#include <QImage>
#include <QObject>
#include <functional>
#include <memory>

namespace qor::grid {

// A live picture, such as a camera's, that the picture dialog previews and takes one
// frame from.
class FrameSource : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  ~FrameSource() override = default;

  virtual void start() = 0;
  virtual void stop() = 0;

 signals:
  void frameArrived(const QImage& frame);
};

// Opens a frame source; null when there is none to open.
using FrameSourceOpener = std::function<std::unique_ptr<FrameSource>()>;

// The system's default camera; null when the system has no camera.
std::unique_ptr<FrameSource> openDefaultCamera();

}  // namespace qor::grid
