/*
 * Turns the cells of each worksheet into a foreign table and reads its records back. The
 * constructor builds one ForeignTable per sheet: it names the columns from the sheet's first row
 * and widens the cell types found in the rows below into one declared type per column. openCursor
 * pairs a sheet with its table, and the cursor converts each cell to the field kind of its column.
 * sheets_ and tables_ stay parallel by index, and a cursor keeps a reference into sheets_.
 */
#include "platform/data/engines/foreign/SheetSource.h"

#include <QDateTime>
#include <QSet>
#include <cmath>

#include "platform/data/FieldKind.h"

namespace qor::data {

namespace {

// A text column whose longest text cell is longer than this many characters is declared memo. A
// shorter one is declared varchar of this length.
constexpr int kLongestVarchar = 255;

enum class CellType { Empty, Boolean, Integer, Number, Date, Time, DateTime, Text };

CellType typeOf(const QVariant& cell) {
  switch (cell.typeId()) {
    case QMetaType::UnknownType:
      return CellType::Empty;
    case QMetaType::Bool:
      return CellType::Boolean;
    case QMetaType::LongLong:
    case QMetaType::Int:
      return CellType::Integer;
    case QMetaType::Double:
      // A double with no fraction whose magnitude is below 2^31 counts as Integer. So 3.0 is
      // Integer, while 3.5 and 3e10 are Number.
      return std::trunc(cell.toDouble()) == cell.toDouble() &&
                     std::abs(cell.toDouble()) < 2147483648.0
                 ? CellType::Integer
                 : CellType::Number;
    case QMetaType::QDate:
      return CellType::Date;
    case QMetaType::QTime:
      return CellType::Time;
    case QMetaType::QDateTime:
      return CellType::DateTime;
    default:
      return cell.isNull() ? CellType::Empty : CellType::Text;
  }
}

// Two cell types a column can hold together, as the wider of them; Text when they differ.
CellType widened(CellType column, CellType cell) {
  // Empty cells never change a column's type, and an Empty column takes the first real cell's
  // type. Integer then Number gives Number. Date then Time gives Text, because Time is not one of
  // the date pair.
  if (cell == CellType::Empty || cell == column) return column;
  if (column == CellType::Empty) return cell;
  const auto isNumber = [](CellType t) { return t == CellType::Integer || t == CellType::Number; };
  if (isNumber(column) && isNumber(cell)) return CellType::Number;
  const auto isDate = [](CellType t) { return t == CellType::Date || t == CellType::DateTime; };
  if (isDate(column) && isDate(cell)) return CellType::DateTime;
  return CellType::Text;
}

// Doubles keep 15 significant digits, so 0.1 reads "0.1" and not its binary expansion. Date-times
// use a space between the date and the time.
QString cellText(const QVariant& cell) {
  switch (cell.typeId()) {
    case QMetaType::Double:
      return QString::number(cell.toDouble(), 'g', 15);
    case QMetaType::QDate:
      return cell.toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
      return cell.toTime().toString(Qt::ISODate);
    case QMetaType::QDateTime:
      return cell.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
      return cell.toString();
  }
}

// Empty and Text both fall to the default, so a column with no cells below the header becomes
// varchar(255).
QString declaredTypeOf(CellType type, qsizetype longestText) {
  switch (type) {
    case CellType::Boolean:
      return QStringLiteral("bit");
    case CellType::Integer:
      return QStringLiteral("integer");
    case CellType::Number:
      return QStringLiteral("float");
    case CellType::Date:
      return QStringLiteral("date");
    case CellType::Time:
      return QStringLiteral("time");
    case CellType::DateTime:
      return QStringLiteral("datetime");
    default:
      return longestText > kLongestVarchar ? QStringLiteral("memo")
                                           : QStringLiteral("varchar(%1)").arg(kLongestVarchar);
  }
}

// A short row ends at its last cell, so any column past its end reads as null.
QVariant cellAt(const std::vector<QVariant>& row, size_t column) {
  return column < row.size() ? row[column] : QVariant();
}

// Duplicates are found case-insensitively. Example: the headers "Id", "" and "id" give "Id", "F2"
// and "id3".
QStringList columnNames(const std::vector<QVariant>& header, size_t width) {
  QStringList names;
  QSet<QString> taken;
  for (size_t i = 0; i < width; ++i) {
    QString name = cellText(cellAt(header, i)).trimmed();
    if (name.isEmpty()) name = QStringLiteral("F%1").arg(i + 1);
    if (taken.contains(name.toLower())) name += QString::number(i + 1);
    taken.insert(name.toLower());
    names << name;
  }
  return names;
}

ForeignTable tableOf(const SheetCells& sheet) {
  size_t width = 1;  // a table needs a column, even on an empty sheet
  // The width is that of the longest row, so records can have more columns than the header names.
  for (const auto& row : sheet.rows) width = std::max(width, row.size());
  const QStringList names =
      columnNames(sheet.rows.empty() ? std::vector<QVariant>{} : sheet.rows.front(), width);
  ForeignTable table{sheet.name + u'$', {}};
  for (size_t column = 0; column < width; ++column) {
    CellType type = CellType::Empty;
    qsizetype longestText = 0;
    // Starts at 1 so the header row never affects a column's type.
    for (size_t r = 1; r < sheet.rows.size(); ++r) {
      const QVariant cell = cellAt(sheet.rows[r], column);
      type = widened(type, typeOf(cell));
      // Only string cells count toward the memo length. Numbers and dates shown as text in a text
      // column do not.
      if (cell.typeId() == QMetaType::QString)
        longestText = std::max(longestText, cell.toString().size());
    }
    // columnNames returned exactly width names, so this index is always in range.
    table.columns.push_back({names.at(int(column)), declaredTypeOf(type, longestText)});
  }
  return table;
}

// A cell as its column's type holds it: text columns show their other cells as text.
QVariant columnValue(const QVariant& cell, FieldKind kind) {
  // Null cells stay null whatever the column's kind.
  if (cell.isNull()) return {};
  if (isTextKind(kind)) return cellText(cell);
  // Whole doubles typed Integer by typeOf become real integers here, so 3.0 reads as 3.
  if (kind == FieldKind::Integer) return cell.toLongLong();
  // A plain date in a column widened to datetime gets midnight as its time.
  if (kind == FieldKind::DateTime && cell.typeId() == QMetaType::QDate)
    return QDateTime(cell.toDate(), QTime(0, 0));
  return cell;
}

class SheetCursor final : public ForeignCursor {
 public:
  // kinds_ follows table.columns by index, which is how value() finds a column's kind.
  SheetCursor(const SheetCells& sheet, const ForeignTable& table) : sheet_(sheet) {
    for (const ForeignColumn& column : table.columns)
      kinds_.push_back(fieldKindFromDeclaredType(column.declaredType, false));
  }

  // row_ starts on the header, so the first call moves to row 1. It returns false once past the
  // last row.
  bool next() override { return ++row_ < sheet_.rows.size(); }
  // Valid only after next() has returned true. The column indexes kinds_ directly.
  QVariant value(int column) const override {
    return columnValue(cellAt(sheet_.rows[row_], size_t(column)), kinds_[size_t(column)]);
  }

 private:
  // A reference into the source's sheets_, so the SheetSource must outlive the cursor.
  const SheetCells& sheet_;
  std::vector<FieldKind> kinds_;
  size_t row_ = 0;  // the header row: next() moves to the first record
};

}  // namespace

SheetSource::SheetSource(QString formatName, std::vector<SheetCells> sheets)
    : formatName_(std::move(formatName)), sheets_(std::move(sheets)) {
  // Tables are built once, in sheet order, so table i describes sheet i.
  for (const SheetCells& sheet : sheets_) tables_.push_back(tableOf(sheet));
}

std::unique_ptr<ForeignCursor> SheetSource::openCursor(int table) const {
  // at() throws std::out_of_range for a table index outside the sheets.
  return std::make_unique<SheetCursor>(sheets_.at(size_t(table)), tables_.at(size_t(table)));
}

}  // namespace qor::data
