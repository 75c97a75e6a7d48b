#include <QAbstractItemModel>
#include <QLineEdit>
#include <QPushButton>

#include "UsersFixture.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "users/windows/TfrmUserGroup.h"

using namespace qor;
using qor::users::TfrmUserGroup;
using test::child;

namespace {

class Departments : public test::UsersTest {
 protected:
  void SetUp() override {
    UsersTest::SetUp();
    if (IsSkipped()) return;
    dict->insertRow("usys_usergroup", {{"GroupName", "财务科"}});
    dict->insertRow("usys_usergroup", {{"GroupName", "后勤科"}});
  }
  ui::DataGrid* grid(TfrmUserGroup& window) { return child<ui::DataGrid>(window, "DBGrid1"); }
  void click(TfrmUserGroup& window, const char* button) {
    child<QPushButton>(window, button)->click();
  }
  // Types into the cell editor that 添加 and 修改 open.
  void typeInCurrentRow(TfrmUserGroup& window, const QString& text) {
    ui::DataGrid* view = grid(window);
    auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex()));
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
  }
  void selectRow(TfrmUserGroup& window, int row) {
    grid(window)->setCurrentIndex(grid(window)->model()->index(row, 0));
  }
  QStringList storedGroups() {
    QStringList groups;
    const auto rows =
        qor::data::openRecordset(db(), "select GroupName from usys_usergroup order by GroupName");
    for (rows->first(); !rows->eof(); rows->next()) groups << rows->value(0).toString();
    return groups;
  }
};

TEST_P(Departments, ListsTheDepartmentsUnderOneTitle) {
  TfrmUserGroup window(db(), prompter());
  window.show();
  EXPECT_EQ(window.windowTitle(), "部门管理");
  QAbstractItemModel* model = grid(window)->model();
  EXPECT_EQ(model->columnCount(), 1);
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "部门名称");
  EXPECT_EQ(model->rowCount(), 2);
}

TEST_P(Departments, AnAddedRowIsSavedOnLeavingItAndAnEmptyOneIsDropped) {
  TfrmUserGroup window(db(), prompter());
  window.show();
  click(window, "btnAdd");
  typeInCurrentRow(window, "人事'科");
  selectRow(window, 0);
  EXPECT_EQ(storedGroups(), (QStringList{"人事'科", "后勤科", "财务科"}));

  click(window, "btnAdd");
  selectRow(window, 0);  // nothing typed: nothing stored
  EXPECT_EQ(grid(window)->model()->rowCount(), 3);
  click(window, "btnAdd");
  click(window, "btnAdd");
  EXPECT_EQ(grid(window)->model()->rowCount(), 4);
  click(window, "btnAdd");
  click(window, "btnClose");
  EXPECT_EQ(storedGroups().size(), 3);

  TfrmUserGroup again(db(), prompter());
  again.show();
  click(again, "btnAdd");
  typeInCurrentRow(again, "保卫科");
  click(again, "btnClose");
  EXPECT_EQ(again.result(), QDialog::Accepted);
  EXPECT_TRUE(storedGroups().contains("保卫科"));
}

TEST_P(Departments, ModifyAndDeleteActOnTheCurrentRow) {
  TfrmUserGroup window(db(), prompter());
  window.show();
  selectRow(window, 1);
  const QString second = grid(window)->model()->index(1, 0).data().toString();
  click(window, "btnModify");
  typeInCurrentRow(window, "总务科");
  click(window, "btnClose");
  QStringList expected{"财务科", "后勤科"};
  expected.replace(expected.indexOf(second), "总务科");
  expected.sort();
  QStringList groups = storedGroups();
  groups.sort();
  EXPECT_EQ(groups, expected);

  TfrmUserGroup again(db(), prompter());
  again.show();
  selectRow(again, 0);
  const QString first = grid(again)->model()->index(0, 0).data().toString();
  click(again, "btnDelete");
  EXPECT_FALSE(storedGroups().contains(first));
  EXPECT_EQ(storedGroups().size(), 1);
  EXPECT_EQ(grid(again)->model()->rowCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Departments, test::kLibraryKinds, test::libraryKindName);

}  // namespace
