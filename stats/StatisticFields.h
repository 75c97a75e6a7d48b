#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/library/LibraryKind.h"
#include "platform/data/FieldKind.h"
#include "stats/AgeBands.h"
#include "stats/QueryConditions.h"

namespace qor::data {
class Connection;
}

namespace qor::stats {

struct StatisticField {
  QString name;
  QString caption;
  data::FieldKind kind = data::FieldKind::String;
  QList<AgeBand> bands;  // a date field with age bands is counted per band
  bool isNumeric() const;
};

// What the statistics window offers on a table: its statistics with their fields, and the
// fields a statistic may be grouped by (texts) or summed per year of (dates).
struct StatisticsSetup {
  QList<StatisticField> statistics;
  QList<StatisticField> textFields;
  QList<StatisticField> dateFields;
};

// The statistics fields the dictionary lists for the application (CountFlag), with the age
// bands of its date fields (Range); without any (a bare library, or none listed) every field
// of a countable kind, captioned by its name. Errors reach the caller.
StatisticsSetup readStatisticsSetup(data::Connection& connection, core::LibraryKind library,
                                    const QString& title, const QString& table);

// The fields a query on the table offers, in table order, with their dictionary captions:
// those of a kind a condition can compare, never auto-numbers or "ShareMemo".
QList<QueryField> readQueryFields(data::Connection& connection, core::LibraryKind library,
                                  const QString& title, const QString& table);

}  // namespace qor::stats
