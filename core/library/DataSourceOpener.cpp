#include "core/library/DataSourceOpener.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

#include "core/library/ConnectionState.h"
#include "core/library/RegistryFile.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/ConnectionStringSyntax.h"
#include "platform/data/DataError.h"
#include "platform/data/DataFileFormat.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/ui/Prompter.h"

namespace qor::core {

namespace {

enum FilterIndex {
  kLibrary = 1,
  kAccess,
  kXBase,
  kFoxPro,
  kParadox,
  kExcel,
  kFileDsn,
  kAnyDataFile
};

// Access 2007 databases and Excel 2007 workbooks are read as well as the older files, and
// the last entry offers every file the sources read.
const QString kFilter = QStringLiteral(
    "QOR2000库文件|*.qor|Access(*.mdb;*.accdb)|*.mdb;*.accdb|xBase(*.dbf)|*.dbf|VFoxPro(*.dbf)|*."
    "dbf|"
    "Paradox(*.db)|*.db|Excel(*.xls;*.xlsx)|*.xls;*.xlsx|数据链接(*.dsn)|*.dsn|"
    "所有数据文件|*.qor;*.mdb;*.accdb;*.dbf;*.db;*.xls;*.xlsx;*.dsn");

// Whether a file of that content is read the way the chosen file type reads files.
bool fitsFileType(int filterIndex, data::DataFileFormat format) {
  using data::DataFileFormat;
  switch (filterIndex) {
    case kLibrary:
    case kAccess:
      return format == DataFileFormat::Sqlite || format == DataFileFormat::Access;
    case kXBase:
    case kFoxPro:
      return format == DataFileFormat::DBase;
    case kParadox:
      return format == DataFileFormat::Paradox;
    case kExcel:
      return format == DataFileFormat::Excel97 || format == DataFileFormat::ExcelXml;
    case kFileDsn:
      return format == DataFileFormat::Unknown;
    default:
      return false;
  }
}

// The file type a file is opened as: the chosen one when the content fits it, otherwise the
// one its content shows (a workbook chosen as an Access file opens as a workbook); none when
// the content is of no kind the sources read.
std::optional<int> fileTypeOf(int filterIndex, const QString& path) {
  using data::DataFileFormat;
  const DataFileFormat format = data::DataFileSniffer::formatOf(path);
  if (fitsFileType(filterIndex, format)) return filterIndex;
  switch (format) {
    case DataFileFormat::Sqlite:
      return kLibrary;
    case DataFileFormat::Access:
      return kAccess;
    case DataFileFormat::Excel97:
    case DataFileFormat::ExcelXml:
      return kExcel;
    case DataFileFormat::DBase:
      return kXBase;
    case DataFileFormat::Paradox:
      return kParadox;
    case DataFileFormat::Unknown:
      break;
  }
  // A file that is missing or empty is left to the chosen type's own words; a file DSN is
  // text, known by its name.
  if (filterIndex == kAnyDataFile)
    return QFileInfo(path).suffix().compare(QLatin1String("dsn"), Qt::CaseInsensitive) == 0
               ? std::optional<int>(kFileDsn)
               : std::nullopt;
  if (filterIndex == kAccess && QFileInfo(path).size() > 0) return std::nullopt;
  return filterIndex;
}

QString folderOf(const QString& path) {
  return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

QString paradoxFolderOf(const QString& path) { return folderOf(path) + QDir::separator(); }

// Connects; a password-protected Access file is asked for its password once.
bool connect(data::Connection& connection, ui::Prompter& prompter,
             const QString& connectionString) {
  try {
    try {
      connection.open(connectionString);
    } catch (const data::DataError& error) {
      // Only an Access file takes its password at the end of the connection string.
      if (!error.is(data::DataErrorKind::WrongPassword) ||
          data::ConnectionString::parse(connectionString).engine() != data::Engine::Access)
        throw;
      const auto typed = prompter.inputText(QStringLiteral("系统提示"),
                                            QStringLiteral("输入数据库的密码:          "), {});
      // The typed text is one quoted value, whatever characters it holds.
      connection.open(connectionString + data::quoteConnectionValue(typed.value_or(QString())));
    }
    return true;
  } catch (const data::DataError& error) {
    prompter.error(QStringLiteral("系统提示"), error.message());
    return false;
  }
}

}  // namespace

QString dataSourceConnectionString(int filterIndex, const QString& path) {
  using data::ConnectionString;
  switch (filterIndex) {
    case kAccess:
      return ConnectionString::libraryFile(path, {});
    case kXBase:
      return ConnectionString::dBaseFolder(folderOf(path));
    case kFoxPro:
      return ConnectionString::foxProFolder(folderOf(path));
    case kParadox:
      return ConnectionString::paradoxDsn(paradoxFolderOf(path));
    case kExcel:
      return ConnectionString::excelWorkbook(path);
    case kFileDsn:
      return ConnectionString::fileDsn(path);
    default:
      return {};
  }
}

OpenedDataSource openDataSource(data::Connection& connection, ui::Prompter& prompter,
                                ConnectionState& state, const QString& programFolder) {
  state.bareLibrary = false;
  state.quoteOpen.clear();
  state.quoteClose.clear();
  state.paradoxFolder.clear();
  RegistryFile registry(settings::registryFilePath(programFolder));
  const QString lastFolder = registry.lastOpenFolder();
  const bool lastFolderKnown = !lastFolder.isEmpty() && QDir(lastFolder).exists();
  const auto choice = prompter.openFile(QStringLiteral("打开"),
                                        lastFolderKnown ? lastFolder : programFolder, kFilter);
  if (!choice) return {};
  if (!registry.writeLastOpenFolder(folderOf(choice->path)))
    prompter.warn(QStringLiteral("系统提示"), registry.ini().errorString());
  const std::optional<int> fileType = fileTypeOf(choice->filterIndex, choice->path);
  if (!fileType) {
    prompter.error(QStringLiteral("系统提示"),
                   QStringLiteral("无法识别文件的格式，它不是资源库、Access 数据库、dBase 表、"
                                  "Paradox 表或 Excel 工作簿: ") +
                       choice->path);
    return {OpenedDataSource::Outcome::Failed, choice->path};
  }
  if (*fileType == kLibrary) return {OpenedDataSource::Outcome::LibraryFile, choice->path};
  if (*fileType == kParadox) {
    state.paradoxFolder = paradoxFolderOf(choice->path);
    if (!registry.registerParadoxDsn(state.paradoxFolder))
      prompter.warn(QStringLiteral("系统提示"), registry.ini().errorString());
  }
  if (*fileType == kExcel) {
    state.quoteOpen = QStringLiteral("[");
    state.quoteClose = QStringLiteral("]");
  }
  const QString connectionString = dataSourceConnectionString(*fileType, choice->path);
  if (!connect(connection, prompter, connectionString))
    return {OpenedDataSource::Outcome::Failed, choice->path};
  return {OpenedDataSource::Outcome::Connected, choice->path};
}

}  // namespace qor::core
