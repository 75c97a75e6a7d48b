#include "platform/data/engines/postgres/PostgresFunctions.h"

namespace qor::data {

namespace {

QString function(const char* signature, const char* result, const char* volatility,
                 const char* body) {
  return QStringLiteral("CREATE OR REPLACE FUNCTION %1 RETURNS %2 LANGUAGE sql %3 AS $$ %4 $$")
      .arg(QLatin1String(signature), QLatin1String(result), QLatin1String(volatility),
           QLatin1String(body));
}

}  // namespace

// Dates and timestamps of either kind convert to timestamptz implicitly, so one function
// per part serves them all; extracting in the session's zone gives back the stored parts.
QStringList postgresFunctionStatements() {
  return {
      function("year(timestamptz)", "integer", "STABLE",
               "select cast(extract(year from $1) as integer)"),
      function("month(timestamptz)", "integer", "STABLE",
               "select cast(extract(month from $1) as integer)"),
      function("day(timestamptz)", "integer", "STABLE",
               "select cast(extract(day from $1) as integer)"),
      function("getdate()", "timestamp", "STABLE", "select localtimestamp(0)"),
      // Jet's Str keeps a leading blank for the sign of a positive number.
      function("str(double precision)", "text", "IMMUTABLE",
               "select case when $1 >= 0 then ' ' else '' end || cast($1 as text)"),
      function("len(text)", "integer", "IMMUTABLE", "select length($1)"),
      function("mid(text, integer)", "text", "IMMUTABLE", "select substr($1, $2)"),
      function("mid(text, integer, integer)", "text", "IMMUTABLE", "select substr($1, $2, $3)"),
      function("ucase(text)", "text", "IMMUTABLE", "select upper($1)"),
      function("lcase(text)", "text", "IMMUTABLE", "select lower($1)"),
  };
}

}  // namespace qor::data
