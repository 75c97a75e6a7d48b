#include "core/library/LibraryFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/schema/SystemTableCreator.h"
#include "core/schema/SystemTables.h"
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
    creator.create(data::ConnectionString::libraryFile(path, password));
    return {};
  } catch (const data::DataError& error) {
    return error.message();
  }
}

// A library file is a SQLite database, or a Jet/ACE database of the Access days (which an
// encrypted one wraps in a compound file); the first bytes tell.
bool hasLibraryFormat(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return true;  // opening reports why it cannot be read
  const QByteArray head = file.read(20);
  if (head.isEmpty()) return true;  // opening says the file is empty
  return head.startsWith(QByteArray("SQLite format 3", 16)) ||
         head.mid(4) == QByteArray("Standard Jet DB", 16) ||
         head.mid(4) == QByteArray("Standard ACE DB", 16) ||
         head.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1"));
}

}  // namespace

void requireExistingFile(const QString& path) {
  if (!QFileInfo::exists(path))
    throw data::DataError(data::missingFileText(path), data::DataErrorKind::CannotOpen);
}

void connectLibraryFile(data::Connection& connection, const QString& path,
                        const QString& password) {
  connection.close();
  requireExistingFile(path);
  if (!hasLibraryFormat(path))
    throw data::DataError(QStringLiteral("文件不是资源库数据库: ") + path,
                          data::DataErrorKind::CannotOpen);
  connection.open(data::ConnectionString::libraryFile(path, password));
  // The metadata tables are read through before the login writes its first row.
  try {
    const QStringList present = connection.tables();
    QStringList metadata;
    for (const QString& table : systemTables())
      if (present.contains(table, Qt::CaseInsensitive)) metadata << table;
    connection.verifyTables(metadata);
  } catch (...) {
    connection.close();
    throw;
  }
}

bool createLibrary(data::Connection& connection, ui::Prompter& prompter,
                   const QString& programFolder, const QString& password) {
  const auto choice = prompter.saveFile(QStringLiteral("新建资源库"), programFolder,
                                        QStringLiteral("QOR文件|*.qor"));
  if (!choice) return false;
  QString path = choice->path;
  if (QFileInfo(path).suffix().toUpper() != QLatin1String("QOR")) path += QStringLiteral(".qor");
  if (QFile::exists(path)) {
    prompter.message(QStringLiteral("错误"), QStringLiteral("数据文件已经存在!"), ui::Icon::None,
                     ui::Button::Ok);
    return false;
  }
  if (const QString failure = createEmptyLibraryFile(path, password); !failure.isEmpty()) {
    prompter.message(kPrompt, QStringLiteral("数据文件创建失败!"), ui::Icon::Error, ui::Button::Ok,
                     failure);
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
  prompter.inform(kPrompt, QStringLiteral("资源库文件创建完成，欢迎使用!"));
  return true;
}

}  // namespace qor::core
