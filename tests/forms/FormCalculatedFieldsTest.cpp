/*
 * Tests a data form's calculated fields, which are stored in the form layout's CalcField section,
 * on the SQLite library only. The layout gives two expressions and a position for CalcField1. The
 * form must show each expression's value for the current record, recompute it as a field is typed
 * into, and show the next record's values after saving and moving on.
 */
#include <QLineEdit>

#include "FormTyping.h"
#include "forms/FormLayout.h"
#include "forms/windows/TfrmMdiChildNew.h"
#include "support/DictionaryFixture.h"

using namespace qor;

namespace {

class FormCalculatedFields : public test::DictionaryTest {};

// The layout's calculated fields show their expression's value for the record shown, the
// operators taken strictly from left to right, and follow what is typed.
TEST_P(FormCalculatedFields, ShowTheirValueForTheRecordAndFollowTyping) {
  // Two records: 4 at 6.0, then 0 at 2.5, so the second record makes 比 divide by zero.
  dict->createTable("物品", {{"编号", "varchar(10)"}, {"数量", "integer"}, {"单价", "float"}},
                    {{"01", 4, 6.0}, {"02", 0, 2.5}});
  const int appId = dict->addApplication("物品卡片", "物品", {{"Flag", "0"}});
  dict->enterApplication("物品卡片", "admin", 0, QString());
  // The layout's section name carries the application id, so the layout can only be saved once
  // addApplication has returned that id.
  forms::FormLayout::save(
      db(), appId,
      QStringLiteral("[物品-%1]\r\nCalcField1_Left=300\r\nCalcField1_Top=40\r\n"
                     "[CalcField]\r\nCalcFieldCount=2\r\n"
                     "CalcField0=金额:单价+数量*2\r\nCalcField1=比:单价/数量\r\n")
          .arg(appId));
  forms::TfrmMdiChildNew window(library->context(), "物品", "物品卡片", {}, {}, nullptr);
  ASSERT_TRUE(window.isReady());
  window.show();
  auto* amount = test::formControl<QLineEdit>(window, "CalcField0");
  auto* ratio = test::formControl<QLineEdit>(window, "CalcField1");
  // Taken from left to right, 6+4 gives 10 and times 2 gives 20, not 6+8=14.
  EXPECT_EQ(amount->text(), "20") << "(6+4)*2";
  // 6/4 = 1.5, shown with two decimals.
  EXPECT_EQ(ratio->text(), "1.50");
  // Left and top come from the stored layout; the 80 by 21 size is the form's own.
  EXPECT_EQ(ratio->geometry(), QRect(300, 40, 80, 21));
  EXPECT_TRUE(amount->isReadOnly());

  // DBEdit1 is 数量 here, so typing 6 gives (6+6)*2 = 24.
  test::typeIntoEdit(window, "DBEdit1", "6");
  EXPECT_EQ(amount->text(), "24");
  test::clickButton(window, "btnSave");
  test::clickButton(window, "btnNext");
  // On the second record, (2.5+0)*2 = 5.
  EXPECT_EQ(amount->text(), "5");
  EXPECT_EQ(ratio->text(), "") << "a division by zero shows nothing";
}

INSTANTIATE_TEST_SUITE_P(Engines, FormCalculatedFields, test::kSqliteLibrary,
                         test::libraryKindName);

}  // namespace
