#include "core/library/DataSourceOpener.h"

#include <QDir>
#include <QFileInfo>

#include "core/library/ConnectionState.h"
#include "core/library/RegistryFile.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/ConnectionStringSyntax.h"
#include "platform/data/DataError.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/ui/Prompter.h"

namespace qor::core {

namespace {

enum FilterIndex { kLibrary = 1, kAccess, kXBase, kFoxPro, kParadox, kExcel, kFileDsn };

const QString kFilter = QStringLiteral(
    "QOR2000库文件|*.qor|Access(*.mdb)|*.mdb|xBase(*.dbf)|*.dbf|VFoxPro(*.dbf)|*.dbf|"
    "Paradox(*.db)|*.db|Excel(*.xls)|*.xls|数据链接(*.dsn)|*.dsn");

QString folderOf(const QString& path) {
  return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

QString paradoxFolderOf(const QString& path) {
  return folderOf(path) + QDir::separator();
}

// Connects; a password-protected Access file is asked for its password once.
bool connect(data::Connection& connection, ui::Prompter& prompter, const QString& connectionString) {
  try {
    try {
      connection.open(connectionString);
    } catch (const data::DataError& error) {
      if (error.message() != u"密码无效。") throw;
      const auto typed = prompter.inputText("系统提示", "输入数据库的密码:          ", {});
      // The typed text is one quoted value, whatever characters it holds.
      connection.open(connectionString + data::quoteConnectionValue(typed.value_or(QString())));
    }
    return true;
  } catch (const data::DataError& error) {
    prompter.error("系统提示", error.message());
    return false;
  }
}

}  // namespace

QString dataSourceConnectionString(int filterIndex, const QString& path) {
  using data::ConnectionString;
  switch (filterIndex) {
    case kAccess: return ConnectionString::libraryFile(path, {});
    case kXBase: return ConnectionString::dBaseFolder(folderOf(path));
    case kFoxPro: return ConnectionString::foxProFolder(folderOf(path));
    case kParadox: return ConnectionString::paradoxDsn(paradoxFolderOf(path));
    case kExcel: return ConnectionString::excelWorkbook(path);
    case kFileDsn: return ConnectionString::fileDsn(path);
    default: return {};
  }
}

OpenedDataSource openDataSource(data::Connection& connection, ui::Prompter& prompter, ConnectionState& state,
                                const QString& programFolder) {
  state.bareLibrary = false;
  state.quoteOpen.clear();
  state.quoteClose.clear();
  state.paradoxFolder.clear();
  const auto choice = prompter.openFile("打开", programFolder, kFilter);
  if (!choice) return {};
  if (choice->filterIndex == kLibrary)
    return {OpenedDataSource::Outcome::LibraryFile, choice->path};
  if (choice->filterIndex == kParadox) {
    state.paradoxFolder = paradoxFolderOf(choice->path);
    RegistryFile registry(settings::registryFilePath(programFolder));
    if (!registry.registerParadoxDsn(state.paradoxFolder))
      prompter.warn("系统提示", registry.ini().errorString());
  }
  if (choice->filterIndex == kExcel) {
    state.quoteOpen = QStringLiteral("[");
    state.quoteClose = QStringLiteral("]");
  }
  const QString connectionString = dataSourceConnectionString(choice->filterIndex, choice->path);
  if (!connect(connection, prompter, connectionString)) return {OpenedDataSource::Outcome::Failed, choice->path};
  return {OpenedDataSource::Outcome::Connected, choice->path};
}

}  // namespace qor::core
