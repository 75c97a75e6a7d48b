#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "grid/windows/TfrmCalc.h"
#include "support/Child.h"

using namespace qor;
using grid::CalculatedFieldDefinition;
using grid::TfrmCalc;
using test::child;

namespace {

TEST(CalculatedField, ANewFieldStartsAsNewFieldAndTakesWhatWasTyped) {
  TfrmCalc dialog(CalculatedFieldDefinition{});
  EXPECT_EQ(dialog.windowTitle(), "计算字段");
  EXPECT_EQ(child<QLineEdit>(dialog, "edtFieldName")->text(), "新字段");
  child<QLineEdit>(dialog, "edtFieldName")->setText("合计");
  child<QLineEdit>(dialog, "edtExpression")->setText("单价*数量");
  child<QCheckBox>(dialog, "chkRound")->setChecked(true);
  child<QPushButton>(dialog, "btnOK")->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const CalculatedFieldDefinition field = dialog.definition();
  EXPECT_EQ(field.name, "合计");
  EXPECT_EQ(field.expression, "单价*数量");
  EXPECT_TRUE(field.roundedToWhole);
}

TEST(CalculatedField, AnExistingFieldIsShownAndCancelLeavesItAlone) {
  CalculatedFieldDefinition field{"金额", "单价*数量", true};
  TfrmCalc dialog(field);
  EXPECT_EQ(child<QLineEdit>(dialog, "edtFieldName")->text(), "金额");
  EXPECT_EQ(child<QLineEdit>(dialog, "edtExpression")->text(), "单价*数量");
  EXPECT_TRUE(child<QCheckBox>(dialog, "chkRound")->isChecked());
  child<QPushButton>(dialog, "btnCancel")->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace
