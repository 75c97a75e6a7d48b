/*
 * Sets up each grid window test with a library holding the 设备 table of three rows and its 设备管理
 * application, entered as admin. open() builds a TfrmDBGrid through a GridHost whose callbacks
 * write the record counter text and any requested URLs into this fixture's fields, so tests read
 * counter and openedUrls after acting on the window. The static helpers read back what a window
 * shows: header titles in display order, one field's values from its recordset, the model column
 * of a field, and a value typed through the real cell editor. logIn and logInWithoutReading rely
 * on SetUp having added the application, since they enter it and key rights rows by appId.
 */
#pragma once

#include <gtest/gtest.h>
#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "grid/windows/TfrmDBGrid.h"
#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"
#include "platform/ui/DataGrid.h"
#include "support/DictionaryFixture.h"

namespace qor::test {

// A fresh library on each engine with the table 设备 and its grid application 设备管理.
class GridTest : public DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    // Stops when the base fixture skipped this engine, so nothing is created on a library that was
    // never set up.
    if (IsSkipped()) return;
    dict->createTable("设备",
                      {{"编号", "varchar(10) PRIMARY KEY"},
                       {"名称", "varchar(20)"},
                       {"部门", "varchar(20)"},
                       {"数量", "integer"},
                       {"价格", "float"},
                       {"备注", "varchar(20)"}},
                      {{"0001", "打印机", "财'务科", 2, 1500.5, QVariant()},
                       {"0002", "电脑", "后勤科", 5, QVariant(), "旧"},
                       {"0003", "电话", "财'务科", 1, 80.0, QVariant()}});
    // appId is kept because rights rows and detail rows refer to the application by this id.
    appId = dict->addApplication("设备管理", "设备");
    // Admin enters at level 0 with no group; a test that needs another user calls logIn again.
    logIn("admin", 0, QString());
  }

  void logIn(const QString& user, int level, const QString& group) {
    dict->enterApplication("设备管理", user, level, group);
    // Set after enterApplication on every login, so whatever entering leaves in the context, 部门 is
    // the department field.
    context().app.deptField = "部门";
  }

  // Logs in 李四 (level 1), who may browse, print and export 设备管理 but not read the
  // fields given.
  void logInWithoutReading(const QStringList& hiddenFields) {
    logIn("李四", 1, "后勤科");
    // One usys_displist row grants the application-level rights; then each hidden field gets a
    // usys_dispfield row with ReadRight false and WriteRight true.
    dict->insertRow("usys_displist", {{"Appid", appId},
                                      {"UserID", "李四"},
                                      {"browseRight", true},
                                      {"printRight", true},
                                      {"exportRight", true}});
    for (const QString& field : hiddenFields)
      dict->insertRow("usys_dispfield", {{"Uid", "李四"},
                                         {"TableID", appId},
                                         {"FieldName", field},
                                         {"WriteRight", true},
                                         {"ReadRight", false}});
  }

  core::AppContext& context() { return library->context(); }

  // A grid window showing 设备管理 with the base filter.
  std::unique_ptr<grid::TfrmDBGrid> open(const QString& baseFilter = {},
                                         const QString& title = "设备管理",
                                         const QString& table = "设备") {
    // The callbacks capture this, so a returned window must not outlive the fixture.
    grid::GridHost host;
    host.showRecordCounter = [this](const QString& text) { counter = text; };
    host.openUrl = [this](const QUrl& url) { openedUrls.append(url); };
    auto window = std::make_unique<grid::TfrmDBGrid>(context(), host);
    // With delete-on-close left on, closing the window would delete it while the unique_ptr still
    // owns it, freeing it twice.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    window->showApplication(table, title, baseFilter);
    return window;
  }

  // The column titles in the order shown.
  static QStringList titles(grid::TfrmDBGrid& window) {
    QStringList result;
    const QHeaderView* header = window.grid()->horizontalHeader();
    // Walks visual positions and maps each to its logical section, so moved columns come out in
    // display order and hidden ones are skipped; if logical column 2 was dragged first, its title
    // comes first.
    for (int visual = 0; visual < header->count(); ++visual) {
      const int column = header->logicalIndex(visual);
      if (!header->isSectionHidden(column))
        result << window.grid()->model()->headerData(column, Qt::Horizontal).toString();
    }
    return result;
  }

  // Reads the window's recordset, not the model, so fields without a visible column still give
  // values; a null cell turns into an empty string through toString.
  static QStringList column(grid::TfrmDBGrid& window, const QString& field) {
    QStringList values;
    data::Recordset& records = *window.records();
    for (int row = 0; row < records.recordCount(); ++row)
      values << records.valueAt(row, records.fieldIndex(field)).toString();
    return values;
  }

  // Types a value into a cell of the real grid and presses Enter in the cell editor.
  static void typeIntoCell(grid::TfrmDBGrid& window, int row, int column, const QString& text) {
    QAction* editMode = window.findChild<QAction*>("EditMode");
    // Triggered only when unchecked, because triggering a checked action would switch edit mode
    // off.
    if (!editMode->isChecked()) editMode->trigger();
    ui::DataGrid& grid = *window.grid();
    const QModelIndex cell = grid.model()->index(row, column);
    grid.setCurrentIndex(cell);
    // F2 opens the editor on the current cell; if no line edit is found there, ASSERT_NE fails the
    // test and returns from this helper before typing.
    QTest::keyClick(grid.viewport(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
  }

  // Model columns need not follow field order, so each column is mapped back through
  // fieldIndexOfColumn; returns -1 when no column shows the field. The model must be a
  // RecordsetModel for the static_cast to hold.
  static int columnOf(grid::TfrmDBGrid& window, const QString& field) {
    auto* model = static_cast<data::RecordsetModel*>(window.grid()->model());
    for (int c = 0; c < model->columnCount(); ++c)
      if (model->fieldIndexOfColumn(c) == window.records()->fieldIndex(field)) return c;
    return -1;
  }

  // Zero until SetUp adds the application.
  int appId = 0;
  // Last text the window passed to showRecordCounter.
  QString counter;
  QList<QUrl> openedUrls;  // what the window asked the desktop to open
};

}  // namespace qor::test
