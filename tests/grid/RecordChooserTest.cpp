/*
 * Checks the record chooser TfrmDisplayRecord, which shows a record set in its DBGrid1 grid. When
 * a row is taken with btnSelect or a double-click, the shared record set is left positioned on
 * that record. The grid is read-only and odd-numbered records get a background colour. An empty
 * record set leaves only Close enabled.
 */
#include <QAbstractItemModel>
#include <QPushButton>

#include "grid/windows/TfrmDisplayRecord.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "support/Child.h"
#include "support/DictionaryFixture.h"

using namespace qor;
using grid::TfrmDisplayRecord;
using test::child;

namespace {

class RecordChooser : public ::testing::Test {
 protected:
  void SetUp() override {
    dict.createTable("人员", {{"姓名", "varchar(20)"}}, {{"张三"}, {"李四"}, {"王五"}});
  }
  // The optional clause is appended as it is, so it must begin with a space.
  std::shared_ptr<data::Recordset> people(const QString& where = {}) {
    return data::openRecordset(library.connection(), "select 姓名 from 人员" + where);
  }

  // library is declared before dict so that it is built first, since dict is constructed from it.
  test::LibraryFixture library;
  test::DictionaryFixture dict{library};
};

TEST_F(RecordChooser, SelectingARowLeavesTheQueryOnThatRecord) {
  auto records = people();
  TfrmDisplayRecord dialog(records);
  EXPECT_EQ(dialog.windowTitle(), "选择");
  auto* grid = child<ui::DataGrid>(dialog, "DBGrid1");
  grid->setCurrentIndex(grid->model()->index(2, 0));
  child<QPushButton>(dialog, "btnSelect")->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Grid rows count from 0 and recNo counts from 1, so row 2 is record 3.
  EXPECT_EQ(records->recNo(), 3);

  // A second dialog on the same record set shows that a double-click alone takes the row, with no
  // button pressed.
  TfrmDisplayRecord again(records);
  auto* grid2 = child<ui::DataGrid>(again, "DBGrid1");
  grid2->setCurrentIndex(grid2->model()->index(1, 0));
  emit grid2->doubleClicked(grid2->model()->index(1, 0));
  EXPECT_EQ(records->recNo(), 2);
  EXPECT_EQ(records->value(0).toString(), "李四");
}

TEST_F(RecordChooser, OddRecordsAreColouredAndTheGridIsReadOnly) {
  TfrmDisplayRecord dialog(people());
  QAbstractItemModel* model = child<ui::DataGrid>(dialog, "DBGrid1")->model();
  const QColor odd(0xC4, 0xC4, 0xFF);  // 16762052 as a Windows colour
  EXPECT_EQ(model->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), odd);
  // Rows 0 and 2 are records 1 and 3; the even record 2 carries no background at all.
  EXPECT_FALSE(model->index(1, 0).data(Qt::BackgroundRole).isValid());
  EXPECT_EQ(model->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), odd);
  EXPECT_EQ(child<ui::DataGrid>(dialog, "DBGrid1")->editTriggers(),
            QAbstractItemView::NoEditTriggers);
}

TEST_F(RecordChooser, WithoutRecordsOnlyCloseIsOffered) {
  TfrmDisplayRecord dialog(people(" where 姓名 = 'x'"));
  EXPECT_FALSE(child<QPushButton>(dialog, "btnSelect")->isEnabled());
  child<QPushButton>(dialog, "btnClose")->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace
