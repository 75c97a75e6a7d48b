/*
 * Checks that age-band lines parse into bounds and that birthdays in a 人员 table are counted into
 * those bands as of a fixed day. The parameterised suite builds the table once for each library
 * kind. It counts over the whole table, and also in two threads at once, each with its own
 * connection and its own department condition. That second test also checks that a table made
 * beforehand on the connection keeps its row after the counts.
 */
#include <thread>

#include "StatsFixture.h"
#include "stats/AgeBands.h"

namespace qor::test {
namespace {

using stats::AgeBand;

TEST(AgeBandLines, GiveTheirBoundsWithOrWithoutAUnit) {
  struct Case {
    const char* line;
    std::optional<std::pair<int, int>> bounds;
  };
  // An open upper bound is given as the largest int, as "以上" lines have no upper limit.
  const int open = std::numeric_limits<int>::max();
  const QList<Case> cases{
      {"20-30岁", std::pair{20, 30}},
      {"20-30", std::pair{20, 30}},
      {"5-10年", std::pair{5, 10}},
      {"18岁以下", std::pair{0, 18}},
      {"10年以下", std::pair{0, 10}},
      {"60岁以上", std::pair{60, open}},
      {"60以上", std::pair{60, open}},
      {"老年", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.line);
    const auto band = stats::parseAgeBand(test.line);
    // Checked first so that the bounds are never read from an empty optional; lines that do not
    // parse, such as 老年 or an empty one, stop here.
    ASSERT_EQ(band.has_value(), test.bounds.has_value());
    if (!band) continue;
    EXPECT_EQ(band->from, test.bounds->first);
    EXPECT_EQ(band->to, test.bounds->second);
    // The band keeps the line exactly as written, unit included.
    EXPECT_EQ(band->line, QString(test.line));
  }
}

// People aged 18, 20, 30, 31, 59, 60 and 75 on the day counted, and one without a birthday.
class AgeBands : public StatsTest {
 protected:
  void SetUp() override {
    StatsTest::SetUp();
    // When the base fixture skips the test, no table is made.
    if (IsSkipped()) return;
    dict->createTable("人员",
                      {{"姓名", "varchar(10)"}, {"部门", "varchar(20)"}, {"出生日期", "DateTime"}},
                      {{"甲", "技术部", QDate(2007, 7, 1)},
                       {"乙", "技术部", QDate(2006, 6, 30)},
                       {"丙", "技术部", QDate(1996, 6, 30)},
                       {"丁", "后勤科", QDate(1995, 1, 1)},
                       {"戊", "后勤科", QDate(1966, 7, 1)},
                       {"己", "后勤科", QDate(1966, 6, 30)},
                       {"庚", "后勤科", QDate(1951, 1, 1)},
                       {"辛", "后勤科", QVariant()}});
  }

  QList<stats::BandCount> count(data::Connection& connection, const grid::BoundCondition& where) {
    // The bands come from one newline-separated text, and kToday is passed so that ages do not
    // depend on the clock.
    return stats::countAgeBands(connection, "人员", "出生日期", where,
                                stats::parseAgeBands("20岁以下\n20-30岁\n60岁以上"), kToday);
  }

  static QStringList texts(const QList<stats::BandCount>& counts) {
    QStringList result;
    for (const stats::BandCount& count : counts)
      result << count.band + ":" + QString::number(count.count);
    return result;
  }

  // With this day, 甲 born 2007-07-01 is still 18 and 乙 born 2006-06-30 has just turned 20.
  const QDate kToday{2026, 6, 30};
};

// Every bound belongs to its band: 20 counts in 20岁以下 as well as in 20-30岁.
TEST_P(AgeBands, CountRangesInclusiveAndOpenBandsFromTheirBound) {
  // Traced: 20岁以下 takes 甲 (18) and 乙 (20); 20-30岁 takes 乙 (20) and 丙 (30) but not 丁 (31); 60岁以上
  // takes 己 (60) and 庚 (75) but not 戊 (59); 辛 has no birthday and falls in no band.
  EXPECT_EQ(texts(count(db(), {})), (QStringList{"20岁以下:2", "20-30岁:2", "60岁以上:2"}));
}

// Each user counts on a connection of his own and nothing is written to the library: a
// department's bands never take in another's rows, and a table of the user's own is left.
TEST_P(AgeBands, TwoUsersCountingAtTheSameTimeDoNotMix) {
  // A table of the user's own, made on his connection; the last check shows the counting left its
  // row untouched.
  db().exec("create table tjtmp0 (分类 varchar(20))");
  db().exec("insert into tjtmp0 values ('mine')");
  data::Connection other;
  // A second connection to the same library, used only by the other thread.
  other.open(library->connectionString());
  QList<stats::BandCount> first;
  QList<stats::BandCount> second;
  // Twenty rounds give the two counts many chances to overlap.
  for (int round = 0; round < 20; ++round) {
    std::thread otherUser([&] {
      second = count(other, {"部门 = :HostGroup", {{"HostGroup", "后勤科"}}});
    });
    first = count(db(), {"部门 = :HostGroup", {{"HostGroup", "技术部"}}});
    otherUser.join();
    // Traced: 技术部 holds 甲 18, 乙 20 and 丙 30, so 2, 2, 0; 后勤科 holds 丁 31, 戊 59, 己 60, 庚 75 and 辛,
    // so 0, 0, 2.
    ASSERT_EQ(texts(first), (QStringList{"20岁以下:2", "20-30岁:2", "60岁以上:0"}));
    ASSERT_EQ(texts(second), (QStringList{"20岁以下:0", "20-30岁:0", "60岁以上:2"}));
  }
  EXPECT_EQ(db().scalar("select 分类 from tjtmp0").toString(), "mine");
}

INSTANTIATE_TEST_SUITE_P(Engines, AgeBands, kLibraryKinds, libraryKindName);

}  // namespace
}  // namespace qor::test
