#include "platform/data/DataError.h"

namespace qor::data {

DataError::DataError(const QString& message, DataErrorKind kind, const QString& nativeCode)
    : std::runtime_error(message.toStdString()), kind_(kind), nativeCode_(nativeCode) {}

QString DataError::message() const { return QString::fromStdString(what()); }

}  // namespace qor::data
