#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace qor::ui {
class Prompter;
}

namespace qor::forms {

// The contents of a file the user chose to bring into a field; nothing, after saying so,
// when it cannot be read.
std::optional<QByteArray> readChosenFile(ui::Prompter& prompter, const QString& path);

}  // namespace qor::forms
