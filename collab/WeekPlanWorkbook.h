#pragma once

#include <QString>
#include <QStringList>

namespace qor::collab {

// The weekly plan as a workbook: the title merged over the first row (18 points, bold,
// centred), then the grid's rows from the second row on, every cell centred, wrapped and
// framed; Saturday's heading blue and Sunday's red.
struct WeekPlanSheet {
  QString title;
  QList<QStringList> rows;  // the heading row first; column 0 holds the row labels
};

// Writes the .xlsx file; throws DataError (CannotOpen) when it cannot be written.
void writeWeekPlanWorkbook(const WeekPlanSheet& sheet, const QString& path);

}  // namespace qor::collab
