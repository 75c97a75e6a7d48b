#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qor::data {
struct Field;
}

namespace qor::core {

// The first line of a choice list whose field offers the pop-up grid (choosegrid).
inline const QString kPickGridEntry = QStringLiteral("列表选择...");

// The look-up condition in a FromTableSQL text, which may be a whole statement: from the
// first "where " to the end, cut before the first "Order by" (both case-sensitive); empty
// when there is no "where ".
QString lookupCondition(const QString& fromTableSql);

// One row of a look-up table: the code (or only) field and, for a two-field look-up, the name.
struct LookupRow {
  QString first;
  QString second;
};

// The choice list of a look-up table, lines joined by CR LF. A row whose first text was seen
// before (compared without case) is skipped. Two-field lines are the code padded on the right
// with blanks to codeWidth, "|" and the name. With pickGridEntry the list starts with
// "列表选择...", and is empty instead when no row follows.
QString lookupChoiceList(const QList<LookupRow>& rows, bool twoFields, int codeWidth,
                         bool pickGridEntry);

// The lines of a choice list or value list (CR LF, CR or LF); none for an empty text.
QStringList choiceLines(const QString& text);

// The width a code is padded to: the field's data size (a text column's length plus one).
int codeWidth(const data::Field& codeField);

}  // namespace qor::core
