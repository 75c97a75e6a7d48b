#include "platform/data/Engine.h"

namespace qor::data {

QString engineName(Engine engine) {
  switch (engine) {
    case Engine::SQLite: return "SQLite";
    case Engine::PostgreSQL: return "PostgreSQL";
    case Engine::SqlServer: return "SQL Server";
    case Engine::Access: return "Access";
    case Engine::Excel: return "Excel";
    case Engine::DBase: return "dBase";
    case Engine::FoxPro: return "FoxPro";
    case Engine::Paradox: return "Paradox";
    case Engine::Odbc: return "ODBC";
  }
  return {};
}

}  // namespace qor::data
