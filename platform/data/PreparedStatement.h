#pragma once

#include <QVariant>
#include <vector>

namespace qor::data {

// A statement that changes rows (insert, update, delete), compiled once and run many
// times, as the rows of an import are stored. Its parameters are given by position, in the
// order they appear in the statement. Failures are DataErrors of the engine's kind.
class PreparedStatement {
 public:
  virtual ~PreparedStatement();
  // Runs the statement with these values; returns the rows affected.
  virtual int execute(const std::vector<QVariant>& values) = 0;
};

}  // namespace qor::data
