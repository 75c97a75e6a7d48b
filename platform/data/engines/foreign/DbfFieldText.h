#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace qor::text {
class CodePageEncoder;
}

namespace qor::data {

// A column of a table file as it is written.
struct DbfField {
  QString name;
  int field;        // position in the file's record
  char nativeType;  // 'C', 'N', 'F', 'L', 'D' or 'M'
  int width;
  int decimals;
};

// The bytes dBase keeps for a value that is not null: text in the table's code page,
// numbers right-aligned with the field's decimals, "T"/"F", dates as "YYYYMMDD". A value
// the field cannot hold (text too long or with characters the code page lacks, a number
// too wide or with more decimals, something that is not a number or date) throws
// DataError (BadInput) naming the field: nothing is ever cut to fit. Memo fields are not
// written here (NotSupported).
QByteArray dbfFieldText(const DbfField& field, const QVariant& value,
                        const text::CodePageEncoder& encoder);

}  // namespace qor::data
