// Random keys and clicks over an editing grid window. After every event the window must
// still be there and the stored table may differ from the one before in one row only: the
// record that was current (saved, or deleted), or a new record saved.
#include <QPointer>
#include <QScopeGuard>
#include <algorithm>
#include <random>

#include "GridTyping.h"
#include "support/RandomRuns.h"

using namespace qor;
using test::RandomAnswers;
using test::TypingTest;

namespace {

class GridMonkey : public TypingTest {
 protected:
  // What the window's current record holds as stored; empty for a record not stored yet.
  static QString currentStoredRow(grid::TfrmDBGrid& window) {
    data::Recordset& records = *window.records();
    if (records.isEmpty() || records.state() == data::RecordState::Insert) return {};
    QStringList values;
    for (int field = 0; field < records.fieldCount(); ++field)
      values << data::formatFieldValue(records.field(field), records.oldValue(field));
    return values.join(u'|');
  }

  static QStringList windowRows(grid::TfrmDBGrid& window) {
    data::Recordset& records = *window.records();
    QStringList rows;
    for (int row = 0; row < records.recordCount(); ++row) {
      QStringList values;
      for (int field = 0; field < records.fieldCount(); ++field)
        values << data::formatFieldValue(records.field(field), records.valueAt(row, field));
      rows << values.join(u'|');
    }
    rows.sort();
    return rows;
  }

  // One random event; returns what it was, for the report of a failing run.
  QString act(grid::TfrmDBGrid& window, std::mt19937& random) {
    static const QString typed = QStringLiteral("0123456789abcxyz-/.甲乙");
    const auto pick = [&random](int count) { return int(random() % unsigned(count)); };
    const int roll = pick(100);
    if (roll < 35) {
      const QString c = typed.mid(pick(typed.size()), 1);
      type(window, c);
      return "type " + c;
    }
    struct Named {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      const char* name;
    };
    static const Named named[] = {
        {Qt::Key_Return, {}, "Enter"}, {Qt::Key_Return, {}, "Enter"},
        {Qt::Key_Tab, {}, "Tab"},      {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
        {Qt::Key_Escape, {}, "Esc"},   {Qt::Key_Up, {}, "Up"},
        {Qt::Key_Down, {}, "Down"},    {Qt::Key_Left, {}, "Left"},
        {Qt::Key_Right, {}, "Right"},  {Qt::Key_Delete, {}, "Delete"},
        {Qt::Key_F2, {}, "F2"},        {Qt::Key_E, Qt::ControlModifier, "Ctrl+E"}};
    if (roll < 80) {
      const Named& key = named[pick(int(std::size(named)))];
      // Keys go where the user's would: the grid or its cell editor.
      QWidget* focused = QApplication::focusWidget();
      QWidget* target = focused && window.grid()->isAncestorOf(focused) ? focused : window.grid();
      QTest::keyClick(target, key.key, key.modifiers);
      return key.name;
    }
    const int rows = window.grid()->model()->rowCount();
    const int columns = window.grid()->model()->columnCount();
    if (roll < 94 && rows > 0) {
      const int row = pick(rows);
      const int column = pick(columns);
      const bool twice = roll >= 90;
      if (twice)
        QTest::mouseDClick(window.grid()->viewport(), Qt::LeftButton, {},
                           cellCentre(window, row, column));
      else
        click(window, row, column);
      return QStringLiteral("%1 %2,%3").arg(twice ? "double-click" : "click").arg(row).arg(column);
    }
    const char* button = roll < 97 ? "btnAdd" : "btnDel";
    clickButton(window, button);
    return button;
  }

  // Runs `steps` events from `seed`; a broken rule fails the test naming the seed and step.
  void run(unsigned seed, int steps) {
    std::mt19937 random(seed);
    RandomAnswers answers(random);
    library->context().prompter = &answers;
    const auto restore = qScopeGuard([this] { library->context().prompter = &prompter(); });
    auto window = open();
    QPointer<grid::TfrmDBGrid> alive(window.get());
    test::runRandomEvents(
        seed, steps, random,
        {[&](std::mt19937& r) { return act(*window, r); },
         [&] { return currentStoredRow(*window); }, [this] { return storedRows(); },
         [&] { return windowRows(*window); },
         [&](const std::string& where) { ASSERT_TRUE(alive && window->isVisible()) << where; }});
    if (HasFatalFailure()) return;
    QStringList stored = storedRows();
    window->records()->cancel();
    // The table's rows come in its own order of 编号 ("9" before "98"); the grid's are sorted.
    stored.sort();
    EXPECT_EQ(windowRows(*window), stored) << "seed " << seed << ": the grid and the table differ";
  }
};

// The seeds of every run; QOR_MONKEY_SEED adds one more (a fault found is kept here).
const unsigned kSeeds[] = {20240513u, 1u, 2u, 3286572563u};
constexpr int kStepsPerSeed = 10000;

TEST_P(GridMonkey, RandomKeysAndClicksChangeOnlyTheRecordBeingEdited) {
  for (const unsigned seed : test::randomRunSeeds(kSeeds)) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " (QOR_MONKEY_SEED repeats a run)");
    run(seed, kStepsPerSeed);
    if (HasFatalFailure()) return;
    resetRows();
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, GridMonkey, test::kSqliteLibrary, test::libraryKindName);

}  // namespace
