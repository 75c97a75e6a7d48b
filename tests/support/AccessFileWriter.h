#pragma once

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include "support/BuildPaths.h"

namespace qor::test {

// Writes a Jet 4 file with tests/fixtures/foreign/access/make_access.py ("--bench ROWS",
// "--long-memo CHARS", ...) at `out`, for files too large to keep among the fixtures. Fails
// the test when the script cannot run.
inline void writeAccessFile(const QStringList& what, const QString& out) {
  QProcess script;
  script.start(
      QStringLiteral("python3"),
      QStringList{QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/foreign/access/make_access.py")} +
          what + QStringList{out});
  ASSERT_TRUE(script.waitForFinished(120000)) << "make_access.py did not finish";
  ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
  ASSERT_TRUE(QFileInfo::exists(out));
}

}  // namespace qor::test
