#pragma once

#include <QString>

namespace qor::core {

// A server field as typed: "host" or "host:port".
struct ServerAddress {
  QString host;
  int port = 0;
};

constexpr int kPostgresDefaultPort = 5432;

ServerAddress parseServerAddress(const QString& text, int defaultPort);

}  // namespace qor::core
