#include "platform/data/engines/foreign/ForeignTableModule.h"

#include <sqlite3.h>
#include <map>

#include "platform/data/DataError.h"
#include "platform/data/Dialect.h"
#include "platform/data/engines/EngineDriver.h"
#include "platform/data/engines/foreign/ForeignSource.h"
#include "platform/data/engines/sqlite/SqliteError.h"
#include "platform/data/engines/sqlite/SqliteStatement.h"
#include "platform/data/engines/sqlite/SqliteValue.h"

namespace qor::data {

namespace {

const char kModuleName[] = "qor_foreign";

// What every table of the connection shares: the source, and where a writer's failure is
// kept for the connection, since SQLite hands on only its text.
struct ModuleContext {
  const ForeignSource& source;
  std::optional<DataError>& writeFailure;
};

struct ForeignVtab {
  sqlite3_vtab base{};
  ModuleContext* context = nullptr;
  int table = 0;
  std::unique_ptr<ForeignTableWriter> writer;  // from the first change on
  std::map<int, size_t> savepoints;            // SQLite's savepoint levels, as writer marks
};

struct ForeignVtabCursor {
  sqlite3_vtab_cursor base{};
  std::unique_ptr<ForeignCursor> rows;
  bool atEnd = true;
  sqlite3_int64 rowNumber = 0;
};

QString quoted(const QString& identifier) { return dialectOf(Engine::SQLite).quote(identifier); }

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
  auto* context = static_cast<ModuleContext*>(aux);
  const int table = argc > 3 ? std::atoi(argv[3]) : -1;
  if (table < 0 || table >= int(context->source.tables().size())) {
    *error = sqlite3_mprintf("no such foreign table");
    return SQLITE_ERROR;
  }
  const int rc =
      sqlite3_declare_vtab(db, tableDeclaration(context->source.tables()[table]).constData());
  if (rc != SQLITE_OK) return rc;
  auto* vtab = new ForeignVtab;
  vtab->context = context;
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

ForeignVtab& vtabOf(sqlite3_vtab* vtab) { return *reinterpret_cast<ForeignVtab*>(vtab); }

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
    const ForeignVtab& vtab = vtabOf(cursor->pVtab);
    c.rows = vtab.context->source.openCursor(vtab.table);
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

// An update asks for the columns it leaves alone this way: they are handed back to the
// writer as unchanged rather than read and written again.
int column(sqlite3_vtab_cursor* cursor, sqlite3_context* context, int i) {
  if (sqlite3_vtab_nochange(context)) return SQLITE_OK;
  ResultSink sink{context};
  storeForSqlite(cursorOf(cursor).rows->value(i), sink);
  return SQLITE_OK;
}

int rowId(sqlite3_vtab_cursor* cursor, sqlite3_int64* out) {
  const ForeignVtabCursor& c = cursorOf(cursor);
  *out = c.rows->recordNumber().value_or(c.rowNumber);
  return SQLITE_OK;
}

// A writer's failure fails the statement; the connection throws the writer's own error.
template <class Change>
int writing(sqlite3_vtab* table, Change change) {
  ForeignVtab& vtab = vtabOf(table);
  try {
    change(vtab);
    return SQLITE_OK;
  } catch (const DataError& error) {
    vtab.context->writeFailure = error;
    return failWith(table, error.message());
  }
}

QVariant valueOf(sqlite3_value* value) {
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      return qlonglong(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
      return sqlite3_value_double(value);
    case SQLITE_TEXT:
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                               sqlite3_value_bytes(value));
    case SQLITE_BLOB:
      return QByteArray(static_cast<const char*>(sqlite3_value_blob(value)),
                        sqlite3_value_bytes(value));
    default:
      return {};
  }
}

// The new values of a changed or inserted row; nothing for the columns an update leaves.
ForeignTableWriter::Values valuesOf(int count, sqlite3_value** values) {
  ForeignTableWriter::Values row;
  for (int i = 0; i < count; ++i)
    if (sqlite3_value_nochange(values[i]))
      row.emplace_back();
    else
      row.emplace_back(valueOf(values[i]));
  return row;
}

// Changes reach the source's writer, the record found by its rowid. For read-only sources
// the tables are still writable to SQLite's compiler, so that the connection's authorizer
// is the one to refuse a change (with the source's own message).
int update(sqlite3_vtab* table, int argc, sqlite3_value** argv, sqlite3_int64* newRowId) {
  if (!vtabOf(table).context->source.writesRows()) {
    failWith(table, QStringLiteral("foreign tables are read-only"));
    return SQLITE_READONLY;
  }
  return writing(table, [&](ForeignVtab& vtab) {
    ForeignTableWriter& writer = *vtab.writer;
    if (argc == 1) return writer.remove(sqlite3_value_int64(argv[0]));
    const bool keepsRowId = sqlite3_value_type(argv[1]) == SQLITE_NULL ||
                            (sqlite3_value_type(argv[0]) != SQLITE_NULL &&
                             sqlite3_value_int64(argv[0]) == sqlite3_value_int64(argv[1]));
    if (!keepsRowId) throw DataError(QStringLiteral("记录号不能修改"), DataErrorKind::NotSupported);
    const ForeignTableWriter::Values values = valuesOf(argc - 2, argv + 2);
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
      *newRowId = writer.insert(values);
    else
      writer.update(sqlite3_value_int64(argv[0]), values);
  });
}

// A table joins SQLite's transaction on its first change; its writer is opened then.
int begin(sqlite3_vtab* table) {
  return writing(table, [](ForeignVtab& vtab) {
    if (!vtab.writer) vtab.writer = vtab.context->source.openWriter(vtab.table);
    vtab.writer->begin();
    vtab.savepoints.clear();
  });
}

int sync(sqlite3_vtab*) { return SQLITE_OK; }

int commit(sqlite3_vtab* table) {
  return writing(table, [](ForeignVtab& vtab) {
    if (vtab.writer) vtab.writer->commit();
  });
}

int rollback(sqlite3_vtab* table) {
  return writing(table, [](ForeignVtab& vtab) {
    if (vtab.writer) vtab.writer->rollback();
  });
}

int savepoint(sqlite3_vtab* table, int level) {
  return writing(table, [level](ForeignVtab& vtab) {
    vtab.savepoints[level] = vtab.writer ? vtab.writer->mark() : 0;
  });
}

int release(sqlite3_vtab* table, int level) {
  return writing(table, [level](ForeignVtab& vtab) {
    vtab.savepoints.erase(vtab.savepoints.lower_bound(level), vtab.savepoints.end());
  });
}

// A level set before the table joined the transaction goes back to where it joined.
int rollbackTo(sqlite3_vtab* table, int level) {
  return writing(table, [level](ForeignVtab& vtab) {
    const auto found = vtab.savepoints.find(level);
    const size_t mark = found == vtab.savepoints.end() ? 0 : found->second;
    vtab.savepoints.erase(vtab.savepoints.upper_bound(level), vtab.savepoints.end());
    if (vtab.writer) vtab.writer->rollbackTo(mark);
  });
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
  module.xUpdate = update;
  module.xBegin = begin;
  module.xSync = sync;
  module.xCommit = commit;
  module.xRollback = rollback;
  module.iVersion = 2;
  module.xSavepoint = savepoint;
  module.xRelease = release;
  module.xRollbackTo = rollbackTo;
  return module;
}

}  // namespace

void attachForeignTables(sqlite3* db, const ForeignSource& source,
                         std::optional<DataError>& writeFailure) {
  static const sqlite3_module module = makeModule();
  auto* context = new ModuleContext{source, writeFailure};
  const auto destroy = [](void* context) { delete static_cast<ModuleContext*>(context); };
  if (sqlite3_create_module_v2(db, kModuleName, &module, context, destroy) != SQLITE_OK)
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
