#pragma once

#include <memory>

#include "platform/data/Engine.h"

namespace qor::data {

class ConnectionString;
class Dialect;
class EngineConnection;

// One kind of data source: the SQL it speaks and how it is opened. Each engine the data
// layer reads has one driver; a source without one is not supported (yet).
class EngineDriver {
 public:
  virtual ~EngineDriver();
  virtual Engine engine() const = 0;
  virtual const Dialect& dialect() const = 0;
  // A library on a database server rather than in a file.
  virtual bool isServer() const = 0;
  // Opens what is there; never makes a file. Throws DataError with the engine's cause
  // (CannotOpen, Busy, ...).
  virtual std::unique_ptr<EngineConnection> open(const ConnectionString& source) const = 0;
  // Makes the new, empty library file the string names and opens it; NotSupported where
  // the engine keeps no library files of its own.
  virtual std::unique_ptr<EngineConnection> create(const ConnectionString& source) const;

  // The driver of an engine, or nullptr when no driver reads it.
  static const EngineDriver* find(Engine engine);
};

// The dialect of an engine's driver; throws DataError (NotSupported) for an engine no
// driver reads.
const Dialect& dialectOf(Engine engine);

}  // namespace qor::data
