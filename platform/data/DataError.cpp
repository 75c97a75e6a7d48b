#include "platform/data/DataError.h"

#include <QDir>
#include <utility>

namespace qor::data {

DataError::DataError(const QString& message, DataErrorKind kind, const QString& nativeCode)
    : std::runtime_error(message.toStdString()), kind_(kind), nativeCode_(nativeCode) {}

DataError::DataError(const QString& message, ConstraintFailure constraint,
                     const QString& nativeCode)
    : std::runtime_error(message.toStdString()),
      kind_(DataErrorKind::Constraint),
      nativeCode_(nativeCode),
      constraint_(std::move(constraint)) {}

QString DataError::message() const { return QString::fromStdString(what()); }

void DataError::setStatement(const QString& sql) {
  if (statement_.isEmpty()) statement_ = sql;
}

QString missingFileText(const QString& path) {
  return QStringLiteral("找不到文件“%1”").arg(QDir::toNativeSeparators(path));
}

}  // namespace qor::data
