// The plain data text import: any bytes as a file imported into a table holding each kind
// of field the import converts text to; and any text split into values, which must read
// back as the values written.
#include <QCoreApplication>

#include "fuzz/FuzzInput.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"
#include "platform/data/DataText.h"
#include "platform/data/DataTextFormat.h"
#include "platform/data/Recordset.h"

namespace {

struct Library {
  Library() : file(QStringLiteral("datatext.qor")) {
    QFile::remove(file.path());
    db.create(qor::data::ConnectionString::libraryFile(file.path(), QString()));
    db.exec(QStringLiteral(
        "create table 设备 (id INTEGER PRIMARY KEY AUTOINCREMENT, 名称 varchar(20), 数量 int, "
        "单价 float, 金额 money, 购入 date, 时间 datetime, 在用 bit, 说明 text, 照片 image)"));
  }
  qor::fuzz::InputFile file;
  qor::data::Connection db;
};

void importFile(const QString& path) {
  static Library library;
  qor::data::Recordset table(library.db);
  table.setSql(QStringLiteral("select * from 设备"));
  try {
    qor::data::ImportDataText(path, table);
  } catch (const qor::data::DataError&) {
    // A header naming no field, or a record the table refuses, ends the import with an
    // error; a correct outcome.
  }
  table.close();
  library.db.exec(QStringLiteral("delete from 设备"));
}

// The text cut at every "|" into the values of one record (memo values where the piece
// starts with "m").
void checkValuesReadBack(const QString& text) {
  const QStringList values = text.split(u'|');
  if (values == QStringList{QString()}) return;  // no text is no record at all
  QStringList fields;
  for (const QString& value : values)
    fields << qor::data::dataTextField(value, value.startsWith(u'm'));
  const auto records = qor::data::readDataTextRecords(fields.join(u','));
  QStringList readBack;
  for (const auto& value : records.value(0)) readBack << value.text;
  if (records.size() != 1 || readBack != values)
    qFatal("data text values do not read back: %d records", int(records.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication application(*argc, *argv);  // the SQL drivers are plug-ins
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qor::fuzz::InputFile input(QStringLiteral("import.txt"));
  importFile(input.write(data, size));
  checkValuesReadBack(qor::fuzz::textOf(data, size));
  return 0;
}
