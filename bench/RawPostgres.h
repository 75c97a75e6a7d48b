#pragma once

// The PostgreSQL server the benchmarks may use (QOR_TEST_PGHOST, QOR_TEST_PGPORT and
// QOR_TEST_PGUSER, as for the tests), a database of their own on it, and the raw libpq read
// they measure against.
#include <libpq-fe.h>
#include <QCoreApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/data/ConnectionString.h"

namespace qor::bench {

struct PgServer {
  QString host;
  int port = 0;
  QString user;

  // "host=... port=... user=... dbname=..." for libpq.
  QByteArray conninfo(const QString& database) const {
    return QStringLiteral(
               "host=%1 port=%2 user=%3 dbname=%4 client_encoding=UTF8 options='-c "
               "client_min_messages=warning'")
        .arg(host)
        .arg(port)
        .arg(user, database)
        .toUtf8();
  }
};

// The server named by the environment; nothing (and a note why) when none is.
inline std::optional<PgServer> pgServerFromEnvironment() {
  PgServer server{qEnvironmentVariable("QOR_TEST_PGHOST"),
                  qEnvironmentVariableIntValue("QOR_TEST_PGPORT"),
                  qEnvironmentVariable("QOR_TEST_PGUSER")};
  if (server.host.isEmpty() || server.port == 0 || server.user.isEmpty()) {
    std::printf(
        "PostgreSQL skipped: QOR_TEST_PGHOST, QOR_TEST_PGPORT and QOR_TEST_PGUSER are not set\n");
    return std::nullopt;
  }
  return server;
}

// Ends the run when a statement fails.
inline void pgCheck(PGconn* connection, PGresult* result) {
  const ExecStatusType status = PQresultStatus(result);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    std::fprintf(stderr, "postgres: %s\n", PQerrorMessage(connection));
    std::exit(1);
  }
  PQclear(result);
}

// Runs statements on a database of the server; ends the run when it cannot connect.
class PgSession {
 public:
  PgSession(const PgServer& server, const QString& database)
      : connection_(PQconnectdb(server.conninfo(database).constData())) {
    if (PQstatus(connection_) != CONNECTION_OK) {
      std::fprintf(stderr, "postgres: %s\n", PQerrorMessage(connection_));
      std::exit(1);
    }
  }
  ~PgSession() { PQfinish(connection_); }
  PgSession(const PgSession&) = delete;
  PgSession& operator=(const PgSession&) = delete;

  void exec(const QString& sql) {
    pgCheck(connection_, PQexec(connection_, sql.toUtf8().constData()));
  }
  PGconn* handle() const { return connection_; }

 private:
  PGconn* connection_;
};

// A database of the benchmark's own, dropped at the end.
class PgBenchDatabase {
 public:
  explicit PgBenchDatabase(const PgServer& server)
      : server_(server),
        name_(QStringLiteral("qor_bench_%1").arg(QCoreApplication::applicationPid())) {
    session("postgres").exec(QStringLiteral("drop database if exists ") + name_);
    session("postgres").exec(QStringLiteral("create database %1 encoding 'UTF8'").arg(name_));
  }
  ~PgBenchDatabase() {
    session("postgres").exec(QStringLiteral("drop database if exists ") + name_ + " with (force)");
  }
  PgBenchDatabase(const PgBenchDatabase&) = delete;
  PgBenchDatabase& operator=(const PgBenchDatabase&) = delete;

  const QString& name() const { return name_; }
  const PgServer& server() const { return server_; }
  void exec(const QString& sql) const { session(name_).exec(sql); }
  QByteArray conninfo() const { return server_.conninfo(name_); }
  QString connectionString() const {
    return data::ConnectionString::postgres(server_.host, server_.port, name_, server_.user,
                                            QString());
  }

 private:
  PgSession session(const QString& database) const { return {server_, database}; }

  PgServer server_;
  QString name_;
};

// Reads every row of the statement in one result, in binary as the engine asks for it,
// every cell through PQgetvalue; answers a checksum of what it read.
inline qint64 rawPostgresRead(const QByteArray& conninfo, const QString& sql) {
  PGconn* connection = PQconnectdb(conninfo.constData());
  PGresult* result =
      PQexecParams(connection, sql.toUtf8().constData(), 0, nullptr, nullptr, nullptr, nullptr, 1);
  if (PQresultStatus(result) != PGRES_TUPLES_OK) {
    std::fprintf(stderr, "postgres: %s\n", PQerrorMessage(connection));
    std::exit(1);
  }
  qint64 checksum = 0;
  const int rows = PQntuples(result), columns = PQnfields(result);
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column)
      if (!PQgetisnull(result, row, column))
        checksum += *PQgetvalue(result, row, column) + PQgetlength(result, row, column);
  PQclear(result);
  PQfinish(connection);
  return checksum;
}

}  // namespace qor::bench
