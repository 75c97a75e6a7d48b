#include <gtest/gtest.h>
#include <QProcess>
#include <array>

#include "support/BuildPaths.h"
#include "support/SqliteLibrary.h"

namespace {

// Two copies of the program on one library add one to the same counter many times each.
// A post of a row that changed since it was read is refused and the copy reloads, so no
// increment is lost.
TEST(ConcurrentWriters, TwoProcessesIncrementingOneCounterLoseNothing) {
  qor::test::SqliteLibrary library;
  library.db.exec("create table counter (id INTEGER PRIMARY KEY, total integer)");
  library.db.exec("insert into counter values (1, 1)");
  constexpr int increments = 2000;
  std::array<QProcess, 2> writers;
  for (QProcess& writer : writers) {
    writer.start(QStringLiteral(QOR_COUNTER_WRITER),
                 {library.dir.file("lib.qor"), QString::number(increments)});
    ASSERT_TRUE(writer.waitForStarted()) << writer.errorString().toStdString();
  }
  for (QProcess& writer : writers) {
    ASSERT_TRUE(writer.waitForReadyRead(30000)) << writer.readAllStandardError().toStdString();
    EXPECT_EQ(writer.readLine().trimmed().toStdString(), "ready");
  }
  for (QProcess& writer : writers) {  // both have read the counter; now both start
    writer.write("go\n");
    writer.closeWriteChannel();
  }
  int reloads = 0;
  for (QProcess& writer : writers) {
    ASSERT_TRUE(writer.waitForFinished(120000));
    EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
    reloads += writer.readAllStandardOutput().trimmed().toInt();
  }
  EXPECT_EQ(library.db.scalar("select total from counter").toInt(), 1 + 2 * increments);
  EXPECT_GT(reloads, 0) << "both read the counter before either wrote it, so the second to "
                           "post must have been refused at least once";
}

}  // namespace
