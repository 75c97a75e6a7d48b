#include <gtest/gtest.h>
#include <QByteArray>
#include <QString>

#include "platform/data/ColumnValues.h"

using namespace qor::data;

namespace {

// A text column reads the engine's UTF-8 as Qt decodes it, whatever the bytes: the common
// forms through the column's own decoder, the rest (four-byte sequences, malformed bytes,
// a byte-order mark) the way QString::fromUtf8 takes them.
TEST(TextDecoding, ATextColumnReadsEveryTextAsQtDecodesIt) {
  const QByteArray texts[] = {
      "",
      "plain ASCII 123",
      "设备管理",
      "Pump 型号42 ×2 café",
      "\xF0\x9F\x98\x80 emoji",  // four bytes: a surrogate pair
      "\xEF\xBB\xBF"
      "after a BOM",            // leading byte-order mark
      "mid \xEF\xBB\xBF mark",  // one inside the text
      "bad \xFF byte",
      "cut \xE8\xAE",  // a sequence cut short at the end
      "overlong \xC0\xAF and \xE0\x80\xAF",
      "surrogate \xED\xA0\x80 encoded",
      "lone continuation \x80 byte",
      QByteArray("nul \0 inside", 12),
  };
  ColumnValues column(ColumnValues::CellType::Text);
  for (const QByteArray& text : texts) column.appendUtf8(text.constData(), int(text.size()));
  for (int row = 0; row < column.size(); ++row)
    EXPECT_EQ(column.value(row).toString(), QString::fromUtf8(texts[row]))
        << texts[row].toHex().constData();
}

}  // namespace
