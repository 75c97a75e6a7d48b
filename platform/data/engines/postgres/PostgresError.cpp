#include "platform/data/engines/postgres/PostgresError.h"

#include "platform/data/engines/SqlState.h"

namespace qor::data {

namespace {

ConstraintRule ruleOf(const QString& sqlState) {
  if (sqlState == QLatin1String("23505")) return ConstraintRule::Unique;   // unique violation
  if (sqlState == QLatin1String("23502")) return ConstraintRule::NotNull;  // not null violation
  return ConstraintRule::Other;
}

}  // namespace

DataError postgresError(const QString& sqlState, const QString& engineText, PostgresLink link,
                        const QString& column) {
  const DataErrorKind kind =
      link == PostgresLink::Gone
          ? DataErrorKind::ConnectionLost
          : sqlStateKind(
                sqlState,
                {
                    {"42P01", DataErrorKind::MissingTable},   // undefined table
                    {"42703", DataErrorKind::MissingObject},  // undefined column
                    {"25006", DataErrorKind::ReadOnly},       // read-only transaction
                    {"55P03", DataErrorKind::Busy},           // lock not available
                    {"40P01", DataErrorKind::Busy},           // deadlock
                    {"57P0", DataErrorKind::ConnectionLost},  // the server shut the session down
                    {"3D000", DataErrorKind::CannotOpen},     // no such database
                    {"08", DataErrorKind::ConnectionLost},
                    {"23", DataErrorKind::Constraint},
                    {"22", DataErrorKind::BadInput},
                    {"28P01", DataErrorKind::WrongPassword},  // password authentication failed
                    {"28000", DataErrorKind::WrongPassword},  // no such login, or not allowed in
                    {"28", DataErrorKind::CannotOpen},        // authorization
                });
  if (kind != DataErrorKind::Constraint) return serverError(kind, engineText, sqlState);
  const ConstraintRule rule = ruleOf(sqlState);
  return DataError(engineText, {rule, rule == ConstraintRule::Other ? QString() : column},
                   sqlState);
}

}  // namespace qor::data
