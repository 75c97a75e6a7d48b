#pragma once

#include <QEventLoop>
#include <QTimer>

namespace qor::test {

// Runs one pass of an event loop of its own, as a modal message box does while it waits for
// its answer: calls queued meanwhile run, and objects whose deletion was deferred from
// inside it are deleted, before the question returns.
inline void runModalLoopOnce() {
  QEventLoop loop;
  QTimer::singleShot(0, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace qor::test
