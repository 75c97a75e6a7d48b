#include "platform/data/DataText.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

#include "platform/data/DataError.h"
#include "platform/data/Field.h"
#include "platform/data/FieldValueText.h"
#include "platform/data/Recordset.h"
#include "platform/text/Encoding.h"
#include "platform/ui/Prompter.h"

namespace qor::data {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
const QChar kSeparator = u',';
const QChar kMemoLineBreak = u'#';
constexpr int kMaxColumns = 1023;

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

QString exportedValue(const Field& field, const QVariant& value) {
  if (field.kind == FieldKind::Memo) {
    // Lone LF or CR breaks would split the record's line, so they become "#" as well.
    QString text = value.toString();
    text.replace(kLineEnd, QString(kMemoLineBreak));
    text.replace(u'\n', kMemoLineBreak).replace(u'\r', kMemoLineBreak);
    return text;
  }
  if (isBlobKind(field.kind) || field.kind == FieldKind::FmtMemo) return {};
  Field plain = field;
  plain.displayFormat.clear();
  plain.editFormat.clear();
  return formatFieldValue(plain, value, true);
}

// Values are split at commas; a value that begins with a double quote runs to the next
// double quote, and anything after that quote up to the next comma is dropped.
QStringList splitLine(const QString& line) {
  QStringList values;
  qsizetype at = 0;
  while (true) {
    qsizetype comma;
    if (at < line.size() && line[at] == u'"') {
      const qsizetype quote = line.indexOf(u'"', at + 1);
      if (quote < 0) {
        values.append(line.mid(at + 1));
        break;
      }
      values.append(line.mid(at + 1, quote - at - 1));
      comma = line.indexOf(kSeparator, quote + 1);
    } else {
      comma = line.indexOf(kSeparator, at);
      values.append(line.mid(at, comma < 0 ? -1 : comma - at));
    }
    if (comma < 0) break;
    at = comma + 1;
  }
  return values;
}

// For each header column, the field of the same display name, or -1.
QList<int> mapColumns(const QString& headerLine, const Recordset& dataset) {
  const QStringList names = splitLine(headerLine).mid(0, kMaxColumns);
  QList<int> fields;
  for (const QString& name : names) {
    int match = -1;
    for (int i = 0; i < dataset.fieldCount() && match < 0; ++i)
      if (displayName(dataset.field(i)) == name) match = i;
    fields.append(match);
  }
  return fields;
}

bool isAssignable(const Field& field) {
  return !field.calculated && !field.readOnly && field.kind != FieldKind::AutoInc;
}

void assignValue(Recordset& dataset, int fieldIndex, QString text) {
  const Field& field = dataset.field(fieldIndex);
  if (!isAssignable(field)) return;
  if (field.kind == FieldKind::Memo) text.replace(kMemoLineBreak, kLineEnd);
  const std::optional<QVariant> value = fieldValueFromText(field, text);
  if (!value) return;
  try {
    dataset.setValue(fieldIndex, *value);
  } catch (const DataError&) {
    // A value the field refuses is left out; the rest of the record is still imported.
  }
}

void appendRecord(Recordset& dataset, const QList<int>& columns, const QStringList& values) {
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

bool ExportDataText(Recordset& dataset, const QString& fileName) {
  TransferScope scope(dataset);
  if (dataset.isEmpty()) return false;
  QStringList names;
  for (int i = 0; i < dataset.fieldCount(); ++i) names.append(displayName(dataset.field(i)));
  QString text = names.join(kSeparator) + kLineEnd;
  for (dataset.first(); !dataset.eof(); dataset.next()) {
    QStringList values;
    for (int i = 0; i < dataset.fieldCount(); ++i)
      values.append(exportedValue(dataset.field(i), dataset.value(i)));
    text += values.join(kSeparator) + kLineEnd;
  }
  QFile file(fileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(text::toGb18030(text)) < 0 || !file.flush())
    throw DataError(QStringLiteral("无法创建文件 %1").arg(fileName));
  return true;
}

int ImportDataText(const QString& fileName, Recordset& dataset, ui::Prompter& prompter) {
  if (!QFileInfo::exists(fileName)) return 0;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) throw DataError(QStringLiteral("无法打开文件 %1").arg(fileName));
  QStringList lines = text::decodeUtf8OrGb18030(file.readAll()).split(u'\n');
  for (QString& line : lines)
    if (line.endsWith(u'\r')) line.chop(1);

  TransferScope scope(dataset);
  const QList<int> columns = mapColumns(lines.value(0), dataset);
  if (std::all_of(columns.begin(), columns.end(), [](int field) { return field < 0; })) {
    prompter.message(QStringLiteral("系统提示"),
                     QStringLiteral("导入的数据和当前表数据结构不同，导入失败！"), ui::Icon::Warning);
    return 0;
  }
  int imported = 0;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    if (lines[i].isEmpty()) continue;  // the end of the last line, or a blank line
    appendRecord(dataset, columns, splitLine(lines[i]));
    ++imported;
  }
  return imported;
}

}  // namespace qor::data
