#include "platform/data/DataText.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "platform/data/ColumnValues.h"
#include "platform/data/DataError.h"
#include "platform/data/DataTextFormat.h"
#include "platform/data/Field.h"
#include "platform/data/FieldValueText.h"
#include "platform/data/Recordset.h"
#include "platform/data/StoredCellText.h"
#include "platform/text/Encoding.h"

namespace qor::data {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
const QChar kSeparator = u',';
const QChar kMemoLineBreak = u'#';
constexpr int kMaxColumns = 1023;
constexpr qsizetype kWriteOutSize = 1 << 18;  // characters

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

// How the values of one field go into the file, decided once for the field rather than
// for every cell: a memo's text as it is, the text of other kinds as formatFieldValue gives
// it without the display and edit masks, nothing for pictures, other large objects and
// rich-text memos. Cells are read from the dataset's column store where it holds them by
// their kind, from their value otherwise.
class ValueWriter {
 public:
  ValueWriter(const Recordset& dataset, int field)
      : dataset_(dataset),
        field_(field),
        column_(dataset.storedValues(field)),
        plain_(dataset.field(field)),
        way_(wayOf(plain_.kind)) {
    plain_.displayFormat.clear();
    plain_.editFormat.clear();
  }

  // The cell of a visible row at its stored row (Recordset::storedRowAt).
  void append(QString& text, int row, int storedRow) {
    if (way_ == Way::Nothing) return;
    if (storedRow >= 0)
      if (const auto shown = plainCellText(column_, storedRow, plain_.kind, scratch_)) {
        appendDataTextField(text, *shown, way_ == Way::Memo);
        return;
      }
    appendValue(text, dataset_.valueAt(row, field_));
  }

 private:
  enum class Way { Nothing, Memo, Text, Formatted };

  static Way wayOf(FieldKind kind) {
    if (kind == FieldKind::Memo) return Way::Memo;
    if (isBlobKind(kind) || kind == FieldKind::FmtMemo) return Way::Nothing;
    if (isNumericKind(kind)) return Way::Formatted;
    switch (kind) {
      case FieldKind::Boolean:
      case FieldKind::Date:
      case FieldKind::Time:
      case FieldKind::DateTime:
        return Way::Formatted;
      default:
        return Way::Text;  // formatFieldValue gives these as their text
    }
  }

  void appendValue(QString& text, const QVariant& value) const {
    switch (way_) {
      case Way::Nothing:
        return;
      case Way::Memo:
        appendDataTextField(text, value.toString(), true);
        return;
      case Way::Text:
        if (!value.isNull()) appendDataTextField(text, value.toString(), false);
        return;
      case Way::Formatted:
        appendDataTextField(text, formatFieldValue(plain_, value, true), false);
        return;
    }
  }

  const Recordset& dataset_;
  int field_;
  const ColumnValues& column_;
  Field plain_;
  Way way_;
  QString scratch_;
};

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
  std::vector<ValueWriter> writers;
  for (int i = 0; i < dataset.fieldCount(); ++i)
    if (!leftOutFields.contains(dataset.field(i).name, Qt::CaseInsensitive)) {
      fields.append(i);
      writers.emplace_back(dataset, i);
    }
  QFile file(fileName);
  const auto cannotWrite = [&fileName] {
    return DataError(QStringLiteral("无法创建文件 %1").arg(fileName), DataErrorKind::CannotOpen);
  };
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw cannotWrite();
  // The text goes out in pieces, so a large table never stands in memory twice over.
  QString text;
  text::Gb18030Encoder encoder;
  const auto writeOut = [&] {
    const QByteArrayView bytes = encoder.encode(text);
    if (file.write(bytes.data(), bytes.size()) < 0) throw cannotWrite();
    text.truncate(0);  // keeps the room for the next piece
  };
  QStringList names;
  for (int i : fields) names.append(dataTextField(displayName(dataset.field(i)), false));
  text = names.join(kSeparator) + kLineEnd;
  text.reserve(kWriteOutSize * 2);
  // Read by row, so the dataset's current record stays where it is.
  const int count = dataset.recordCount();
  for (int row = 0; row < count; ++row) {
    const int storedRow = dataset.storedRowAt(row);
    for (size_t k = 0; k < writers.size(); ++k) {
      if (k > 0) text += kSeparator;
      writers[k].append(text, row, storedRow);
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
