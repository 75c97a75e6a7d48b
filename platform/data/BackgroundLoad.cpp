#include "platform/data/BackgroundLoad.h"

#include "platform/data/RowStream.h"

namespace qor::data {

BackgroundLoad::BackgroundLoad(std::unique_ptr<RowStream> stream, std::function<void()> batchReady)
    : stream_(std::move(stream)),
      batchReady_(std::move(batchReady)),
      thread_([this](std::stop_token stop) { run(stop, *stream_); }) {}

BackgroundLoad::~BackgroundLoad() {
  thread_.request_stop();
  if (thread_.joinable()) thread_.join();
}

void BackgroundLoad::begin() {
  {
    std::lock_guard lock(mutex_);
    mayRead_ = true;
  }
  begun_.notify_all();
}

void BackgroundLoad::run(std::stop_token stop, RowStream& stream) {
  {
    std::unique_lock lock(mutex_);
    if (!begun_.wait(lock, stop, [this] { return mayRead_; })) return;
  }
  const int columns = static_cast<int>(stream.fields().size());
  bool more = true;
  while (more && !stop.stop_requested()) {
    RowBatch batch(columns);
    batch.reserve(kRowsPerBatch);
    try {
      more = stream.read(batch, kRowsPerBatch);
    } catch (const DataError& error) {
      std::lock_guard lock(mutex_);
      failure_ = error;
      more = false;
    }
    {
      std::lock_guard lock(mutex_);
      if (batch.rowCount() > 0) batches_.push_back(std::move(batch));
    }
    if (more) batchReady_();
  }
  {
    std::lock_guard lock(mutex_);
    reading_ = false;
  }
  done_.notify_all();
  // The last call comes once reading is over, so the owner can tell that it finished.
  if (!stop.stop_requested()) batchReady_();
}

std::vector<RowBatch> BackgroundLoad::takeBatches() {
  std::lock_guard lock(mutex_);
  return std::exchange(batches_, {});
}

bool BackgroundLoad::finished() {
  std::lock_guard lock(mutex_);
  return !reading_ && batches_.empty();
}

void BackgroundLoad::wait() {
  begin();
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return !reading_; });
}

std::optional<DataError> BackgroundLoad::failure() {
  std::lock_guard lock(mutex_);
  return failure_;
}

}  // namespace qor::data
