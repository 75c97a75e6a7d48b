#pragma once

#include <QString>

#include "platform/settings/IniFile.h"

namespace qor::core {

// The registry keys the program writes, kept in "registry.ini" beside the settings file:
// one section per key ("HKEY_CURRENT_USER\Software\QOR2000\SQLSERVER"), the default value
// under "@". The file holds passwords, so it is readable by its owner only.
class RegistryFile {
 public:
  explicit RegistryFile(const QString& path);

  // The last connection of the connection dialog under Software\QOR2000\<subKey>
  // ("SQLSERVER", "Access", "PostgreSQL"); the password is stored scrambled.
  bool writeLastConnection(const QString& subKey, const QString& server, const QString& database,
                           const QString& user, const QString& password);

  // The ".qor" file association: opening a file starts the program with its path.
  bool registerFileAssociation(const QString& programPath);

  // The "ProdoxDBFile" data source over a folder of Paradox tables.
  bool registerParadoxDsn(const QString& folder);

  // The folder of the file last opened through "打开", where its dialog starts next time;
  // empty when none was opened yet.
  QString lastOpenFolder() const;
  bool writeLastOpenFolder(const QString& folder);

  const settings::IniFile& ini() const { return ini_; }

 private:
  settings::IniFile ini_;
};

}  // namespace qor::core
