#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace qor::grid {

// What a grid does with a file or address it would hand the desktop: open it, ask the user
// first, or refuse it. Attachment extensions and link cells come from table data, and the
// desktop runs what it takes for a program, so nothing that could run is ever handed over.
enum class Opening { Open, Ask, Refuse };

// An extension as an attachment's companion column stores it: a dot and one to eight
// letters or digits (".doc", ".xlsx"); anything else could name another file or type.
bool isPlainExtension(const QString& extension);
// A type the desktop runs rather than shows: scripts, desktop entries, programs, libraries,
// installers and shortcuts. `extension` with or without its dot, any case.
bool isExecutableType(const QString& extension);
// Contents that run whatever the file is called: an ELF or Windows program, a "#!" script,
// a desktop entry.
bool isExecutableContent(const QByteArray& contents);

// An attachment written out under `extension` with `contents`: opened, or refused when the
// extension is not plain or the type or contents could run.
Opening attachmentOpening(const QString& extension, const QByteArray& contents);

// A link cell's target: web and mail addresses open at once; any other scheme and a local
// file or folder are asked about first; a local file that could run is refused.
Opening linkOpening(const QUrl& target);

}  // namespace qor::grid
