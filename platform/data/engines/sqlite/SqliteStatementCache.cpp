#include "platform/data/engines/sqlite/SqliteStatementCache.h"

#include "platform/data/engines/sqlite/SqliteStatement.h"

namespace qor::data {

SqliteStatementCache::~SqliteStatementCache() = default;

SqliteStatement& SqliteStatementCache::prepared(const QString& sql) {
  for (auto it = recent_.begin(); it != recent_.end(); ++it) {
    if (it->first != sql) continue;
    recent_.splice(recent_.begin(), recent_, it);
    recent_.front().second->reset();
    return *recent_.front().second;
  }
  auto statement = std::make_unique<SqliteStatement>(db_, sql);
  recent_.emplace_front(sql, std::move(statement));
  if (recent_.size() > kKept) recent_.pop_back();
  return *recent_.front().second;
}

}  // namespace qor::data
