#include "platform/ui/GridFindDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

#include "support/ScriptedPrompter.h"

namespace {

struct FindFixture {
  FindFixture() {
    const QStringList rows[] = {{"SB-01", "电脑"}, {"SB-02", "打印机"}, {"SB-03", "电脑桌"}};
    model.setHorizontalHeaderLabels({"设备编号", "资产名称"});
    for (const QStringList& row : rows)
      model.appendRow({new QStandardItem(row[0]), new QStandardItem(row[1])});
    grid.setModel(&model);
  }
  QStandardItemModel model;
  QTableView grid;
  qor::test::ScriptedPrompter prompter;
};

}  // namespace

TEST(GridFindDialog, FindsDownwardsAndWrapsRoundTheList) {
  FindFixture f;
  qor::ui::GridFindDialog dialog(f.grid, f.prompter);
  dialog.findChild<QLineEdit*>("edtFindText")->setText(QStringLiteral("电脑"));
  ASSERT_TRUE(dialog.findNext());
  EXPECT_EQ(f.grid.currentIndex().row(), 0);
  ASSERT_TRUE(dialog.findNext());
  EXPECT_EQ(f.grid.currentIndex().row(), 2);
  ASSERT_TRUE(dialog.findNext());
  EXPECT_EQ(f.grid.currentIndex().row(), 0);

  dialog.findChild<QCheckBox*>("chkWholeValue")->setChecked(true);
  ASSERT_TRUE(dialog.findNext());
  EXPECT_EQ(f.grid.currentIndex().row(), 0);  // 电脑桌 is not the whole value
}

TEST(GridFindDialog, SearchesOneColumnAndSaysWhenNothingMatches) {
  FindFixture f;
  qor::ui::GridFindDialog dialog(f.grid, f.prompter);
  dialog.findChild<QLineEdit*>("edtFindText")->setText(QStringLiteral("SB-02"));
  dialog.findChild<QComboBox*>("cbFindColumn")->setCurrentIndex(2);  // 资产名称
  f.prompter.expectMessage(QStringLiteral("查找"), QStringLiteral("找不到\"SB-02\"。"),
                           qor::ui::Icon::Information);
  EXPECT_FALSE(dialog.findNext());
}
