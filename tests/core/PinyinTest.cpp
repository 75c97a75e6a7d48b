#include <gtest/gtest.h>

#include <QStringList>
#include <cstring>

#include "core/util/Pinyin.h"
#include "core/util/PinyinLevel2Table.h"

using namespace qor::util;

TEST(Pinyin, InitialOfOneCharacter) {
  const struct {
    const char16_t* text;
    const char* initial;
  } cases[] = {
      {u"啊", "A"}, {u"澳", "A"}, {u"芭", "B"},  // level 1: first character, bound of B
      {u"孕", "Y"}, {u"匝", "Z"}, {u"座", "Z"},  // bound of Z, last level-1 character
      {u"亍", "C"}, {u"丨", "["}, {u"齄", "Z"},  // level 2: first, a bare radical, last
      {u"讠", "["}, {u"氵", "["},                // bare radicals beyond the first two areas
      {u"a", "a"},  {u"7", "7"},                 // one byte comes back unchanged
      {u"ab", "?"}, {u"", "?"},   {u"啊啊", "?"}, {u"，", "?"},  // GB2312 punctuation
      {u"們", "?"}, {u"😀", "?"},                                 // outside GB2312
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetPinyinInitial(QString::fromUtf16(c.text)), QString::fromLatin1(c.initial))
        << QString::fromUtf16(c.text).toStdString();
  }
}

TEST(Pinyin, LevelTwoTableHoldsOnlyInitialsAndBareRadicals) {
  const QString table = QString::fromLatin1(kPinyinLevel2Initials);
  ASSERT_EQ(std::strlen(kPinyinLevel2Initials), size_t(kPinyinLevel2Count));
  EXPECT_TRUE(
      table.startsWith("CJWGNSPGCGNE[Y[BTYYZDXYKYGT[JNNJQMBSGZSCYJSYY[PGKBZGY[YWJKGKLJYWKPJQHY[W["
                       "DZLSGMRYPYWWCCKZNKYYG"
                       "TTNJJNYKKZYTCJNMCYLQLYPYQFQRPZSLWBTGKJFYXJWZLTBNCXJJJJTXDTTSQZYCDXXHGCK["
                       "PHFFSS[YBGXLPPBYLL[HLX"));
  EXPECT_EQ(table.count(u'['), 41);
  for (const QChar c : table) {
    EXPECT_TRUE((c >= u'A' && c <= u'Z' && c != u'I' && c != u'U' && c != u'V') || c == u'[')
        << int(c.unicode());
  }
}

TEST(Pinyin, FilterKeepsLinesMatchingThePattern) {
  const QStringList lines{"设备", "书籍", "办公", "水", "  ", "", "sb", "s"};
  const struct {
    const char* pattern;
    const char16_t* kept;
  } cases[] = {
      {"s?", u"设备\r书籍\r水\r  \r"},  // "?" matches anything, even a missing character
      {"S", u"设备\r书籍\r水\r  \r"},   // pattern letters are compared upper-cased
      {" b", u"设备\r  \r"},            // a blank matches anything
      {"bg", u"办公\r  \r"},
      {"sbx", u"  \r"},  // a pattern longer than the line fails
      {"", u"设备\r书籍\r办公\r水\r  \r\rsb\rs"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FilterByPinyinInitials(lines, c.pattern), QString::fromUtf16(c.kept)) << c.pattern;
  }
}

TEST(Pinyin, FilterReadsLinesAsTwoByteCharacters) {
  // "a设" is three bytes: the second pair is the last byte of 设 with nothing after it, so
  // nothing in it has an initial; the pairs are never re-aligned to whole characters.
  EXPECT_EQ(FilterByPinyinInitials({"a设"}, "?s"), QString());
  EXPECT_EQ(FilterByPinyinInitials({"ab设"}, "?s"), QStringLiteral("ab设"));
}
