/*
 * Checks the phone-prefix lookup on a 手机归属地 table of three numeric ranges, both as a function and
 * through the TfrmMod window, and checks the error shown when the table is missing.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "collab/PhonePrefixes.h"
#include "collab/windows/TfrmMod.h"
#include "support/Child.h"
#include "support/DictionaryFixture.h"

using namespace qor;
using test::child;

namespace {

class PhoneLookUp : public test::DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    if (IsSkipped()) return;
    // The url column starts with a number and may hold extra blanks; the expected lines show only
    // the network name after the first blank, with the extra blanks dropped.
    dict->createTable(
        "手机归属地",
        {{"start", "integer"}, {"end", "integer"}, {"city", "varchar(20)"}, {"url", "varchar(40)"}},
        {{1380000, 1380099, "北京", "10086 中国移动"},
         {1380100, 1380199, "上海", "10086   中国移动 GSM"},
         {1890500, 1890599, "广州", "电信"}});
  }
  // The region lines are joined with a bar so that one string comparison covers the whole result.
  QString lookUp(qint64 prefix) {
    return collab::phoneRegionLines(collab::findPhoneRegion(db(), prefix)).join('|');
  }
};

TEST_P(PhoneLookUp, FindsTheRangeHoldingThePrefix) {
  const struct {
    qint64 prefix;
    const char* lines;
  } cases[] = {
      {1380000, "省份:北京|城市:北京|网络:中国移动"},
      {1380099, "省份:北京|城市:北京|网络:中国移动"},
      {1380100, "省份:上海|城市:上海|网络:中国移动 GSM"},
      {1890550, "省份:广州|城市:广州|网络:电信"},  // no blank: the whole url
      {1380200, "手机地区:未知!!!"},               // past the end of the last range below it
      {1379999, "手机地区:未知!!!"},               // below every range
  };
  // The prefix is streamed on failure so the message names the failing case.
  for (const auto& c : cases) EXPECT_EQ(lookUp(c.prefix), QString(c.lines)) << c.prefix;
}

// Seven digits are looked up as they are typed, an eighth digit is not, and longer numbers are
// looked up on btnOK by their first seven digits: 13800991234 finds 北京 through 1380099.
TEST_P(PhoneLookUp, SeventhDigitLooksUpAtOnceAndLongerNumbersOnConfirm) {
  collab::TfrmMod window(db(), prompter());
  window.show();
  auto* number = child<QLineEdit>(window, "Edit1");
  auto* result = child<QPlainTextEdit>(window, "Memo1");
  EXPECT_EQ(number->text(), "13");

  QTest::keyClicks(number, "138x010");  // typing replaces the selected "13"; letters are refused
  EXPECT_EQ(number->text(), "138010");
  EXPECT_EQ(result->toPlainText(), "");
  QTest::keyClicks(number, "0");
  EXPECT_EQ(result->toPlainText(), "省份:上海\n城市:上海\n网络:中国移动 GSM");

  // Dropping back below seven digits clears the result.
  QTest::keyClick(number, Qt::Key_Backspace);
  EXPECT_EQ(result->toPlainText(), "");
  QTest::keyClicks(number, "0");
  // The result is cleared by hand so the next check shows that the eighth digit wrote nothing.
  result->clear();
  QTest::keyClicks(number, "1");  // an eighth digit looks nothing up
  EXPECT_EQ(result->toPlainText(), "");
  number->setText("13800991234");
  QTest::mouseClick(child<QPushButton>(window, "btnOK"), Qt::LeftButton);
  EXPECT_EQ(result->toPlainText(), "省份:北京\n城市:北京\n网络:中国移动");

  // Fewer than seven digits, confirmed with Return, raise a prompt instead of a lookup.
  number->setText("138");
  prompter().expectMessage("", "请输入至少七位手机号码!", ui::Icon::None);
  QTest::keyClick(number, Qt::Key_Return);
}

TEST_P(PhoneLookUp, MissingTableIsReportedInsteadOfOpening) {
  db().exec("drop table 手机归属地");
  // With the table gone, opening the lookup shows an error titled 手机归属地查询.
  prompter().expectMessage("手机归属地查询", "", ui::Icon::Error);
  collab::showPhoneLookUp(db(), prompter());
}

INSTANTIATE_TEST_SUITE_P(Engines, PhoneLookUp, test::kLibraryKinds, test::libraryKindName);

}  // namespace
