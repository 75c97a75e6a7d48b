#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace qor::office {

// What a Word template's mapping row says about its bookmark: "名称" writes the field's
// text, "名称,日期大写" the date in Chinese numerals, "名称,start,length" a part of the
// text (start counted from 1; length 255 when left out).
struct BookmarkSpec {
  enum class Part { WholeText, ChineseDate, Substring };
  QString name;
  Part part = Part::WholeText;
  int start = 1;
  int length = 255;
};

// Empty when the bookmark text is unusable (no name, or start or length no number).
std::optional<BookmarkSpec> parseBookmarkSpec(const QString& spec);

// The text written at the bookmark for a field's text, which gets a blank appended as the
// template filling always did; nothing when a date in Chinese numerals is asked and the
// text is no "yyyy-mm-dd" date.
std::optional<QString> bookmarkText(const BookmarkSpec& spec, const QString& fieldText);

// What an Excel template's mapping row says about its cell: "a,b,c" joins the fields'
// values with blanks, "a*b" writes the integer product of two fields.
struct ExcelFieldSpec {
  QStringList fields;
  bool product = false;
};

ExcelFieldSpec parseExcelFieldSpec(const QString& spec);

// The cell value for one record, its fields' values read through valueOf: a joined text
// (dates and date-times as yyyy-mm-dd, times as hh:mm:ss), a single field's number as a
// number, or the product as an integer. Invalid when the product's operands are no numbers:
// the cell is then left as it is.
using FieldValueOf = std::function<QVariant(const QString& field)>;
QVariant excelCellValue(const ExcelFieldSpec& spec, const FieldValueOf& valueOf);

}  // namespace qor::office
