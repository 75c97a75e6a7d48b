// Random keys and clicks over a data form. After every event the stored table may differ
// from the one before in one row only: the record that was current (saved, or deleted), or
// a new record saved. The form closes only through its own closing questions (Esc), and is
// shown again.
#include <QApplication>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <random>

#include "forms/windows/TfrmMdiChildNew.h"
#include "platform/data/Recordset.h"
#include "support/DictionaryFixture.h"
#include "support/RandomRuns.h"

using namespace qor;

namespace {

// Both the application title and the title given to the form window in run().
const QString kTitle = "台账卡片";

// A form over 台账: text, whole-number, decimal, date and memo fields.
class FormMonkey : public test::DictionaryTest {
 protected:
  // The seed rows include a record with nulls in price, date and memo, so empty values are
  // exercised too.
  void SetUp() override {
    DictionaryTest::SetUp();
    if (IsSkipped()) return;
    dict->createTable("台账", {{"编号", "varchar(10) NOT NULL PRIMARY KEY"},
                               {"名称", "varchar(20)"},
                               {"数量", "integer"},
                               {"单价", "float"},
                               {"日期", "date"},
                               {"备注", "text"}});
    resetRows();
    dict->addApplication(kTitle, "台账", {{"Flag", "0"}});
    dict->enterApplication(kTitle, "admin", 0, QString());
  }

  void resetRows() {
    db().exec("delete from 台账");
    dict->insertRows("台账", {{"0001", "打印机", 2, 1500.5, QDate(2021, 3, 1), "一楼"},
                              {"0002", "电脑", 5, QVariant(), QVariant(), QVariant()},
                              {"0003", "电话", 1, 80.25, QDate(2020, 12, 31), QVariant()}});
  }

  // Each field formatted by formatFieldValue and joined with |, so table values and form values
  // compare as the same text.
  static QString rowText(const data::Recordset& records,
                         const std::function<QVariant(int field)>& valueOf) {
    QStringList values;
    for (int field = 0; field < records.fieldCount(); ++field)
      values << data::formatFieldValue(records.field(field), valueOf(field));
    return values.join(u'|');
  }

  // Every table row as text, ordered by 编号.
  QStringList storedRows() {
    QStringList rows;
    const auto records = data::openRecordset(db(), "select * from 台账 order by 编号");
    for (records->first(); !records->eof(); records->next())
      rows << rowText(*records, [&records](int field) { return records->value(field); });
    return rows;
  }

  // What the form's current record holds as stored; empty for a record not stored yet.
  static QString currentStoredRow(const data::Recordset& records) {
    // A new record not yet saved has no stored form; oldValue gives the fields as last read from
    // storage, not the pending edits.
    if (records.isEmpty() || records.state() == data::RecordState::Insert) return {};
    return rowText(records, [&records](int field) { return records.oldValue(field); });
  }

  static QStringList formRows(const data::Recordset& records) {
    QStringList rows;
    for (int row = 0; row < records.recordCount(); ++row)
      rows << rowText(records, [&records, row](int field) { return records.valueAt(row, field); });
    // Sorted so that row order does not matter when compared with the sorted table.
    rows.sort();
    return rows;
  }

  // One random event; returns what it was, for the report of a failing run.
  static QString act(QWidget& window, std::mt19937& random) {
    static const QString typed = QStringLiteral("0123456789abc-.甲");
    static const char* const controls[] = {"DBEdit0", "DBEdit1", "DBEdit2",
                                           "DBEdit3", "DBEdit4", "DBMemo0"};
    static const char* const buttons[] = {"btnAdd",  "btnEdit",   "btnDelete", "btnCancel",
                                          "btnSave", "btnFirst",  "btnPrior",  "btnNext",
                                          "btnLast", "btnRefresh"};
    // pick(n) gives a number from 0 to n-1.
    const auto pick = [&random](int count) { return int(random() % unsigned(count)); };
    QWidget* focused = QApplication::focusWidget();
    // Keys go to the focused widget only if it lies inside the form, otherwise to the form itself.
    QWidget* target = focused && window.isAncestorOf(focused) ? focused : &window;
    // roll is 0 to 99: below 40 types a character (40%), 40 to 64 presses a named key (25%), 65 to
    // 79 clicks a field (15%), the rest clicks a toolbar button (20%).
    const int roll = pick(100);
    if (roll < 40) {
      const QString c = typed.mid(pick(int(typed.size())), 1);
      QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, c, Qt::NoModifier);
      return "type " + c;
    }
    struct Named {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      const char* name;
    };
    static const Named named[] = {{Qt::Key_Return, {}, "Enter"},
                                  {Qt::Key_Tab, {}, "Tab"},
                                  {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
                                  {Qt::Key_Escape, {}, "Esc"},
                                  {Qt::Key_Backspace, {}, "Backspace"},
                                  {Qt::Key_Up, {}, "Up"},
                                  {Qt::Key_Down, {}, "Down"},
                                  {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"}};
    if (roll < 65) {
      const Named& key = named[pick(int(std::size(named)))];
      QTest::keyClick(target, key.key, key.modifiers);
      return key.name;
    }
    if (roll < 80) {
      const char* name = controls[pick(int(std::size(controls)))];
      // A missing or hidden control is not clicked, but the event is still reported.
      if (QWidget* control = window.findChild<QWidget*>(name); control && control->isVisible())
        QTest::mouseClick(control, Qt::LeftButton);
      return QStringLiteral("click ") + name;
    }
    const char* name = buttons[pick(int(std::size(buttons)))];
    if (auto* button = window.findChild<QToolButton*>(name))
      QTest::mouseClick(button, Qt::LeftButton);
    return QStringLiteral("click ") + name;
  }

  void run(unsigned seed, int steps) {
    std::mt19937 random(seed);
    // Questions are answered from the same generator, so one seed replays the whole run, answers
    // included.
    test::RandomAnswers answers(random);
    library->context().prompter = &answers;
    // Puts the fixture's prompter back even when an ASSERT returns from run early.
    const auto restore = qScopeGuard([this] { library->context().prompter = &prompter(); });
    forms::TfrmMdiChildNew window(library->context(), "台账", kTitle, {}, {}, nullptr);
    ASSERT_TRUE(window.isReady());
    window.show();
    data::Recordset& records = *window.records();
    // Esc may close the form, once its questions are answered; it is shown again.
    const auto stillThere = [&](const std::string& where) {
      if (window.isVisible()) return;
      // A form that closed must not have been left in an editing state.
      ASSERT_FALSE(data::isEditing(records.state())) << where << ": closed while editing";
      window.show();
    };
    // runRandomEvents gets the event, snapshots of the current stored row, the table and the
    // form's rows, and the closing check.
    test::runRandomEvents(
        seed, steps, random,
        {[&](std::mt19937& r) { return act(window, r); }, [&] { return currentStoredRow(records); },
         [this] { return storedRows(); }, [&] { return formRows(records); }, stillThere});
    // A fatal failure inside the events ends the run before the final comparison.
    if (HasFatalFailure()) return;
    QStringList stored = storedRows();
    // Cancel drops any pending edit, so the form's rows can be compared with the table as stored.
    records.cancel();
    stored.sort();
    EXPECT_EQ(formRows(records), stored) << "seed " << seed << ": the form and the table differ";
  }
};

// Fixed seeds so every run repeats; each runs 3000 events.
const unsigned kSeeds[] = {20240513u, 7u};
constexpr int kStepsPerSeed = 3000;

TEST_P(FormMonkey, RandomKeysAndClicksChangeOnlyTheRecordBeingEdited) {
  for (const unsigned seed : test::randomRunSeeds(kSeeds)) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " (QOR_MONKEY_SEED repeats a run)");
    run(seed, kStepsPerSeed);
    if (HasFatalFailure()) return;
    // Each seed starts again from the same three rows.
    resetRows();
  }
}

// Random runs use the SQLite library only.
INSTANTIATE_TEST_SUITE_P(Engines, FormMonkey, test::kSqliteLibrary, test::libraryKindName);

}  // namespace
