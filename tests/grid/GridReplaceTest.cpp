/*
 * Opens the record replace and record find dialogs from the grid's menu and fills them in as a
 * user would. Triggering the action blocks in the dialog's modal loop. Each test therefore queues
 * its dialog work on a zero-delay timer that runs inside that loop, then checks the window and the
 * table once the dialog is closed.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "GridFixture.h"
#include "support/Child.h"

using namespace qor;
using test::child;
using test::GridTest;

namespace {

class GridReplace : public GridTest {};

// The grid's own records carry its save checks and its filter; the window shows what the
// run stored.
TEST_P(GridReplace, ReplacingEveryRecordWithAnExpressionReachesTheShownRecordsOnly) {
  auto window = open("数量 > 1");
  prompter()
      .expectMessage("系统提示", "确定要替换当前集合的数据记录吗？", ui::Icon::Question,
                     ui::Button::Yes)
      .expectMessage("系统提示", "有2条数据被替换！", ui::Icon::Information);
  // Runs once the dialog's loop has started, when the active modal widget is the replace dialog.
  QTimer::singleShot(0, [] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), "frmReplace");
    // Replaces by a field expression, so 价格 becomes 价格*2+数量.
    child<QCheckBox>(*dialog, "chkField")->setChecked(true);
    auto* fields = child<QComboBox>(*dialog, "cmbField");
    fields->setCurrentIndex(fields->findText("价格"));
    child<QLineEdit>(*dialog, "edtReplace")->setText("价格*2+数量");
    child<QPushButton>(*dialog, "btnReplaceAll")->click();
    child<QPushButton>(*dialog, "btnClose")->click();
  });
  window->findChild<QAction*>("mnuRep")->trigger();

  EXPECT_EQ(column(*window, "价格"), QStringList({"3003", ""}));  // no price gives no value
  const auto stored = qor::data::openRecordset(db(), "select 价格 from 设备 order by 编号");
  QStringList prices;
  for (stored->first(); !stored->eof(); stored->next()) prices << stored->value(0).toString();
  // 0001: 1500.5 × 2 + 2 = 3003; 0002 has no 价格 and stays empty; 0003, outside 数量 > 1, keeps 80.
  EXPECT_EQ(prices, QStringList({"3003", "", "80"}));
}

TEST_P(GridReplace, RecordFindOfTheEditMenuMovesToTheFoundRecord) {
  auto window = open();
  QTimer::singleShot(0, [] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    auto* fields = child<QComboBox>(*dialog, "cmbField");
    fields->setCurrentIndex(fields->findText("名称"));
    child<QLineEdit>(*dialog, "edtValue")->setText("电话");
    // Searches from the first record for 名称 电话; the window's current record moves to it.
    child<QPushButton>(*dialog, "btnFirst")->click();
    child<QPushButton>(*dialog, "btnClose")->click();
  });
  window->findChild<QAction*>("mnuLocate")->trigger();
  EXPECT_EQ(window->records()->value("编号").toString(), "0003");
}

INSTANTIATE_TEST_SUITE_P(Engines, GridReplace, test::kLibraryKinds, test::libraryKindName);

}  // namespace
