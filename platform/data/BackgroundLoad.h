#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/data/DataError.h"
#include "platform/data/RowBatch.h"

namespace qor::data {

class RowStream;

// Reads the rest of a row stream on a thread of its own, a batch at a time, for the thread
// that owns the rows to take over as they come, from begin() on. Destroying it stops the
// reading and waits.
class BackgroundLoad {
 public:
  // batchReady is called on the reading thread after each batch and once when reading is
  // over (then finished() can be true).
  BackgroundLoad(std::unique_ptr<RowStream> stream, std::function<void()> batchReady);
  ~BackgroundLoad();
  BackgroundLoad(const BackgroundLoad&) = delete;
  BackgroundLoad& operator=(const BackgroundLoad&) = delete;

  // Lets the thread read; until then it waits without a cost.
  void begin();
  // The batches read since the last call, in order.
  std::vector<RowBatch> takeBatches();
  // Every row was read (or the engine failed) and every batch taken.
  bool finished();
  // Begins if need be and blocks until every row was read or the engine failed.
  void wait();
  // What the engine said when reading failed.
  std::optional<DataError> failure();

 private:
  void run(std::stop_token stop, RowStream& stream);

  std::unique_ptr<RowStream> stream_;
  std::function<void()> batchReady_;
  std::mutex mutex_;
  std::condition_variable_any begun_;
  bool mayRead_ = false;
  std::condition_variable done_;
  std::vector<RowBatch> batches_;
  bool reading_ = true;
  std::optional<DataError> failure_;
  std::jthread thread_;  // last: it starts once everything above exists, and stops first
};

}  // namespace qor::data
