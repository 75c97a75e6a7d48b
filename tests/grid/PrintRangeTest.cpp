#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "grid/windows/TfrmPrint.h"
#include "support/Child.h"

using namespace qor;
using grid::PrintRangeKind;
using grid::PrintRangeSettings;
using grid::TfrmPrint;
using test::child;

namespace {

TEST(PrintRange, StartsOnTheCurrentRecordWithTheCallersSettings) {
  TfrmPrint dialog(PrintRangeSettings{3, false, true});
  EXPECT_EQ(dialog.windowTitle(), "打印范围设置");
  EXPECT_TRUE(child<QRadioButton>(dialog, "rbCurrent")->isChecked());
  EXPECT_EQ(dialog.chosenRange(), PrintRangeKind::CurrentRecord);
  EXPECT_EQ(child<QSpinBox>(dialog, "edtCount")->value(), 3);
  EXPECT_FALSE(child<QCheckBox>(dialog, "chkMakeFile")->isChecked());
  EXPECT_TRUE(child<QCheckBox>(dialog, "chkTemplate")->isChecked());
  EXPECT_FALSE(child<QCheckBox>(dialog, "chkDirectPrint")->isEnabled());
}

TEST(PrintRange, AnyRangeButTheFirstTicksDirectPrint) {
  TfrmPrint dialog(PrintRangeSettings{});
  auto* directPrint = child<QCheckBox>(dialog, "chkDirectPrint");
  child<QRadioButton>(dialog, "rbCurrentN")->click();
  EXPECT_TRUE(directPrint->isChecked());
  child<QRadioButton>(dialog, "rbCurrent")->click();
  EXPECT_FALSE(directPrint->isChecked());
  child<QRadioButton>(dialog, "rbAll")->click();
  EXPECT_TRUE(directPrint->isChecked());
}

TEST(PrintRange, AllRecordsWithNFiveAnswersOneAndKeepsN) {
  PrintRangeSettings settings;
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<TfrmPrint*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    child<QSpinBox>(*dialog, "edtCount")->stepBy(4);
    child<QCheckBox>(*dialog, "chkTemplate")->setChecked(true);
    child<QRadioButton>(*dialog, "rbAll")->click();
    child<QPushButton>(*dialog, "btnOK")->click();
  });
  EXPECT_EQ(grid::choosePrintRange(settings), PrintRangeKind::AllRecords);
  EXPECT_EQ(settings.recordCount, 5);
  EXPECT_TRUE(settings.makeFile);
  EXPECT_TRUE(settings.templateFile);
}

TEST(PrintRange, CancelAnswersMinusOneAndKeepsTheSettings) {
  PrintRangeSettings settings{2, true, false};
  QTimer::singleShot(0, [] {
    auto* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    child<QSpinBox>(*dialog, "edtCount")->stepBy(3);
    child<QPushButton>(*dialog, "btnCancel")->click();
  });
  EXPECT_EQ(int(grid::choosePrintRange(settings)), -1);
  EXPECT_EQ(settings.recordCount, 2);
}

}  // namespace
