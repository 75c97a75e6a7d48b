#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "FormFixture.h"
#include "FormTyping.h"
#include "forms/windows/GridDataForms.h"
#include "grid/windows/GridHost.h"
#include "grid/windows/TfrmDBGrid.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "support/DictionaryFixture.h"
#include "support/ModalDialog.h"

using namespace qor;

namespace {

// The grid window of 设备管理, an application whose records are edited in a data form.
class GridDataForm : public test::DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    if (IsSkipped()) return;
    dict->createTable("设备", {{"编号", "varchar(10) PRIMARY KEY"}, {"名称", "varchar(20)"}},
                      {{"0001", "打印机"}, {"0002", "电脑"}});
    dict->addApplication("设备管理", "设备");
    dict->enterApplication("设备管理", "admin", 0, QString());
    library->context().app.formOrGrid = true;
    forms::plugDataFormsIntoGrids();
    window = std::make_unique<grid::TfrmDBGrid>(library->context(), grid::GridHost{});
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    window->showApplication("设备", "设备管理", {});
  }

  // Clicks a row of the grid, then a button of its tool bar.
  void clickRowThenButton(int row, const char* button) {
    ui::DataGrid& grid = *window->grid();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualRect(grid.model()->index(row, 1)).center());
    auto* toolBar = window->findChild<QToolBar*>("ToolBar2");
    QWidget* widget = toolBar->widgetForAction(window->findChild<QAction*>(button));
    ASSERT_NE(widget, nullptr) << button;
    ASSERT_TRUE(widget->isVisible()) << button;
    QTest::mouseClick(widget, Qt::LeftButton);
  }

  QVariant storedName(const QString& number) {
    return test::storedValue(db(), "设备", "名称", number);
  }

  QString gridName(int row) const {
    return window->grid()->model()->index(row, 1).data().toString();
  }

  std::unique_ptr<grid::TfrmDBGrid> window;
};

// 添加 starts a new record in the form, 修改 edits the grid's current record there and 详细
// only shows it; what the form saves shows in the grid at once.
TEST_P(GridDataForm, TheGridsButtonsOpenItsCurrentRecordInTheForm) {
  struct Case {
    const char* button;
    QString shownName;  // in the form as it opens
    bool editable;
    QString number;  // the record typed into or saved
    QString typedName;
    int gridRow;  // where the grid shows it afterwards
  };
  const Case cases[] = {
      {"btnModi", "电脑", true, "0002", "笔记本电脑", 1},
      {"btnAdd", "", true, "0003", "扫描仪", 2},
      {"btnDetail", "笔记本电脑", false, "0002", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    bool shown = false;
    test::whenModalShown([&](QWidget& form) {
      shown = true;
      EXPECT_EQ(form.objectName(), "frmMdiChildNew");
      EXPECT_EQ(form.windowTitle(), "设备管理");
      EXPECT_EQ(form.parentWidget(), window.get()) << "kept above the grid window";
      auto* name = test::formControl<QLineEdit>(form, "DBEdit1");
      EXPECT_EQ(name->text(), c.shownName);
      EXPECT_EQ(name->isReadOnly(), !c.editable);
      if (c.editable) {
        if (c.shownName.isEmpty()) test::typeIntoEdit(form, "DBEdit0", c.number);
        test::typeIntoEdit(form, "DBEdit1", c.typedName);
        test::clickButton(form, "btnSave");
      }
      test::clickButton(form, "btnClose");
    });
    const QString before = storedName(c.number).toString();
    clickRowThenButton(1, c.button);
    ASSERT_TRUE(shown);
    const QString expected = c.editable ? c.typedName : before;
    EXPECT_EQ(storedName(c.number).toString(), expected);
    EXPECT_EQ(gridName(c.gridRow), expected);
    EXPECT_EQ(window->records()->value("名称").toString(), expected) << "the grid stays on it";
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, GridDataForm, test::kLibraryKinds, test::libraryKindName);

}  // namespace
