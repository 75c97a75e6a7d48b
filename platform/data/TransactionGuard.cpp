#include "platform/data/TransactionGuard.h"

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"

namespace qor::data {

TransactionGuard::TransactionGuard(Connection& connection) : connection_(connection) {
  connection_.beginTransaction();
}

TransactionGuard::~TransactionGuard() {
  if (!open_) return;
  // The block failed and its error is already on its way up: a failed rollback (a lost
  // connection, say) must not replace it, and the engine drops the transaction anyway.
  try {
    connection_.rollback();
  } catch (const DataError&) {
  }
}

void TransactionGuard::commit() {
  connection_.commit();
  open_ = false;
}

}  // namespace qor::data
