#pragma once

#include <QString>
#include <stdexcept>

namespace qor::office {

// A template that cannot be filled, with the message the user is shown.
class TemplateError : public std::runtime_error {
 public:
  explicit TemplateError(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

}  // namespace qor::office
