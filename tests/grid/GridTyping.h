#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMap>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "GridFixture.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "support/ModalLoop.h"

namespace qor::test {

// A grid window over the register 台账 (text, whole-number, decimal and date columns),
// driven the way a user drives it: clicks on the grid's cells and tool buttons, keys typed
// into whatever has the focus.
class TypingTest : public DictionaryTest {
 protected:
  enum Column { Number, Name, Quantity, Price, Date };

  void SetUp() override {
    DictionaryTest::SetUp();
    if (IsSkipped()) return;
    dict->createTable("台账", {{"编号", "varchar(10) NOT NULL PRIMARY KEY"},
                               {"名称", "varchar(20)"},
                               {"数量", "integer"},
                               {"单价", "float"},
                               {"日期", "date"}});
    resetRows();
    dict->addApplication("台账管理", "台账");
    dict->logIn("admin", 0, QString());
    dict->openApplication("台账管理");
  }

  // The three rows the register starts with, and nothing else.
  void resetRows() {
    db().exec("delete from 台账");
    dict->insertRows("台账", {{"0001", "打印机", 2, 1500.5, QDate(2021, 3, 1)},
                              {"0002", "电脑", 5, QVariant(), QVariant()},
                              {"0003", "电话", 1, 80.25, QDate(2020, 12, 31)}});
  }

  std::unique_ptr<grid::TfrmDBGrid> open() {
    auto window = std::make_unique<grid::TfrmDBGrid>(library->context(), grid::GridHost{});
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(900, 500);
    window->show();
    window->showApplication("台账", "台账管理", QString());
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return window;
  }

  // Every stored row of 台账 by 编号, its values as the grid shows them, joined by "|".
  QStringList storedRows() {
    QStringList rows;
    const auto records = data::openRecordset(db(), "select * from 台账 order by 编号");
    for (records->first(); !records->eof(); records->next()) {
      QStringList values;
      for (int field = 0; field < records->fieldCount(); ++field)
        values << records->displayText(field);
      rows << values.join(u'|');
    }
    return rows;
  }

  // The grid row of the record with this 编号 (a server returns rows in no fixed order).
  static int rowOf(grid::TfrmDBGrid& window, const QString& number) {
    data::Recordset& records = *window.records();
    for (int row = 0; row < records.recordCount(); ++row)
      if (records.valueAt(row, records.fieldIndex("编号")).toString() == number) return row;
    return -1;
  }

  static QPoint cellCentre(grid::TfrmDBGrid& window, int row, int column) {
    ui::DataGrid& grid = *window.grid();
    return grid.visualRect(grid.model()->index(row, column)).center();
  }

  static void click(grid::TfrmDBGrid& window, int row, int column) {
    QTest::mouseClick(window.grid()->viewport(), Qt::LeftButton, {},
                      cellCentre(window, row, column));
  }

  static void doubleClick(grid::TfrmDBGrid& window, int row, int column) {
    // A double click comes after the press and release of its first click.
    const QPoint at = cellCentre(window, row, column);
    QTest::mouseClick(window.grid()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(window.grid()->viewport(), Qt::LeftButton, {}, at);
  }

  // Clicks the tool button of a command ("btnAdd", "btnDel", "closewindow", ...).
  static void clickButton(grid::TfrmDBGrid& window, const char* command) {
    auto* toolBar = window.findChild<QToolBar*>("ToolBar2");
    QWidget* button = toolBar->widgetForAction(window.findChild<QAction*>(command));
    ASSERT_NE(button, nullptr) << command;
    QTest::mouseClick(button, Qt::LeftButton);
  }

  // Where typing goes: the focused widget (an open cell editor), else the grid.
  static QWidget* keyTarget(grid::TfrmDBGrid& window) {
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused : window.grid();
  }

  static void press(grid::TfrmDBGrid& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(keyTarget(window), key, modifiers);
  }

  // Types text character by character, Chinese included, into whatever has the focus.
  static void type(grid::TfrmDBGrid& window, const QString& text) {
    for (const QChar c : text) {
      const bool latin = c.unicode() < 128 && c.isLetterOrNumber();
      const auto key = latin ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
      QTest::sendKeyEvent(QTest::Click, keyTarget(window), key, QString(c), {});
    }
  }

  // Keys in a short notation: "<Enter>", "<Tab>", "<Backtab>", "<Esc>", "<Up>", "<Down>",
  // "<Left>", "<Right>", "<F2>"; anything else is typed as text.
  static void keys(grid::TfrmDBGrid& window, const QStringList& script) {
    static const QMap<QString, Qt::Key> named{
        {"<Enter>", Qt::Key_Return}, {"<Tab>", Qt::Key_Tab},     {"<Backtab>", Qt::Key_Backtab},
        {"<Esc>", Qt::Key_Escape},   {"<Up>", Qt::Key_Up},       {"<Down>", Qt::Key_Down},
        {"<Left>", Qt::Key_Left},    {"<Right>", Qt::Key_Right}, {"<F2>", Qt::Key_F2}};
    for (const QString& step : script) {
      if (named.contains(step)) {
        const Qt::Key key = named.value(step);
        press(window, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
      } else {
        type(window, step);
      }
    }
  }

  // Expects a message and answers it from an event loop of its own, as a real message box
  // does: what that loop runs while the question is open is part of the test.
  test::ScriptedPrompter& expectBox(const QString& caption, const QString& text, ui::Icon icon,
                                    ui::Button answer = ui::Button::Ok) {
    return prompter().expectMessage(caption, text, icon, answer).whileAsked(runModalLoopOnce);
  }

  static void editMode(grid::TfrmDBGrid& window) { press(window, Qt::Key_E, Qt::ControlModifier); }
};

}  // namespace qor::test
