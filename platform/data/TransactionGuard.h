#pragma once

namespace qor::data {

class Connection;

// Holds a transaction open for one block of writes: it begins on construction and rolls
// back on destruction unless commit() was called, so an exception or early return in the
// middle of a multi-statement write leaves nothing of it behind.
class TransactionGuard {
 public:
  explicit TransactionGuard(Connection& connection);
  ~TransactionGuard();
  TransactionGuard(const TransactionGuard&) = delete;
  TransactionGuard& operator=(const TransactionGuard&) = delete;

  void commit();

 private:
  Connection& connection_;
  bool open_ = true;
};

}  // namespace qor::data
