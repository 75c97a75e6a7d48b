#pragma once

#include <QString>

namespace qor::shell {

class ApplicationTargets;
class DesktopShell;

// Starts the target of an external application node (its ExeFileName): music files play in
// the main window's media player; web addresses and pages show in the browser page when it
// is open; web pages otherwise open in the desktop's browser; a program whose window (captioned
// with the application's title) is already up is brought to the front; anything else is opened
// by the desktop in its own folder. A target found in the program folder is taken from there.
void startExternalApplication(const QString& title, const QString& exeFileName,
                              const QString& programFolder, const ApplicationTargets& targets,
                              DesktopShell& desktop);

}  // namespace qor::shell
