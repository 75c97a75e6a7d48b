#pragma once

#include <memory>

#include "platform/data/engines/EngineDriver.h"

namespace qor::data {

enum class LibraryPlace { File, Server };

// A driver that is no more than its engine, dialect and connection class: the connection
// is opened by constructing it from the connection string, and made, where the class makes
// library files, by its static create.
template <Engine kEngine, LibraryPlace kPlace, class DialectType, class ConnectionType>
class BasicDriver final : public EngineDriver {
 public:
  Engine engine() const override { return kEngine; }
  const Dialect& dialect() const override { return dialect_; }
  bool isServer() const override { return kPlace == LibraryPlace::Server; }
  std::unique_ptr<EngineConnection> open(const ConnectionString& source) const override {
    return std::make_unique<ConnectionType>(source);
  }
  std::unique_ptr<EngineConnection> create(const ConnectionString& source) const override {
    if constexpr (requires { ConnectionType::create(source); })
      return ConnectionType::create(source);
    else
      return EngineDriver::create(source);
  }

 private:
  DialectType dialect_;
};

}  // namespace qor::data
