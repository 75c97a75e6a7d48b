#include "platform/data/DataError.h"

namespace qor::data {

DataError::DataError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString DataError::message() const { return QString::fromStdString(what()); }

}  // namespace qor::data
