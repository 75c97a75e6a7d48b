#include "platform/data/engines/foreign/ForeignTableModule.h"

#include <sqlite3.h>

#include "platform/data/DataError.h"
#include "platform/data/Dialect.h"
#include "platform/data/engines/foreign/ForeignSource.h"
#include "platform/data/engines/sqlite/SqliteError.h"
#include "platform/data/engines/sqlite/SqliteStatement.h"
#include "platform/data/engines/sqlite/SqliteValue.h"

namespace qor::data {

namespace {

const char kModuleName[] = "qor_foreign";

struct ForeignVtab {
  sqlite3_vtab base{};
  const ForeignSource* source = nullptr;
  int table = 0;
};

struct ForeignVtabCursor {
  sqlite3_vtab_cursor base{};
  std::unique_ptr<ForeignCursor> rows;
  bool atEnd = true;
  sqlite3_int64 rowNumber = 0;
};

QString quoted(const QString& identifier) {
  return Dialect::forEngine(Engine::SQLite).quote(identifier);
}

// The table's columns as SQLite is told them: their declared types become the field kinds.
QByteArray tableDeclaration(const ForeignTable& table) {
  QString declaration = QStringLiteral("CREATE TABLE x(");
  for (size_t i = 0; i < table.columns.size(); ++i) {
    if (i > 0) declaration += QStringLiteral(", ");
    declaration += quoted(table.columns[i].name) + u' ' + table.columns[i].declaredType;
  }
  return (declaration + u')').toUtf8();
}

int failWith(sqlite3_vtab* vtab, const QString& message) {
  sqlite3_free(vtab->zErrMsg);
  vtab->zErrMsg = sqlite3_mprintf("%s", message.toUtf8().constData());
  return SQLITE_ERROR;
}

int connect(sqlite3* db, void* aux, int argc, const char* const* argv, sqlite3_vtab** out,
            char** error) {
  const auto* source = static_cast<const ForeignSource*>(aux);
  const int table = argc > 3 ? std::atoi(argv[3]) : -1;
  if (table < 0 || table >= int(source->tables().size())) {
    *error = sqlite3_mprintf("no such foreign table");
    return SQLITE_ERROR;
  }
  const int rc = sqlite3_declare_vtab(db, tableDeclaration(source->tables()[table]).constData());
  if (rc != SQLITE_OK) return rc;
  auto* vtab = new ForeignVtab;
  vtab->source = source;
  vtab->table = table;
  *out = &vtab->base;
  return SQLITE_OK;
}

int disconnect(sqlite3_vtab* vtab) {
  delete reinterpret_cast<ForeignVtab*>(vtab);
  return SQLITE_OK;
}

// Every statement reads the whole table in file order; SQLite filters and sorts.
int bestIndex(sqlite3_vtab*, sqlite3_index_info* info) {
  info->estimatedCost = 1e6;
  return SQLITE_OK;
}

int openCursor(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
  *out = &(new ForeignVtabCursor)->base;
  return SQLITE_OK;
}

int closeCursor(sqlite3_vtab_cursor* cursor) {
  delete reinterpret_cast<ForeignVtabCursor*>(cursor);
  return SQLITE_OK;
}

ForeignVtabCursor& cursorOf(sqlite3_vtab_cursor* cursor) {
  return *reinterpret_cast<ForeignVtabCursor*>(cursor);
}

// Reading can fail half-way (a damaged file): the statement fails with the reader's words.
template <class Step>
int guarded(sqlite3_vtab_cursor* cursor, Step step) {
  try {
    step(cursorOf(cursor));
    return SQLITE_OK;
  } catch (const DataError& error) {
    return failWith(cursor->pVtab, error.message());
  }
}

int filter(sqlite3_vtab_cursor* cursor, int, const char*, int, sqlite3_value**) {
  return guarded(cursor, [cursor](ForeignVtabCursor& c) {
    const auto& vtab = *reinterpret_cast<ForeignVtab*>(cursor->pVtab);
    c.rows = vtab.source->openCursor(vtab.table);
    c.rowNumber = 1;
    c.atEnd = !c.rows->next();
  });
}

int next(sqlite3_vtab_cursor* cursor) {
  return guarded(cursor, [](ForeignVtabCursor& c) {
    ++c.rowNumber;
    c.atEnd = !c.rows->next();
  });
}

int eof(sqlite3_vtab_cursor* cursor) { return cursorOf(cursor).atEnd ? 1 : 0; }

// Hands a cell to SQLite in its stored form (SqliteValue.h).
struct ResultSink {
  sqlite3_context* context;
  void null() { sqlite3_result_null(context); }
  void integer(qint64 value) { sqlite3_result_int64(context, value); }
  void real(double value) { sqlite3_result_double(context, value); }
  void text(const char* utf8, qsizetype length) {
    sqlite3_result_text64(context, utf8, sqlite3_uint64(length), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  void bytes(const char* data, qsizetype length) {
    sqlite3_result_blob64(context, data, sqlite3_uint64(length), SQLITE_TRANSIENT);
  }
};

int column(sqlite3_vtab_cursor* cursor, sqlite3_context* context, int i) {
  ResultSink sink{context};
  storeForSqlite(cursorOf(cursor).rows->value(i), sink);
  return SQLITE_OK;
}

int rowId(sqlite3_vtab_cursor* cursor, sqlite3_int64* out) {
  *out = cursorOf(cursor).rowNumber;
  return SQLITE_OK;
}

// The tables are writable to SQLite's compiler, so that the connection's authorizer is the
// one to refuse a change (with the source's own message); a write that got past it would
// still change nothing.
int refuseUpdate(sqlite3_vtab* vtab, int, sqlite3_value**, sqlite3_int64*) {
  failWith(vtab, QStringLiteral("foreign tables are read-only"));
  return SQLITE_READONLY;
}

sqlite3_module makeModule() {
  sqlite3_module module{};
  module.xCreate = connect;
  module.xConnect = connect;
  module.xBestIndex = bestIndex;
  module.xDisconnect = disconnect;
  module.xDestroy = disconnect;
  module.xOpen = openCursor;
  module.xClose = closeCursor;
  module.xFilter = filter;
  module.xNext = next;
  module.xEof = eof;
  module.xColumn = column;
  module.xRowid = rowId;
  module.xUpdate = refuseUpdate;
  return module;
}

}  // namespace

void attachForeignTables(sqlite3* db, const ForeignSource& source) {
  static const sqlite3_module module = makeModule();
  if (sqlite3_create_module_v2(db, kModuleName, &module, const_cast<ForeignSource*>(&source),
                               nullptr) != SQLITE_OK)
    throw sqliteError(db);
  for (size_t i = 0; i < source.tables().size(); ++i) {
    const QString create = QStringLiteral("CREATE VIRTUAL TABLE %1 USING %2(%3)")
                               .arg(quoted(source.tables()[i].name), QLatin1String(kModuleName))
                               .arg(i);
    SqliteStatement statement(db, create);
    statement.step();
  }
}

}  // namespace qor::data
