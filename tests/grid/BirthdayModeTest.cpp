#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>

#include "GridFixture.h"
#include "grid/Birthdays.h"
#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "support/Child.h"

using namespace qor;
using grid::BirthdaySpan;
using test::GridTest;

namespace {

class BirthdayMode : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    if (IsSkipped()) return;
    dict->createTable(
        "人员", {{"编号", "varchar(10) PRIMARY KEY"}, {"姓名", "varchar(20)"}, {"生日", "date"}},
        {{"1", "元旦", QDate(1990, 1, 2)},
         {"2", "周一", QDate(1985, 12, 7)},
         {"3", "周日", QDate(2001, 12, 13)},
         {"4", "下周", QDate(1978, 12, 20)},
         {"5", "年末", QDate(1999, 12, 30)},
         {"6", "无", QVariant()}});
  }

  QStringList namesFor(BirthdaySpan span, const QDate& today) {
    const grid::GridStatement statement = grid::gridStatement(
        db(), "人员", "", {}, grid::birthdayCondition(db(), "生日", span, today));
    const auto rows =
        qor::data::openRecordset(db(), statement.sql + " order by 编号", statement.params);
    QStringList names;
    for (int row = 0; row < rows->recordCount(); ++row) names << rows->valueAt(row, 1).toString();
    return names;
  }
};

TEST_P(BirthdayMode, SpansCoverTodayTheWeekFromMondayAndTheMonthAfterDecemberIsJanuary) {
  const QDate sunday(2026, 12, 13);
  EXPECT_EQ(namesFor(BirthdaySpan::Today, sunday), QStringList{"周日"});
  EXPECT_EQ(namesFor(BirthdaySpan::ThisWeek, sunday), (QStringList{"周一", "周日"}));
  EXPECT_EQ(namesFor(BirthdaySpan::NextWeek, sunday), QStringList{"下周"});
  EXPECT_EQ(namesFor(BirthdaySpan::ThisMonth, sunday),
            (QStringList{"周一", "周日", "下周", "年末"}));
  EXPECT_EQ(namesFor(BirthdaySpan::NextMonth, sunday), QStringList{"元旦"});
  EXPECT_EQ(namesFor(BirthdaySpan::ThisWeek, QDate(2026, 12, 30)), (QStringList{"元旦", "年末"}));
}

TEST_P(BirthdayMode, FilterNamingBirthdaysOpensTheBirthdayListWithItsPanelWhoseCloseEndsTheWindow) {
  const QDate today = QDate::currentDate();
  db().exec("update 人员 set 生日=:d where 编号='6'", {{"d", today.addYears(-30)}});
  auto window = open("本周生日,生日", "生日提醒", "人员");
  EXPECT_FALSE(window->findChild<QToolBar*>("ToolBar2")->isVisibleTo(window.get()));
  EXPECT_FALSE(window->menuBar()->isVisibleTo(window.get()));
  EXPECT_TRUE(test::child<QWidget>(*window, "PanelBirthday")->isVisibleTo(window.get()));
  EXPECT_TRUE(test::child<QRadioButton>(*window, "rbBirthday0")->isChecked());
  EXPECT_TRUE(column(*window, "姓名").contains("无"));
  test::child<QRadioButton>(*window, "rbBirthday3")->click();  // 本月生日
  EXPECT_EQ(column(*window, "姓名").size(),
            db().scalar("select count(*) from 人员 where " + db().dialect().monthOf("生日") + "=:m",
                        {{"m", today.month()}})
                .toInt());
  QTest::mouseClick(test::child<QPushButton>(*window, "btnBirthdayClose"), Qt::LeftButton);
  EXPECT_FALSE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Engines, BirthdayMode, test::kLibraryKinds, test::libraryKindName);

}  // namespace
