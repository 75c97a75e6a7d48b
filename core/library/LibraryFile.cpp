#include "core/library/LibraryFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/schema/SystemTableCreator.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"
#include "platform/ui/Prompter.h"

namespace qor::core {

namespace {

const QString kPrompt = QStringLiteral("系统提示");

// A new library is an empty SQLite database with the library's connection string. The
// cause when it cannot be made; empty when it was.
QString createEmptyLibraryFile(const QString& path, const QString& password) {
  try {
    data::Connection creator;
    creator.open(data::ConnectionString::libraryFile(path, password));
    creator.close();
    return QFileInfo::exists(path) ? QString() : missingFileText(path);
  } catch (const data::DataError& error) {
    return error.message();
  }
}

}  // namespace

QString missingFileText(const QString& path) {
  return QStringLiteral("找不到文件“%1”").arg(QDir::toNativeSeparators(path));
}

void requireExistingFile(const QString& path) {
  if (!QFileInfo::exists(path)) throw data::DataError(missingFileText(path));
}

void connectLibraryFile(data::Connection& connection, const QString& path,
                        const QString& password) {
  connection.close();
  requireExistingFile(path);
  connection.open(data::ConnectionString::libraryFile(path, password));
}

bool createLibrary(data::Connection& connection, ui::Prompter& prompter, const QString& programFolder,
                   const QString& password) {
  const auto choice =
      prompter.saveFile("新建资源库", programFolder, "QOR文件|*.qor");
  if (!choice) return false;
  QString path = choice->path;
  if (QFileInfo(path).suffix().toUpper() != QLatin1String("QOR")) path += ".qor";
  if (QFile::exists(path)) {
    prompter.message("错误", "数据文件已经存在!", ui::Icon::None, ui::Button::Ok);
    return false;
  }
  if (const QString failure = createEmptyLibraryFile(path, password); !failure.isEmpty()) {
    prompter.message(kPrompt, "数据文件创建失败!", ui::Icon::Error, ui::Button::Ok, failure);
    return false;
  }
  try {
    connectLibraryFile(connection, path, password);
    createSystemTables(connection);
  } catch (const data::DataError& error) {
    connection.close();
    prompter.error(kPrompt, error.message());
    return false;
  }
  prompter.inform(kPrompt, "资源库文件创建完成，欢迎使用!");
  return true;
}

}  // namespace qor::core
