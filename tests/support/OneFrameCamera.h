#pragma once

#include <QImage>
#include <utility>

#include "grid/windows/FrameSource.h"

namespace qor::test {

// A camera that shows one frame as soon as it starts.
class OneFrameCamera final : public grid::FrameSource {
 public:
  explicit OneFrameCamera(QImage frame) : frame_(std::move(frame)) {}
  void start() override { emit frameArrived(frame_); }
  void stop() override {}

 private:
  QImage frame_;
};

}  // namespace qor::test
