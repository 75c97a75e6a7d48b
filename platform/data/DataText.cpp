#include "platform/data/DataText.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

#include "platform/data/DataError.h"
#include "platform/data/DataTextFormat.h"
#include "platform/data/Field.h"
#include "platform/data/FieldValueText.h"
#include "platform/data/Recordset.h"
#include "platform/text/Encoding.h"

namespace qor::data {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
const QChar kSeparator = u',';
const QChar kMemoLineBreak = u'#';
constexpr int kMaxColumns = 1023;
constexpr qsizetype kWriteOutSize = 1 << 16;  // characters

// Opens the dataset for the time of a transfer when it was closed, and holds its bound
// controls; both are undone on leaving, also when the transfer fails.
class TransferScope {
 public:
  explicit TransferScope(Recordset& dataset) : dataset_(dataset), wasOpen_(dataset.isOpen()) {
    if (!wasOpen_) dataset_.open();
    dataset_.disableControls();
  }
  ~TransferScope() {
    dataset_.enableControls();
    if (!wasOpen_) dataset_.close();
  }
  TransferScope(const TransferScope&) = delete;
  TransferScope& operator=(const TransferScope&) = delete;

 private:
  Recordset& dataset_;
  bool wasOpen_;
};

QString displayName(const Field& field) {
  return field.displayLabel.isEmpty() ? field.name : field.displayLabel;
}

// A field as the file writes it: its values without the display and edit masks.
Field plainField(const Field& field) {
  Field plain = field;
  plain.displayFormat.clear();
  plain.editFormat.clear();
  return plain;
}

// The value of a plain field as the file holds it.
QString exportedValue(const Field& plain, const QVariant& value) {
  if (plain.kind == FieldKind::Memo) return dataTextField(value.toString(), true);
  if (isBlobKind(plain.kind) || plain.kind == FieldKind::FmtMemo) return {};
  return dataTextField(formatFieldValue(plain, value, true), false);
}

bool isBlankLine(const DataTextRecord& record) {
  return record.size() == 1 && !record[0].quoted && record[0].text.isEmpty();
}

int fieldOfDisplayName(const Recordset& dataset, const QString& name) {
  for (int i = 0; i < dataset.fieldCount(); ++i)
    if (displayName(dataset.field(i)) == name) return i;
  return -1;
}

// For each header column, the field it stands for, or -1.
QList<int> mapColumns(const DataTextRecord& header, const Recordset& dataset,
                      const DataTextColumnLookup& lookup) {
  QList<int> fields;
  for (const DataTextValue& name : header.mid(0, kMaxColumns))
    fields.append(lookup ? lookup(name.text) : fieldOfDisplayName(dataset, name.text));
  return fields;
}

bool isAssignable(const Field& field) {
  return !field.calculated && !field.readOnly && field.kind != FieldKind::AutoInc;
}

void assignValue(Recordset& dataset, int fieldIndex, const DataTextValue& read) {
  const Field& field = dataset.field(fieldIndex);
  if (!isAssignable(field)) return;
  QString text = read.text;
  if (field.kind == FieldKind::Memo && !read.quoted) text.replace(kMemoLineBreak, kLineEnd);
  const std::optional<QVariant> value = fieldValueFromText(field, text);
  if (!value) return;
  try {
    dataset.setValue(fieldIndex, *value);
  } catch (const DataError& error) {
    // A value the field refuses is left out; the rest of the record is still imported.
    if (!error.is(DataErrorKind::BadInput) && !error.is(DataErrorKind::ReadOnly)) throw;
  }
}

void appendRecord(Recordset& dataset, const QList<int>& columns, const DataTextRecord& values) {
  dataset.append();
  try {
    for (qsizetype column = 0; column < columns.size() && column < values.size(); ++column)
      if (columns[column] >= 0) assignValue(dataset, columns[column], values[column]);
    dataset.post();
  } catch (...) {
    dataset.cancel();
    throw;
  }
}

}  // namespace

bool ExportDataText(Recordset& dataset, const QString& fileName, const QStringList& leftOutFields) {
  TransferScope scope(dataset);
  if (dataset.isEmpty()) return false;
  QList<int> fields;
  QList<Field> written;
  for (int i = 0; i < dataset.fieldCount(); ++i)
    if (!leftOutFields.contains(dataset.field(i).name, Qt::CaseInsensitive)) {
      fields.append(i);
      written.append(plainField(dataset.field(i)));
    }
  QFile file(fileName);
  const auto cannotWrite = [&fileName] {
    return DataError(QStringLiteral("无法创建文件 %1").arg(fileName), DataErrorKind::CannotOpen);
  };
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw cannotWrite();
  // The text goes out in pieces, so a large table never stands in memory twice over.
  QString text;
  const auto writeOut = [&] {
    if (file.write(text::toGb18030(text)) < 0) throw cannotWrite();
    text.clear();
  };
  QStringList names;
  for (int i : fields) names.append(dataTextField(displayName(dataset.field(i)), false));
  text = names.join(kSeparator) + kLineEnd;
  // Read by row, so the dataset's current record stays where it is.
  const int count = dataset.recordCount();
  for (int row = 0; row < count; ++row) {
    for (qsizetype k = 0; k < fields.size(); ++k) {
      if (k > 0) text += kSeparator;
      text += exportedValue(written[k], dataset.valueAt(row, fields[k]));
    }
    text += kLineEnd;
    if (text.size() >= kWriteOutSize) writeOut();
  }
  writeOut();
  if (!file.flush()) throw cannotWrite();
  return true;
}

DataTextImport ImportDataText(const QString& fileName, Recordset& dataset,
                              const DataTextColumnLookup& lookup) {
  if (!QFileInfo::exists(fileName)) return {};
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    throw DataError(QStringLiteral("无法打开文件 %1").arg(fileName), DataErrorKind::CannotOpen);
  const QList<DataTextRecord> records =
      readDataTextRecords(text::decodeUtf8OrGb18030(file.readAll()));

  TransferScope scope(dataset);
  const DataTextRecord header = records.value(0);
  const QList<int> columns = mapColumns(header, dataset, lookup);
  if (std::all_of(columns.begin(), columns.end(), [](int field) { return field < 0; }))
    throw DataError(QStringLiteral("导入的数据和当前表数据结构不同，导入失败！"),
                    DataErrorKind::BadInput);
  DataTextImport imported;
  for (qsizetype column = 0; column < columns.size(); ++column)
    if (columns[column] < 0) imported.leftOutColumns << header[column].text;
  for (qsizetype i = 1; i < records.size(); ++i) {
    if (isBlankLine(records[i])) continue;
    appendRecord(dataset, columns, records[i]);
    ++imported.records;
  }
  return imported;
}

}  // namespace qor::data
