#pragma once

#include <QString>
#include <stdexcept>

namespace qor::data {

// Every failure of the data layer. The message is the engine's own text where the engine
// gave one, so the windows can show it unchanged.
class DataError : public std::runtime_error {
 public:
  explicit DataError(const QString& message);
  QString message() const;
};

}  // namespace qor::data
