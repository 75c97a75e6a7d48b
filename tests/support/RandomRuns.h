#pragma once

// Pieces of the seeded random-input tests, which drive an editing window with random keys
// and clicks and check after every event that only the record being edited changed.
#include <gtest/gtest.h>
#include <QByteArray>
#include <QList>
#include <QStringList>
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

}  // namespace qor::test
