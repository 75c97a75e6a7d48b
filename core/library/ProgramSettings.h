#pragma once

#include <QString>

namespace qor::settings {
class IniFile;
}

namespace qor::core {

// The qor2000 section of the settings file: how qordesk presents itself and behaves.
struct ProgramSettings {
  QString appTitle;  // AppTitle: the main window's caption; the default title when blank
  QString infoPlat = QStringLiteral("资源中心");  // InfoPlat: the navigation panel's caption
  bool startOpen = true;        // StartOpen: open the library of the command line at start
  bool askOnExit = true;        // Exit: ask before the program ends
  bool userList = true;         // UserList: the login offers a list of users instead of a name box
  int loginCount = 3;           // LoginCount: failed logins before the program gives up
  bool userCancel = false;      // UserCancel: cancelling the login ends the program
  bool singleInstance = false;  // Mutex: only one copy of the program runs
};

ProgramSettings readProgramSettings(const settings::IniFile& ini);
// Stores the caption; false when the file cannot be written.
bool writeProgramTitle(settings::IniFile& ini, const QString& title);
// Stores the background music file (music), relative to the program folder when it lies
// in it; false when the file cannot be written.
bool writeBackgroundMusic(settings::IniFile& ini, const QString& file,
                          const QString& programFolder);

}  // namespace qor::core
