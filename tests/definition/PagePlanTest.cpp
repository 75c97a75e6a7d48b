/*
 * Checks the page arithmetic the wizard relies on: n page fields give n + 1 pages, and a preset
 * caption is the title followed by an accelerated page number. A count is kept only for multi-page
 * forms, and captions are stored, each ending in CRLF, only for two pages or more.
 */
#include <gtest/gtest.h>

#include "definition/windows/PagePlan.h"
#include "support/QtPrinters.h"

using namespace qor::definition;

TEST(PagePlan, EachPageFieldStartsAPageAfterTheFirst) {
  EXPECT_EQ(pageCountFor(0), 1);
  EXPECT_EQ(pageCountFor(3), 4);
  EXPECT_EQ(presetPageCaption("人员", 2), "人员(&2)");
}

TEST(PagePlan, OnlyAMultiPageFormKeepsItsCount) {
  struct Case {
    bool multiPage;
    int chosen;
    int kept;
  };
  // Multi-page with 0 keeps 0, while a single-page form drops any chosen count.
  for (const Case& c : {Case{false, 4, 0}, Case{true, 0, 0}, Case{true, 1, 1}, Case{true, 4, 4}})
    EXPECT_EQ(keptPageCount(c.multiPage, c.chosen), c.kept) << c.multiPage << " " << c.chosen;
}

TEST(PagePlan, CaptionsAreStoredForTwoPagesOrMore) {
  const QStringList captions{"甲", "乙", "丙"};
  struct Case {
    int pageCount;
    QString stored;
  };
  for (const Case& c :
       {Case{0, ""}, Case{1, ""}, Case{2, "甲\r\n乙\r\n"}, Case{3, "甲\r\n乙\r\n丙\r\n"}})
    EXPECT_EQ(storedPageCaptions(c.pageCount, captions), c.stored) << c.pageCount;
}
