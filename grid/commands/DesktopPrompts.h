#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

namespace qor::ui {
class Prompter;
}

namespace qor::grid {

// What the user is told and asked before a file or address from table data goes to the
// desktop (see DesktopOpening).

// A link's target may be opened: at once, after the user agreed, or never (said why).
bool linkMayOpen(ui::Prompter& prompter, const QUrl& target);

// Writes an attachment to `baseName` + `extension` in the private folder and answers the
// file to hand the desktop; nothing, after saying why, when its type or contents could run
// or when the file cannot be written (`busyMessage`, its %1 the file name: a program still
// holds the earlier one open).
std::optional<QString> attachmentFileToOpen(ui::Prompter& prompter, const QByteArray& contents,
                                            const QString& extension, const QString& baseName,
                                            const QString& busyMessage);

}  // namespace qor::grid
