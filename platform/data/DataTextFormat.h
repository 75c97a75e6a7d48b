#pragma once

#include <QList>
#include <QString>

namespace qor::data {

// The text of the plain data text file, apart from any dataset: records of values joined
// by ",", one record a line. A value holding ",", a line break, or a leading double quote
// is enclosed in double quotes with inner ones doubled, and may then span lines. Files
// written before quoting was used still read as they did: an unquoted value runs to the
// next "," and a value that opens a quote never closed runs to the end of its line.

struct DataTextValue {
  QString text;
  bool quoted = false;  // memo "#" line breaks are a convention of unquoted values only
};
using DataTextRecord = QList<DataTextValue>;

// Every record of the text, blank lines included (one unquoted empty value). Anything after
// a closing quote up to the next "," is dropped. Reads any text in one pass.
QList<DataTextRecord> readDataTextRecords(const QString& text);

// The value as a record holds it; a memo value holding "#" is quoted too, so that it does
// not read back as line breaks.
QString dataTextField(const QString& value, bool memo);
// The same, appended to a text being built (no text of its own for each value).
void appendDataTextField(QString& text, QStringView value, bool memo);

}  // namespace qor::data
