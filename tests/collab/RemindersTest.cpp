/*
 * Tests the event reminders: the definitions read from dictionary fields marked Event, the
 * statement reminderStatement builds for each period around a given day, and the TfrmEvent window
 * that shows one tab per reminder. The Reminders fixture gives 设备 a purchase date and a birth
 * date, with a department column mapped to DeptidName. Its codes() helper runs a statement and
 * joins the sorted 编号 values, writing - when no statement is built for that period. The window
 * fixture uses dates relative to today so that its counts hold on any day.
 */
#include <QDateTime>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "collab/Reminders.h"
#include "collab/windows/TfrmEvent.h"
#include "core/library/AppContext.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "support/Child.h"
#include "support/DictionaryFixture.h"

using namespace qor;
using collab::ReminderPeriod;
using test::child;

namespace {

// Builds a moment on the hour, used to show that a time of day does not keep a record out of
// Today.
QDateTime at(int y, int m, int d, int hour) { return QDateTime(QDate(y, m, d), QTime(hour, 0)); }

class Reminders : public test::DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    if (IsSkipped()) return;
    // Adds the DeptidName column to the system table so the application below can map it to 部门.
    db().exec("alter table usys_system add DeptidName varchar(40)");
    dict->createTable("设备",
                      {{"编号", "varchar(10)"},
                       {"部门", "varchar(20)"},
                       {"购置日期", "DateTime"},
                       {"出生日期", "DateTime"}},
                      {{"A", "财务", QDate(2026, 12, 15), QDate(1980, 1, 5)},
                       {"B", "财务", at(2026, 12, 15, 10), QDate(1990, 12, 15)},
                       {"C", "后勤", QDate(2026, 12, 20), QDate(1985, 12, 31)},
                       {"D", "财务", QDate(2027, 1, 10), QDate(1970, 11, 30)},
                       {"E", "财务", QDate(2026, 11, 30), QDate(2000, 12, 16)},
                       {"F", "财务", QDate(2025, 12, 15), QVariant()}});
    // Maps DeptidName to this table's 部门, which limits a user to the records of their own
    // department.
    dict->addApplication("设备管理", "设备", {{"DeptidName", "部门"}});
    // EventName carries a trailing blank, and the definition test expects it trimmed to 购置.
    dict->addField("设备管理", "购置日期",
                   {{"Cfield", "购置日期"}, {"Event", true}, {"EventName", "购置 "}});
    dict->addField("设备管理", "出生日期", {{"Cfield", "出生日期"}, {"Event", true}});
    dict->logIn("admin", 0, "");
  }

  // Returns the first definition whose birthday flag matches; if none matches, it records a
  // failure and returns an empty definition.
  collab::ReminderDefinition definition(bool birthday) {
    for (const auto& found : collab::readReminderDefinitions(db()))
      if (found.birthday == birthday) return found;
    ADD_FAILURE() << "no definition";
    return {};
  }
  QString codes(bool birthday, ReminderPeriod period, const QDate& today) {
    const auto statement =
        collab::reminderStatement(db(), definition(birthday), period, dict->context().user, today);
    // No statement means the period has no dates, written as - to tell it apart from an empty
    // match.
    if (!statement) return "-";
    QStringList found;
    const auto rows = data::openRecordset(db(), statement->sql, statement->params);
    for (rows->first(); !rows->eof(); rows->next()) found << rows->value("编号").toString();
    found.sort();
    return found.join("");
  }
};

TEST_P(Reminders, DefinitionsComeFromTheDictionary) {
  const auto definitions = collab::readReminderDefinitions(db());
  ASSERT_EQ(definitions.size(), 2);
  const collab::ReminderDefinition purchase = definition(false);
  EXPECT_EQ(purchase.table, "设备");
  EXPECT_EQ(purchase.field, "购置日期");
  EXPECT_EQ(purchase.eventName, "购置");
  EXPECT_EQ(purchase.deptField, "部门");
  EXPECT_EQ(definition(true).caption, "出生日期");
}

// Birthdays compare month and day only: in week 51, which runs from 14 to 20 December, B on the
// 15th and E on the 16th match, while C on 31 December falls in week 1 of 2027.
TEST_P(Reminders, PeriodsPickDatesAndBirthdaysAcrossTheTurnOfTheYear) {
  const QDate december15(2026, 12, 15);  // Tuesday of week 51 (14 to 20 December)
  const QDate january5(2027, 1, 5);
  const QDate newYear(2027, 1, 1);  // week 1
  const struct {
    bool birthday;
    ReminderPeriod period;
    QDate today;
    const char* codes;
  } cases[] = {
      {false, ReminderPeriod::Today, december15, "A"},  // the date alone, not a moment that day
      {false, ReminderPeriod::ThisWeek, december15, "ABC"},
      {false, ReminderPeriod::NextWeek, december15, ""},
      {false, ReminderPeriod::LastWeek, newYear, "-"},  // before week 1: no such week
      {false, ReminderPeriod::ThisMonth, december15, "ABC"},
      {false, ReminderPeriod::NextMonth, december15, "D"},
      {false, ReminderPeriod::LastMonth, december15, "E"},
      {false, ReminderPeriod::LastMonth, january5, "ABC"},
      {true, ReminderPeriod::Today, december15, "B"},
      {true, ReminderPeriod::ThisWeek, december15, "BE"},
      {true, ReminderPeriod::ThisMonth, december15, "BCE"},
      {true, ReminderPeriod::NextMonth, december15, "A"},  // January, not month 13
      {true, ReminderPeriod::LastMonth, december15, "D"},
      {true, ReminderPeriod::LastMonth, january5, "BCE"},  // December, not month 0
      {true, ReminderPeriod::ThisWeek, newYear, "C"},      // week 1 begins on Monday 28 December
  };
  // Each failure names its case by the birthday flag, the period number and the day.
  for (const auto& c : cases)
    EXPECT_EQ(codes(c.birthday, c.period, c.today), QString(c.codes))
        << c.birthday << " " << int(c.period) << " " << c.today.toString().toStdString();
}

// The sFilter excludes A, leaving B and C this month; 张三 at level 2 in 后勤 then sees only C, the
// one 后勤 record.
TEST_P(Reminders, TheApplicationFilterAndTheDepartmentRestrictRecords) {
  const QDate today(2026, 12, 15);
  db().exec("update usys_system set sFilter=:f", {{"f", "编号<>'A'"}});
  EXPECT_EQ(codes(false, ReminderPeriod::ThisMonth, today), "BC");
  dict->logIn("张三", 2, "后勤");
  EXPECT_EQ(codes(false, ReminderPeriod::ThisMonth, today), "C");
}

// The definition and period tests run on every library kind.
INSTANTIATE_TEST_SUITE_P(Engines, Reminders, test::kLibraryKinds, test::libraryKindName);

class ReminderWindow : public test::DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    if (IsSkipped()) return;
    // Two machines are bought today and one 400 days ago; one person was born 30 years ago today
    // and another 20 years ago tomorrow.
    const QDate today = QDate::currentDate();
    dict->createTable("人员", {{"姓名", "varchar(10)"}, {"生日", "DateTime"}},
                      {{"甲", today.addYears(-30)}, {"乙", today.addDays(1).addYears(-20)}});
    dict->createTable("设备", {{"编号", "varchar(10)"}, {"购置日期", "DateTime"}},
                      {{"A", today}, {"B", today}, {"C", today.addDays(-400)}});
    dict->logIn("admin", 0, "");
  }
  QStringList tabTexts(const collab::TfrmEvent& window) {
    auto* tabs = child<QTabWidget>(window, "PageControl1");
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
    return texts;
  }
};

TEST_P(ReminderWindow, OneTabPerReminderWithItsCountFollowingThePeriod) {
  dict->addApplication("设备管理", "设备");
  dict->addField("设备管理", "购置日期",
                 {{"Cfield", "购置日期"}, {"Event", true}, {"EventName", "购置(设备)"}});
  dict->addField("设备管理", "编号", {{"Cfield", "设备编号"}});
  dict->addApplication("人员档案", "人员");
  dict->addField("人员档案", "生日", {{"Cfield", "出生日期"}, {"Event", true}});
  dict->addApplication("空表", "");
  dict->addField("空表", "日期", {{"Event", true}});

  collab::TfrmEvent window(dict->context());
  window.buildTabs();
  window.show();
  EXPECT_FALSE(child<QLabel>(window, "Panel1")->isVisible());
  // The counts 2 and 1 are A and B, bought today, and 甲, born on today's date; C and 乙 are not
  // counted. The application with an empty table gets no tab.
  EXPECT_EQ(tabTexts(window), (QStringList{"购置(设备)(2)", "人员档案(1)"}));
  auto* tabs = child<QTabWidget>(window, "PageControl1");
  // The first column is titled by the Cfield given to 编号.
  EXPECT_EQ(static_cast<QTableView*>(tabs->widget(0))->model()->headerData(0, Qt::Horizontal),
            "设备编号");

  QTest::mouseClick(child<QRadioButton>(window, "rbPeriod6"), Qt::LeftButton);  // 上月
  EXPECT_EQ(tabTexts(window).first(), "购置(0)");
  tabs->setCurrentIndex(1);
  EXPECT_EQ(tabTexts(window).last(), "人员档案(0)");
}

// With no Event field defined, Panel1 says so; a level-3 user then sees no tab for 设备管理 until its
// title is in the context's applicationTitles.
TEST_P(ReminderWindow, SaysSoWhenNoReminderIsDefinedAndSkipsApplicationsTheUserCannotOpen) {
  {
    collab::TfrmEvent window(dict->context());
    window.buildTabs();
    window.show();
    EXPECT_TRUE(child<QLabel>(window, "Panel1")->isVisible());
    EXPECT_EQ(child<QLabel>(window, "Panel1")->text(), "系统未定义事件提醒！");
  }
  dict->addApplication("设备管理", "设备");
  dict->addField("设备管理", "购置日期", {{"Event", true}});
  dict->logIn("张三", 3, "财务");
  collab::TfrmEvent window(dict->context());
  window.buildTabs();
  window.show();
  EXPECT_FALSE(child<QLabel>(window, "Panel1")->isVisible());
  EXPECT_EQ(tabTexts(window), QStringList());
  // Adding 设备管理 to applicationTitles brings its tab back, titled by the application because the
  // field has no EventName.
  dict->context().applicationTitles = {"设备管理"};
  collab::TfrmEvent allowed(dict->context());
  allowed.buildTabs();
  EXPECT_EQ(tabTexts(allowed), QStringList{"设备管理(2)"});
}

INSTANTIATE_TEST_SUITE_P(Sqlite, ReminderWindow, test::kSqliteLibrary, test::libraryKindName);

}  // namespace
