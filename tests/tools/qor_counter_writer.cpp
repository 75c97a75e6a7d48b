// A second copy of the program for the tests: adds one to the counter of a library n
// times, each time the way a window does (edit, set, post), and when another copy changed
// the row first, reloads it and tries again. Waits for a line on its input before it
// starts, so that two copies begin together. Prints the number of reloads.
// Usage: qor_counter_writer <library> <n>
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"

using namespace qor::data;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: qor_counter_writer <library> <n>\n");
    return 2;
  }
  const int increments = QString::fromLocal8Bit(argv[2]).toInt();
  int reloads = 0;
  try {
    Connection db;
    db.open(ConnectionString::libraryFile(QString::fromLocal8Bit(argv[1]), QString()));
    // What is measured is who wins the row, not whether a commit survives a power cut:
    // without waiting for the disk the race runs in seconds.
    db.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    Recordset counter(db);
    counter.setSql(QStringLiteral("select * from counter"));
    counter.open();
    std::printf("ready\n");
    std::fflush(stdout);
    QTextStream(stdin).readLine();
    for (int done = 0; done < increments;) {
      counter.edit();
      counter.setValue(QStringLiteral("total"),
                       counter.value(QStringLiteral("total")).toLongLong() + 1);
      try {
        counter.post();
        ++done;
      } catch (const DataError& error) {
        if (!error.is(DataErrorKind::RowChanged)) throw;
        counter.cancel();
        counter.requery();
        ++reloads;
      }
    }
  } catch (const DataError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  std::printf("%d\n", reloads);
  return 0;
}
