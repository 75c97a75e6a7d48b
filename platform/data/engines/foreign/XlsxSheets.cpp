#include "platform/data/engines/foreign/XlsxSheets.h"

#include <zip.h>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>

#include "platform/data/DataError.h"

namespace qor::data {

namespace {

[[noreturn]] void notAWorkbook(const QString& path) {
  throw DataError(
      QStringLiteral("无法读取 Excel 文件，它已损坏或不是 Excel 工作簿(*.xlsx): ") + path,
      DataErrorKind::CannotOpen);
}

// Element names compared without their namespace prefix ("x:row" is "row").
bool is(const pugi::xml_node& node, const char* localName) {
  const char* name = node.name();
  const char* colon = std::strchr(name, ':');
  return std::strcmp(colon ? colon + 1 : name, localName) == 0;
}

pugi::xml_node child(const pugi::xml_node& node, const char* localName) {
  for (pugi::xml_node c : node.children())
    if (is(c, localName)) return c;
  return {};
}

// The relationship id of a sheet ("r:id" under whatever prefix the file chose).
QString relationshipId(const pugi::xml_node& sheet) {
  for (pugi::xml_attribute a : sheet.attributes())
    if (QByteArray(a.name()).endsWith(":id")) return QString::fromUtf8(a.value());
  return {};
}

class XlsxArchive {
 public:
  explicit XlsxArchive(const QString& path) : path_(path) {
    int error = 0;
    zip_ = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &error);
    if (!zip_) notAWorkbook(path);
  }
  ~XlsxArchive() { zip_discard(zip_); }
  XlsxArchive(const XlsxArchive&) = delete;
  XlsxArchive& operator=(const XlsxArchive&) = delete;

  // The parsed part; an empty document when the archive has no such part.
  pugi::xml_document part(const QString& name) const {
    pugi::xml_document document;
    const QByteArray bytes = contents(name);
    if (!bytes.isEmpty() && !document.load_buffer(bytes.constData(), size_t(bytes.size())))
      notAWorkbook(path_);
    return document;
  }

 private:
  QByteArray contents(const QString& name) const {
    const QByteArray entry = name.toUtf8();
    zip_stat_t stat;
    if (zip_stat(zip_, entry.constData(), 0, &stat) != 0) return {};
    zip_file_t* file = zip_fopen(zip_, entry.constData(), 0);
    if (!file) notAWorkbook(path_);
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
    zip_fclose(file);
    if (read != zip_int64_t(stat.size)) notAWorkbook(path_);
    return bytes;
  }

  QString path_;
  zip_t* zip_ = nullptr;
};

// The text of a string item: its own text, or the runs of a formatted one (phonetic
// guides left out).
QString itemText(const pugi::xml_node& item) {
  QString text;
  for (pugi::xml_node c : item.children()) {
    if (is(c, "t"))
      text += QString::fromUtf8(c.text().get());
    else if (is(c, "r"))
      text += QString::fromUtf8(child(c, "t").text().get());
  }
  return text;
}

std::vector<QString> sharedStrings(const XlsxArchive& archive) {
  std::vector<QString> strings;
  const pugi::xml_document document = archive.part(QStringLiteral("xl/sharedStrings.xml"));
  for (pugi::xml_node item : document.document_element().children())
    if (is(item, "si")) strings.push_back(itemText(item));
  return strings;
}

// Excel's built-in date and time formats, Chinese ones included.
bool isBuiltInDateFormat(int id) {
  return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
         (id >= 50 && id <= 58);
}

// A format code shows a date or time when, outside quoted text, escapes and [colour]
// sections, it has a date or time letter.
bool isDateFormatCode(QString code) {
  static const QRegularExpression literals(QStringLiteral(R"("[^"]*"|\\.|\[[^\]]*\])"));
  code.remove(literals);
  static const QRegularExpression dateLetters(QStringLiteral("[ymdhsYMDHS]"));
  return code.contains(dateLetters);
}

// Whether each cell style (the cell's "s") formats its number as a date or time.
std::vector<bool> dateStyles(const XlsxArchive& archive) {
  const pugi::xml_document document = archive.part(QStringLiteral("xl/styles.xml"));
  const pugi::xml_node root = document.document_element();
  QHash<int, bool> customIsDate;
  for (pugi::xml_node format : child(root, "numFmts").children())
    customIsDate.insert(
        format.attribute("numFmtId").as_int(),
        isDateFormatCode(QString::fromUtf8(format.attribute("formatCode").value())));
  std::vector<bool> styles;
  for (pugi::xml_node xf : child(root, "cellXfs").children()) {
    const int id = xf.attribute("numFmtId").as_int();
    styles.push_back(customIsDate.contains(id) ? customIsDate.value(id) : isBuiltInDateFormat(id));
  }
  return styles;
}

// Which day a workbook counts its dates from: 1900-01-01 is day 1, or (workbooks of the
// Mac's 1904 system) 1904-01-01 is day 0.
enum class DateSystem { From1900, From1904 };

// A serial day number as a date, a time of day or both. The 1900 system counts the
// 29 February 1900 that never was (day 60), so its days before March are one off.
QVariant serialDate(double serial, DateSystem system) {
  const double days = std::floor(serial);
  const qint64 msecs = std::llround((serial - days) * 86400000.0);
  if (system == DateSystem::From1900 && serial < 1) return QTime(0, 0).addMSecs(int(msecs));
  const QDate dayZero = system == DateSystem::From1904 ? QDate(1904, 1, 1)
                        : days < 61                    ? QDate(1899, 12, 31)
                                                       : QDate(1899, 12, 30);
  const QDate date = dayZero.addDays(qint64(days));
  if (msecs == 0) return date;
  return QDateTime(date, QTime(0, 0)).addMSecs(msecs);
}

// "BC12" -> 54 (columns from 0).
int columnOfReference(const char* reference) {
  int column = 0;
  for (const char* p = reference; *p >= 'A' && *p <= 'Z'; ++p)
    column = column * 26 + (*p - 'A' + 1);
  return column - 1;
}

struct WorkbookStyles {
  std::vector<QString> strings;
  std::vector<bool> dateStyles;
  DateSystem dates = DateSystem::From1900;
};

QVariant cellValue(const pugi::xml_node& cell, const WorkbookStyles& styles) {
  const QByteArray type = cell.attribute("t").value();
  const QString text = QString::fromUtf8(child(cell, "v").text().get());
  if (type == "inlineStr") return itemText(child(cell, "is"));
  if (!child(cell, "v")) return {};
  if (type == "s") {
    const size_t index = text.toULongLong();
    return index < styles.strings.size() ? QVariant(styles.strings[index]) : QVariant();
  }
  if (type == "str") return text;
  if (type == "b") return text == QLatin1String("1");
  if (type == "e") return {};
  if (type == "d") return QDateTime::fromString(text, Qt::ISODate);
  bool isNumber = false;
  const double number = text.toDouble(&isNumber);
  if (!isNumber) return text;
  const size_t style = cell.attribute("s").as_uint();
  if (style < styles.dateStyles.size() && styles.dateStyles[style])
    return serialDate(number, styles.dates);
  return number;
}

SheetCells readSheet(const QString& name, const pugi::xml_document& document,
                     const WorkbookStyles& styles) {
  SheetCells sheet{name, {}};
  for (pugi::xml_node row : child(document.document_element(), "sheetData").children()) {
    if (!is(row, "row")) continue;
    // Rows without cells may be left out of the file; their number says where a row goes.
    const size_t number = row.attribute("r").as_uint(unsigned(sheet.rows.size() + 1));
    if (number > sheet.rows.size()) sheet.rows.resize(number);
    std::vector<QVariant>& cells = sheet.rows[number - 1];
    for (pugi::xml_node cell : row.children()) {
      if (!is(cell, "c")) continue;
      const pugi::xml_attribute reference = cell.attribute("r");
      const size_t column =
          reference ? size_t(std::max(0, columnOfReference(reference.value()))) : cells.size();
      const QVariant value = cellValue(cell, styles);
      if (value.isNull()) continue;
      if (column >= cells.size()) cells.resize(column + 1);
      cells[column] = value;
    }
  }
  return sheet;
}

// The part a workbook relationship points to, as a name inside the archive.
QString partName(const QString& target) {
  return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
}

}  // namespace

std::vector<SheetCells> readXlsxSheets(const QString& path) {
  const XlsxArchive archive(path);
  const pugi::xml_document workbook = archive.part(QStringLiteral("xl/workbook.xml"));
  if (!workbook.document_element()) notAWorkbook(path);
  QHash<QString, QString> targets;
  const pugi::xml_document relationships =
      archive.part(QStringLiteral("xl/_rels/workbook.xml.rels"));
  for (pugi::xml_node r : relationships.document_element().children())
    targets.insert(QString::fromUtf8(r.attribute("Id").value()),
                   partName(QString::fromUtf8(r.attribute("Target").value())));
  const bool from1904 =
      child(workbook.document_element(), "workbookPr").attribute("date1904").as_bool();
  const WorkbookStyles styles{sharedStrings(archive), dateStyles(archive),
                              from1904 ? DateSystem::From1904 : DateSystem::From1900};
  std::vector<SheetCells> sheets;
  for (pugi::xml_node sheet : child(workbook.document_element(), "sheets").children()) {
    const QString target = targets.value(relationshipId(sheet));
    if (target.isEmpty()) continue;
    sheets.push_back(readSheet(QString::fromUtf8(sheet.attribute("name").value()),
                               archive.part(target), styles));
  }
  return sheets;
}

}  // namespace qor::data
