/*
 * Maps each Engine value to the name that messages show; the switch has a case for every
 * enumerator the header lists, and any other value cast into Engine falls through to an empty
 * string.
 */
#include "platform/data/Engine.h"

namespace qor::data {

QString engineName(Engine engine) {
  switch (engine) {
    case Engine::SQLite:
      return QStringLiteral("SQLite");
    case Engine::PostgreSQL:
      return QStringLiteral("PostgreSQL");
    case Engine::SqlServer:
      return QStringLiteral("SQL Server");
    case Engine::Access:
      return QStringLiteral("Access");
    case Engine::Excel:
      return QStringLiteral("Excel");
    case Engine::DBase:
      return QStringLiteral("dBase");
    case Engine::FoxPro:
      return QStringLiteral("FoxPro");
    case Engine::Paradox:
      return QStringLiteral("Paradox");
    case Engine::Odbc:
      return QStringLiteral("ODBC");
  }
  return {};
}

}  // namespace qor::data
