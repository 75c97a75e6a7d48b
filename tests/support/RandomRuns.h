#pragma once

// Pieces of the seeded random-input tests, which drive an editing window with random keys
// and clicks and check after every event that only the record being edited changed.
#include <gtest/gtest.h>
#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QStringList>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/ui/Prompter.h"
#include "support/ModalLoop.h"

namespace qor::test {

// Answers every question with one of the buttons it offers, picked by the run's random
// numbers, from an event loop of its own as a real message box does.
class RandomAnswers final : public ui::Prompter {
 public:
  explicit RandomAnswers(std::mt19937& random) : random_(random) {}

  ui::Button message(const QString&, const QString&, ui::Icon, ui::Buttons buttons,
                     const QString&) override {
    test::runModalLoopOnce();
    QList<ui::Button> offered;
    for (const ui::Button button :
         {ui::Button::Ok, ui::Button::Cancel, ui::Button::Yes, ui::Button::No})
      if (buttons.testFlag(button)) offered.append(button);
    return offered.isEmpty() ? ui::Button::Ok : offered[int(random_() % offered.size())];
  }
  std::optional<QString> inputText(const QString&, const QString&, const QString&,
                                   ui::Echo) override {
    return std::nullopt;
  }
  std::optional<ui::FileChoice> openFile(const QString&, const QString&, const QString&,
                                         int) override {
    return std::nullopt;
  }
  std::optional<ui::FileChoice> saveFile(const QString&, const QString&, const QString&, int,
                                         const QString&, ui::ExistingFile) override {
    return std::nullopt;
  }
  std::optional<QString> chooseFolder(const QString&, const QString&) override {
    return std::nullopt;
  }

 private:
  std::mt19937& random_;
};

// The seeds a run uses: those kept (each a fault once found) and QOR_MONKEY_SEED when set.
template <std::size_t N>
std::vector<unsigned> randomRunSeeds(const unsigned (&kept)[N]) {
  std::vector<unsigned> seeds(std::begin(kept), std::end(kept));
  const QByteArray given = qgetenv("QOR_MONKEY_SEED");
  if (!given.isEmpty()) seeds.push_back(given.toUInt());
  return seeds;
}

// The rows of `from` that `other` does not hold, counting repeats.
inline QStringList missingFrom(QStringList from, const QStringList& other) {
  for (const QString& row : other) from.removeOne(row);
  return from;
}

// The stored rows after one event may differ from those before in one row only: `mayGo`,
// the stored record that was current (saved with other values, or deleted), gone, and one
// row come, which the window shows among its rows `shown`. Fails the test naming `where`.
inline void expectOnlyTheCurrentRecordChanged(const QStringList& before, const QStringList& after,
                                              const QString& mayGo, const QStringList& shown,
                                              const std::string& where) {
  const QStringList gone = missingFrom(before, after);
  const QStringList came = missingFrom(after, before);
  ASSERT_LE(gone.size(), 1) << where << ": rows gone " << gone.join(", ").toStdString();
  ASSERT_LE(came.size(), 1) << where << ": rows come " << came.join(", ").toStdString();
  if (!gone.isEmpty()) {
    ASSERT_EQ(gone.first(), mayGo) << where << ": a row other than the current one changed";
  }
  if (!came.isEmpty()) {
    ASSERT_TRUE(shown.contains(came.first()))
        << where << ": the saved row " << came.first().toStdString() << " is not shown";
  }
}

// What a random-input run drives and watches of its window.
struct RandomRun {
  std::function<QString(std::mt19937& random)> act;  // makes one event and names it
  std::function<QString()> currentStoredRow;  // the stored record current; empty for a new one
  std::function<QStringList()> storedRows;    // the table's rows as stored
  std::function<QStringList()> shownRows;     // the window's rows
  // Checks the window after each event (ASSERT_...), given where the run is.
  std::function<void(const std::string& where)> checkWindow;
};

// Makes `steps` events from `random` (of `seed`), each followed by a turn of the event loop,
// and checks after each that only the current record changed in the table. Stops at the first
// fatal failure, which names the seed, the step and the event. QOR_MONKEY_TRACE prints each.
inline void runRandomEvents(unsigned seed, int steps, std::mt19937& random, const RandomRun& run) {
  QStringList stored = run.storedRows();
  for (int step = 0; step < steps; ++step) {
    const QString mayGo = run.currentStoredRow();
    const QString event = run.act(random);
    if (qEnvironmentVariableIsSet("QOR_MONKEY_TRACE")) qInfo("%d %s", step, qPrintable(event));
    QCoreApplication::processEvents();
    const std::string where =
        QStringLiteral("seed %1 step %2 after %3").arg(seed).arg(step).arg(event).toStdString();
    run.checkWindow(where);
    if (::testing::Test::HasFatalFailure()) return;
    const QStringList now = run.storedRows();
    if (now == stored) continue;
    expectOnlyTheCurrentRecordChanged(stored, now, mayGo, run.shownRows(), where);
    if (::testing::Test::HasFatalFailure()) return;
    stored = now;
  }
}

}  // namespace qor::test
