#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace qor::data {

using ConnectionPairs = QList<QPair<QString, QString>>;

// Reads "key=value;..." as the OLE DB providers do. A value may be enclosed in double or
// single quotes (the enclosing quote doubled inside) and then holds ';', blanks at its ends
// and anything else; blanks around an unquoted value are dropped. A value in [brackets]
// holds further pairs (the ODBC attributes of "Extended Properties"), which follow the
// outer ones so that their keys (DBQ, ...) are found too; a value in {braces} (ODBC driver
// names) is kept with its braces. Brackets and braces count only when their close ends the
// value: "[备份]办公设备.qor" is a plain value, as written by builders that did not quote.
// Never fails: text that fits no rule is read as plain values or skipped.
ConnectionPairs parseConnectionPairs(const QString& text);

// The value as a connection string holds it: as it is when it reads back unchanged,
// otherwise quoted (single quotes when it holds double quotes but no single ones, else
// double quotes with inner double quotes doubled).
QString quoteConnectionValue(const QString& value);

}  // namespace qor::data
