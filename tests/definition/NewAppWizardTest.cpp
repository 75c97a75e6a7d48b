/*
 * Drives the wizard dialog TfrmNewModal, which defines a new grid or data-form application over a
 * library table, by clicking its named child widgets; the suite runs once per library kind. SetUp
 * creates a five-field table and sets the context's app title to a known value, so tests can see
 * whether the wizard changed it. A grid is accepted from the first page with btnOK. A data form
 * goes on to form options, then optionally to page fields and page captions through btnNext and
 * btnBack, and btnFinish accepts it. Tests either build the window directly and read its widgets
 * and newApplication(), or call runNewAppWizard with whenModalShown scripting the modal window,
 * then check the result and the context.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <functional>

#include "core/schema/TableDesigner.h"
#include "definition/windows/FieldDesignGrid.h"
#include "definition/windows/FieldPicker.h"
#include "definition/windows/TfrmNewModal.h"
#include "support/Child.h"
#include "support/LibraryFixture.h"
#include "support/ModalDialog.h"

using namespace qor;
using definition::NewAppMode;
using definition::NewAppResult;
using definition::TfrmNewModal;
using test::child;
using test::whenModalShown;
using ui::Icon;

namespace {

// Caption of every warning and information message the wizard raises in these tests.
const QString kPrompt = "系统提示";
const QString kTable = "人员名单";

// Clicks the push button with that object name; its clicked signal is emitted synchronously, so
// the wizard has reacted before the next line runs.
void click(const QWidget& window, const char* button) {
  child<QPushButton>(window, button)->click();
}

// Moves those entries of one list of the window to the other with the button.
void moveEntries(const QWidget& window, const char* from, const QStringList& names,
                 const char* button) {
  // The buttons act on the current item, so each name is selected first and then moved with one
  // click.
  auto* list = child<QListWidget>(window, from);
  for (const QString& name : names) {
    const auto found = list->findItems(name, Qt::MatchExactly);
    // Each name must appear exactly once; a failed ASSERT returns from this helper only, and the
    // calling test goes on running.
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    list->setCurrentItem(found.first());
    click(window, button);
  }
}

class NewAppWizard : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    // Nothing is created when the base fixture has skipped this engine.
    if (IsSkipped()) return;
    // Only the three plain fields are later offered in the wizard's field lists; the ID and
    // ShareMemo fields are not, as ChoosingATableOffersItsFieldsAndMovesThem expects.
    core::createDesignedTable(db(), {kTable,
                                     {{"ID", "自动", 0, true},
                                      {"姓名", "字符", 12},
                                      {"年龄", "整数"},
                                      {"部门", "字符", 20},
                                      {"ShareMemo", "文本"}}});
    // A known title lets tests tell an accepted run, which replaces it with the new title, from a
    // refused or cancelled one, which leaves it.
    context().app.title = "创建数据窗口";
  }

  data::Connection& db() { return library->connection(); }
  core::AppContext& context() { return library->context(); }
  test::ScriptedPrompter& prompter() { return library->prompter(); }

  // Flag "0" rows clash with data-form titles and flag "1" rows with grid titles, as the
  // title-refusal test shows.
  void addApplication(const QString& title, const QString& flag) {
    db().exec("insert into usys_system (AppTitle, Flag) values (:t, :f)",
              {{"t", title}, {"f", flag}});
  }
  int applicationCount() { return db().scalar("select count(*) from usys_system").toInt(); }

  static void chooseTable(const QWidget& window, const QString& table) {
    auto* tables = child<QComboBox>(window, "cboTable");
    // findText returns -1 for an unknown table, and setCurrentIndex(-1) then clears the choice.
    tables->setCurrentIndex(tables->findText(table));
  }

  // A data form wizard brought to the form options over the table.
  static void toOptions(const QWidget& window, const QString& title) {
    child<QLineEdit>(window, "edtName")->setText(title);
    chooseTable(window, kTable);
    click(window, "btnOK");
  }

  // From the form options, through the page fields, to the page captions.
  static void toCaptions(const QWidget& window, const QStringList& pageFields) {
    // Without this box checked, btnNext skips the page-field step and goes straight to the
    // single-page step, which has no caption boxes.
    child<QCheckBox>(window, "chkMultiPage")->setChecked(true);
    click(window, "btnNext");
    moveEntries(window, "lstPageChoices", pageFields, "btnAddPageField");
    click(window, "btnNext");
  }
};

}  // namespace

TEST_P(NewAppWizard, EachModeNamesItsWindowAndStartsSmall) {
  struct Case {
    NewAppMode mode;
    QString caption;
    QString nameLabel;
  };
  for (const Case& c : {Case{NewAppMode::Grid, "新建数据浏览表格", "表格名称"},
                        Case{NewAppMode::DataForm, "新建数据窗体", "窗体名称(&D)"}}) {
    // Both modes start collapsed: the fields panel and btnFinish are hidden, the height is 214 and
    // btnOK is the default button.
    TfrmNewModal window(context(), c.mode);
    EXPECT_EQ(window.windowTitle(), c.caption);
    EXPECT_EQ(child<QLabel>(window, "lblName")->text(), c.nameLabel);
    EXPECT_EQ(window.height(), 214);
    EXPECT_TRUE(child<QWidget>(window, "pnlFields")->isHidden());
    EXPECT_TRUE(child<QPushButton>(window, "btnFinish")->isHidden());
    EXPECT_TRUE(child<QPushButton>(window, "btnOK")->isDefault());
    EXPECT_EQ(child<QPushButton>(window, "btnSelectTable")->toolTip(), "选择数据表");
    EXPECT_EQ(child<QLabel>(window, "lblNameStatus")->text(), "没有输入窗体名称");
    EXPECT_EQ(child<QLabel>(window, "lblFieldCount")->text(), "输出数据表中的全部字段");
    window.show();
    // Showing the window makes it 6 pixels taller, from 214 to 220.
    EXPECT_EQ(window.height(), 220);
  }
}

TEST_P(NewAppWizard, ChoosingATableOffersItsFieldsAndMovesThem) {
  TfrmNewModal window(context(), NewAppMode::DataForm);
  auto* tables = child<QComboBox>(window, "cboTable");
  QStringList offered;
  for (int i = 0; i < tables->count(); ++i) offered.append(tables->itemText(i));
  // Only the table made in SetUp is offered.
  EXPECT_EQ(offered, QStringList{kTable});

  chooseTable(window, kTable);
  // Choosing a table fills an empty name with the table name and opens the fields panel, taking
  // the height to 437.
  EXPECT_EQ(child<QLineEdit>(window, "edtName")->text(), kTable);
  EXPECT_FALSE(child<QWidget>(window, "pnlFields")->isHidden());
  EXPECT_EQ(window.height(), 437);
  auto* available = child<QListWidget>(window, "lstAvailableFields");
  auto* selected = child<QListWidget>(window, "lstSelectedFields");
  EXPECT_EQ(definition::listEntries(*available), (QStringList{"姓名", "年龄", "部门"}));
  EXPECT_FALSE(child<QPushButton>(window, "btnRemoveField")->isEnabled());
  EXPECT_FALSE(child<QPushButton>(window, "btnRemoveAllFields")->isEnabled());

  // The selected list keeps the order of moving (部门 before 姓名), not the table order.
  moveEntries(window, "lstAvailableFields", {"部门", "姓名"}, "btnAddField");
  EXPECT_EQ(definition::listEntries(*selected), (QStringList{"部门", "姓名"}));
  EXPECT_EQ(child<QLabel>(window, "lblFieldCount")->text(), "输出字段数为:2");
  EXPECT_EQ(child<QLabel>(window, "lblNameStatus")->text(), kTable);

  // A double-click on a selected entry moves it back to the available list, like the remove
  // button.
  emit selected->itemDoubleClicked(selected->item(0));
  EXPECT_EQ(definition::listEntries(*available), (QStringList{"年龄", "部门"}));
  click(window, "btnAddAllFields");
  EXPECT_EQ(definition::listEntries(*selected), (QStringList{"姓名", "年龄", "部门"}));
  // With nothing left to add, both add buttons are disabled.
  EXPECT_FALSE(child<QPushButton>(window, "btnAddField")->isEnabled());
  EXPECT_FALSE(child<QPushButton>(window, "btnAddAllFields")->isEnabled());
  click(window, "btnRemoveAllFields");
  EXPECT_EQ(selected->count(), 0);
  // Emptying the selection returns the count label to its all-fields text.
  EXPECT_EQ(child<QLabel>(window, "lblFieldCount")->text(), "输出数据表中的全部字段");
}

// A title clashes only with rows of the same kind, so the same title is refused in one mode and
// accepted in the other.
TEST_P(NewAppWizard, ATitleIsRefusedOnlyWhenAnApplicationOfTheSameKindHasIt) {
  addApplication("人员窗体", "0");
  addApplication("人员表格", "1");
  struct Case {
    NewAppMode mode;
    QString title;
    QString refusal;  // empty: accepted
  };
  for (const Case& c : {Case{NewAppMode::Grid, "人员窗体", ""},
                        Case{NewAppMode::DataForm, "人员窗体", "新建数据窗体已经存在，请检查!"},
                        Case{NewAppMode::Grid, "人员表格", "新建数据浏览表格已经存在，请检查!"},
                        Case{NewAppMode::DataForm, "人员表格", ""}}) {
    TfrmNewModal window(context(), c.mode);
    if (!c.refusal.isEmpty()) prompter().expectMessage(kPrompt, c.refusal, Icon::Warning);
    toOptions(window, c.title);
    // A grid is accepted at step one, while a data form moves on to a later page; either one
    // counts as getting past the title check.
    const bool movedOn = window.result() == QDialog::Accepted ||
                         child<QStackedWidget>(window, "pgcSteps")->currentIndex() > 0;
    EXPECT_EQ(movedOn, c.refusal.isEmpty()) << c.title.toStdString();
  }
}

TEST_P(NewAppWizard, StepOneRefusesAMissingTableOrName) {
  // A data form with a name but no table is warned about and stays collapsed at height 214.
  TfrmNewModal form(context(), NewAppMode::DataForm);
  child<QLineEdit>(form, "edtName")->setText("人员");
  prompter().expectMessage(kPrompt, "请选择数据表!", Icon::Warning);
  click(form, "btnOK");
  EXPECT_EQ(form.height(), 214);

  TfrmNewModal grid(context(), NewAppMode::Grid);
  chooseTable(grid, kTable);
  // A name made only of spaces counts as empty.
  child<QLineEdit>(grid, "edtName")->setText("  ");
  prompter().expectMessage(kPrompt, "新建数据浏览表格名称不能为空!", Icon::Warning);
  click(grid, "btnOK");
  EXPECT_NE(grid.result(), QDialog::Accepted);
  // The description has already been filled from the chosen table, even though the name was
  // refused.
  EXPECT_EQ(child<QLineEdit>(grid, "edtDescription")->text(), kTable + "数据表");

  TfrmNewModal tableless(context(), NewAppMode::Grid);
  child<QLineEdit>(tableless, "edtName")->setText("人员");
  // A grid with a name but no table queues no message here, ends Rejected and leaves the app title
  // unchanged.
  click(tableless, "btnOK");
  EXPECT_EQ(tableless.result(), QDialog::Rejected);
  EXPECT_EQ(context().app.title, "创建数据窗口");
}

TEST_P(NewAppWizard, AGridApplicationIsDefinedInOneStep) {
  struct Case {
    QStringList chosen;
    QString fieldList;
  };
  // Chosen fields are joined with commas in the order they were selected; choosing none gives an
  // empty list, meaning every field.
  for (const Case& c : {Case{{"年龄", "姓名"}, "年龄,姓名"}, Case{{}, ""}}) {
    whenModalShown([&](QWidget& window) {
      child<QLineEdit>(window, "edtName")->setText("人员表格");
      chooseTable(window, kTable);
      moveEntries(window, "lstAvailableFields", c.chosen, "btnAddField");
      click(window, "btnOK");
    });
    // whenModalShown runs the script once the wizard's modal loop starts, so runNewAppWizard
    // returns only after btnOK closes it.
    const std::optional<NewAppResult> result = runNewAppWizard(context(), NewAppMode::Grid);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->title, "人员表格");
    EXPECT_EQ(result->mainTable, kTable);
    EXPECT_EQ(result->fieldList, c.fieldList);
    EXPECT_EQ(result->description, kTable + "数据表");
    EXPECT_EQ(result->pageCount, 0);
    EXPECT_FALSE(result->createGridToo);
    EXPECT_FALSE(result->externalTable);
    EXPECT_EQ(context().app.title, "人员表格");
    // A grid application sets only the app title; it leaves no new-form mark.
    EXPECT_FALSE(context().newForm.has_value());
  }
}

TEST_P(NewAppWizard, ThreePageFieldsGiveFourPagesWithPresetCaptions) {
  TfrmNewModal window(context(), NewAppMode::DataForm);
  toOptions(window, "人员卡片");
  // The options step measures 363 and starts with a label width of 160 and a top margin of 90;
  // creating a grid too is not offered here.
  EXPECT_EQ(window.height(), 363);
  EXPECT_EQ(child<QSpinBox>(window, "spnLabelWidth")->value(), 160);
  EXPECT_EQ(child<QSpinBox>(window, "spnTopMargin")->value(), 90);
  EXPECT_FALSE(child<QCheckBox>(window, "chkCreateGrid")->isEnabled());
  EXPECT_TRUE(child<QPushButton>(window, "btnNext")->isDefault());
  // Three page fields give four pages, so four caption boxes are shown.
  toCaptions(window, {"姓名", "年龄", "部门"});
  EXPECT_EQ(window.windowTitle(), "设置多页窗体标题");
  EXPECT_TRUE(child<QPushButton>(window, "btnFinish")->isDefault());
  for (int page = 1; page <= 4; ++page) {
    const QByteArray number = QByteArray::number(page);
    auto* box = child<QLineEdit>(window, "edtPage" + number);
    EXPECT_EQ(box->text(), QString("人员卡片(&%1)").arg(page));
    EXPECT_EQ(box->toolTip(), QString("第%1页").arg(page));
    // Boxes are stacked 26 pixels apart from y 10; for example, page 3 sits at y 10 + 2 * 26 = 62.
    EXPECT_EQ(box->geometry().topLeft(), QPoint(104, 10 + (page - 1) * 26));
    EXPECT_EQ(box->width(), 217);
    auto* label = child<QLabel>(window, "lblPage" + number);
    EXPECT_EQ(label->text(), QString("第&%1页").arg(page));
    EXPECT_EQ(label->x(), 48);
  }
  // An edited caption must survive the trip back to the page fields and forward again.
  child<QLineEdit>(window, "edtPage2")->setText("基本情况");

  click(window, "btnBack");
  // Going back shows the count that the three page fields set.
  EXPECT_EQ(child<QSpinBox>(window, "spnPageCount")->value(), 4);
  moveEntries(window, "lstPageFields", {"部门"}, "btnRemovePageField");
  // Removing one page field lowers the count from 4 to 3; the minimum is 2 at this point.
  EXPECT_EQ(child<QSpinBox>(window, "spnPageCount")->value(), 3);
  EXPECT_EQ(child<QSpinBox>(window, "spnPageCount")->minimum(), 2);
  click(window, "btnNext");
  // Only three caption boxes are shown now, and the edited second caption is kept.
  EXPECT_TRUE(child<QLineEdit>(window, "edtPage4")->isHidden());
  EXPECT_EQ(child<QLineEdit>(window, "edtPage2")->text(), "基本情况");

  click(window, "btnFinish");
  ASSERT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(window.newApplication().pageCount, 3);
  EXPECT_EQ(window.newApplication().pageFields, "姓名,年龄");
  // Only the two remaining page fields are stored, and each caption line ends in CRLF, the last
  // one included.
  EXPECT_EQ(window.newApplication().pageCaptions, "人员卡片(&1)\r\n基本情况\r\n人员卡片(&3)\r\n");
}

TEST_P(NewAppWizard, ADataFormKeepsItsOptionsAndLeavesTheNewFormMark) {
  TfrmNewModal window(context(), NewAppMode::DataForm);
  toOptions(window, "人员卡片");
  child<QLineEdit>(window, "edtDescription")->setText("人员的基本情况");
  child<QCheckBox>(window, "chkShared")->setChecked(true);
  child<QCheckBox>(window, "chkShortcut")->setChecked(true);
  child<QSpinBox>(window, "spnLabelWidth")->setValue(120);
  child<QSpinBox>(window, "spnTopMargin")->setValue(40);
  child<QComboBox>(window, "cboFormStyle")->setCurrentIndex(1);

  // Without multi-page, btnNext goes straight to the single-page step, whose caption panel holds
  // no boxes.
  click(window, "btnNext");
  EXPECT_EQ(window.windowTitle(), "建立单页窗体");
  EXPECT_TRUE(child<QWidget>(window, "pnlCaptions")->findChildren<QLineEdit*>().isEmpty());
  click(window, "btnBack");
  EXPECT_FALSE(child<QCheckBox>(window, "chkMultiPage")->isHidden());
  click(window, "btnBack");
  EXPECT_EQ(window.windowTitle(), "创建新的数据窗体");
  // Back from the options step returns to the first page at its expanded height, because a table
  // is still chosen.
  EXPECT_EQ(window.height(), 437);
  // Going forward again must keep the options set above rather than reset them.
  click(window, "btnOK");
  click(window, "btnNext");
  click(window, "btnFinish");

  ASSERT_EQ(window.result(), QDialog::Accepted);
  const NewAppResult& result = window.newApplication();
  EXPECT_EQ(result.title, "人员卡片");
  EXPECT_EQ(result.mainTable, kTable);
  EXPECT_EQ(result.description, "人员的基本情况");
  EXPECT_TRUE(result.shared);
  EXPECT_TRUE(result.fieldShortcuts);
  EXPECT_EQ(result.labelColumnWidth, 120);
  EXPECT_EQ(result.topMargin, 40);
  EXPECT_EQ(result.formStyle, 1);
  EXPECT_EQ(result.fieldList, "");
  // A single-page form stores a page count of 0 and no captions.
  EXPECT_EQ(result.pageCount, 0);
  EXPECT_EQ(result.pageCaptions, "");
  EXPECT_EQ(context().app.title, "人员卡片");
  // A data form leaves a new-form mark in the context, carrying its title, top margin and label
  // width.
  ASSERT_TRUE(context().newForm.has_value());
  EXPECT_EQ(context().newForm->title, "人员卡片");
  EXPECT_EQ(context().newForm->topMargin, 40);
  EXPECT_EQ(context().newForm->labelColumnWidth, 120);
}

TEST_P(NewAppWizard, PageFieldsComeFromTheSelectedFieldsAndStartAfreshOnEachVisit) {
  TfrmNewModal window(context(), NewAppMode::DataForm);
  child<QLineEdit>(window, "edtName")->setText("人员卡片");
  chooseTable(window, kTable);
  moveEntries(window, "lstAvailableFields", {"部门", "姓名"}, "btnAddField");
  click(window, "btnOK");
  child<QCheckBox>(window, "chkMultiPage")->setChecked(true);
  click(window, "btnNext");
  EXPECT_EQ(window.windowTitle(), "设置分页字段");
  // Page choices are the selected fields, in the order they were selected.
  EXPECT_EQ(definition::listEntries(*child<QListWidget>(window, "lstPageChoices")),
            (QStringList{"部门", "姓名"}));
  // The page count can be set up to 10.
  EXPECT_EQ(child<QSpinBox>(window, "spnPageCount")->maximum(), 10);
  moveEntries(window, "lstPageChoices", {"姓名"}, "btnAddPageField");
  EXPECT_EQ(child<QSpinBox>(window, "spnPageCount")->value(), 2);
  click(window, "btnBack");
  click(window, "btnNext");
  // Each visit to the page-field step starts afresh: the page fields are cleared, all choices
  // return and the count goes back to 1.
  EXPECT_EQ(child<QListWidget>(window, "lstPageFields")->count(), 0);
  EXPECT_EQ(child<QListWidget>(window, "lstPageChoices")->count(), 2);
  EXPECT_EQ(child<QSpinBox>(window, "spnPageCount")->value(), 1);
  click(window, "btnNext");
  // With no page fields, btnNext leads to the single-page step even though multi-page is checked.
  EXPECT_EQ(window.windowTitle(), "建立单页窗体");
  click(window, "btnFinish");
  // Multi-page stays checked, so the count of 1 is kept; captions are stored only from two pages
  // up, so none are stored here.
  EXPECT_EQ(window.newApplication().pageCount, 1);
  EXPECT_EQ(window.newApplication().pageCaptions, "");
}

TEST_P(NewAppWizard, CancellingAtAnyStepChangesNothing) {
  addApplication("旧窗体", "0");
  const int applications = applicationCount();
  // Each entry reaches one stage of a data-form run: the table chosen, the options, the page
  // fields, and the captions.
  const std::function<void(QWidget&)> toStep[] = {
      [](QWidget& window) { chooseTable(window, kTable); },
      [](QWidget& window) { toOptions(window, "人员卡片"); },
      [](QWidget& window) {
        toOptions(window, "人员卡片");
        child<QCheckBox>(window, "chkMultiPage")->setChecked(true);
        click(window, "btnNext");
      },
      [](QWidget& window) {
        toOptions(window, "人员卡片");
        toCaptions(window, {"姓名"});
      },
  };
  for (const auto& reach : toStep) {
    whenModalShown([&](QWidget& window) {
      reach(window);
      click(window, "btnCancel");
    });
    // Cancelling at any stage returns no result, leaves the title and the new-form mark untouched
    // and adds no usys_system row.
    EXPECT_FALSE(runNewAppWizard(context(), NewAppMode::DataForm).has_value());
    EXPECT_EQ(context().app.title, "创建数据窗口");
    EXPECT_FALSE(context().newForm.has_value());
    EXPECT_EQ(applicationCount(), applications);
  }
}

TEST_P(NewAppWizard, ANewTableIsDesignedAndChosenFromTheWizard) {
  TfrmNewModal window(context(), NewAppMode::Grid);
  // Queued before the click, because the success message appears while btnNewTable is handled.
  prompter().expectMessage("系统提示", "数据表「设备」创建成功，字段：名称", ui::Icon::Information);
  // Scripts the table designer that btnNewTable opens modally: it names the table and its first
  // field, then confirms.
  whenModalShown([](QWidget& designer) {
    child<QLineEdit>(designer, "edtTableName")->setText("设备");
    auto* fields = child<definition::FieldDesignGrid>(designer, "grdFields");
    fields->item(0, definition::FieldDesignGrid::NameColumn)->setText("名称");
    click(designer, "btnOK");
  });
  click(window, "btnNewTable");
  // The new table becomes the chosen one, the empty name takes its name, and its single field is
  // offered.
  EXPECT_EQ(child<QComboBox>(window, "cboTable")->currentText(), "设备");
  EXPECT_EQ(child<QLineEdit>(window, "edtName")->text(), "设备");
  EXPECT_EQ(definition::listEntries(*child<QListWidget>(window, "lstAvailableFields")),
            QStringList{"名称"});

  // Cancelling the designer leaves the current choice as it was.
  whenModalShown([](QWidget& designer) { click(designer, "btnCancel"); });
  click(window, "btnNewTable");
  EXPECT_EQ(child<QComboBox>(window, "cboTable")->currentText(), "设备");
}

TEST_P(NewAppWizard, SelectTableOpensTheTableImportThenReloadsTheListAndKeepsTheChoice) {
  TfrmNewModal window(context(), NewAppMode::Grid);
  chooseTable(window, kTable);
  whenModalShown([this](QWidget& importer) {
    EXPECT_EQ(importer.objectName(), "frmImportTable");
    // Creates a table directly in the library while the import window is open, so the reload has
    // something new to list.
    core::createDesignedTable(db(), {"仓库", {{"名称", "字符", 20}}});  // as an import would
    click(importer, "btnClose");
  });
  click(window, "btnSelectTable");
  auto* tables = child<QComboBox>(window, "cboTable");
  EXPECT_GE(tables->findText("仓库"), 0);
  // The list is reloaded with the new table, but the earlier choice and its three fields stay.
  EXPECT_EQ(tables->currentText(), kTable);
  EXPECT_EQ(child<QListWidget>(window, "lstAvailableFields")->count(), 3);
}

TEST_P(NewAppWizard, NoMoreThanTenPagesCanBeMade) {
  QList<core::FieldDesign> fields;
  QStringList names;
  // Twelve fields leave more choices than the page limit allows.
  for (int i = 1; i <= 12; ++i) {
    names.append(QString("字段%1").arg(i));
    fields.append({names.last(), "整数"});
  }
  core::createDesignedTable(db(), {"宽表", fields});
  TfrmNewModal window(context(), NewAppMode::DataForm);
  child<QLineEdit>(window, "edtName")->setText("宽表窗体");
  chooseTable(window, "宽表");
  click(window, "btnOK");
  child<QCheckBox>(window, "chkMultiPage")->setChecked(true);
  click(window, "btnNext");
  // Nine page fields make ten pages, the maximum; after that the add button is disabled although
  // three choices remain.
  moveEntries(window, "lstPageChoices", names.first(9), "btnAddPageField");
  EXPECT_EQ(child<QSpinBox>(window, "spnPageCount")->value(), 10);
  EXPECT_FALSE(child<QPushButton>(window, "btnAddPageField")->isEnabled());
  EXPECT_EQ(child<QSpinBox>(window, "spnPageCount")->maximum(), 10);
}

// Runs every NewAppWizard test once per library kind, named by libraryKindName.
INSTANTIATE_TEST_SUITE_P(Engines, NewAppWizard, test::kLibraryKinds, test::libraryKindName);
