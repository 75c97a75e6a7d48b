#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <limits>
#include <optional>

#include "grid/GridStatement.h"

namespace qor::data {
class Connection;
}

namespace qor::stats {

// One line of a date field's age bands: "20-30岁" (20 to 30 inclusive), "18岁以下" (up to
// 18), "60岁以上" (60 and up); the unit after the number ("岁", "年") is optional.
struct AgeBand {
  QString line;
  int from = 0;
  int to = std::numeric_limits<int>::max();
  bool holds(int age) const { return age >= from && age <= to; }
};

// Nothing for a line that names no band.
std::optional<AgeBand> parseAgeBand(const QString& line);
// The bands of a field's range text, one a line; lines that name none are left out.
QList<AgeBand> parseAgeBands(const QString& rangeText);

struct BandCount {
  QString band;
  int count = 0;
};

// The records per band by the age (completed years on `today`) of their date in the field,
// within the condition. Counted here, on the connection's own reading of the dates: nothing
// is written to the library, so users counting at the same time never meet. Records whose
// date cannot be read count in no band. Errors reach the caller.
QList<BandCount> countAgeBands(data::Connection& connection, const QString& table,
                               const QString& field, const grid::BoundCondition& condition,
                               const QList<AgeBand>& bands, const QDate& today);

}  // namespace qor::stats
