#pragma once

#include <memory>

namespace qor::data {
class Connection;
}

namespace qor::core {

// The data module: owner of the one connection to the open library. Created at start-up
// before the main window; every query of the program is made on its connection, used and
// freed, and nobody keeps a second connection to the library.
class TDModule {
 public:
  TDModule();
  ~TDModule();
  TDModule(const TDModule&) = delete;
  TDModule& operator=(const TDModule&) = delete;

  data::Connection& ADOConnection() { return *connection_; }

 private:
  std::unique_ptr<data::Connection> connection_;
};

}  // namespace qor::core
