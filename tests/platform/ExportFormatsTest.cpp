#include <gtest/gtest.h>

#include "platform/ui/ExportFormats.h"

using namespace qor::ui;

TEST(ExportFormats, FilterListsTheFormatsInTheirNumberedOrderWithTheWorkbookLast) {
  EXPECT_EQ(
      exportFilter(),
      QStringLiteral(
          "纯文本(*.txt)|*.txt|Web页(*.htm)|*.htm|RTF格式(*.rtf)|*.rtf|Excel文档(*.xls)|*.xls|"
          "CSV格式(*.csv)|*.csv|Word文档(*.docx)|*.docx|XML文档(*.xml)|*.xml|"
          "Excel工作簿(*.xlsx)|*.xlsx"));
  EXPECT_EQ(exportFormatOfFilter(6), ExportFormat::Word);
  EXPECT_EQ(exportFormatOfFilter(8), ExportFormat::Xlsx);
}

TEST(ExportFormats, FileNameGetsTheExtensionUnlessItEndsInItWhateverTheCase) {
  const struct {
    const char* chosen;
    ExportFormat format;
    const char* written;
  } cases[] = {
      {"/tmp/设备.TXT", ExportFormat::Text, "/tmp/设备.TXT"},
      {"/tmp/设备", ExportFormat::Text, "/tmp/设备.txt"},
      {"/tmp/设备.html", ExportFormat::WebPage, "/tmp/设备.html.htm"},
      {"/tmp/设备.htm", ExportFormat::WebPage, "/tmp/设备.htm"},
      {"/tmp/设备.doc", ExportFormat::Word, "/tmp/设备.doc.docx"},
      {"/tmp/设备.DocX", ExportFormat::Word, "/tmp/设备.DocX"},
      {"/tmp/设备.xls", ExportFormat::Xlsx, "/tmp/设备.xls.xlsx"},
      {"/tmp/设备.xlsx", ExportFormat::Xls, "/tmp/设备.xlsx.xls"},
      {"/tmp/设备.xlsx", ExportFormat::Xlsx, "/tmp/设备.xlsx"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(withExportExtension(QString::fromUtf8(c.chosen), c.format),
              QString::fromUtf8(c.written))
        << c.chosen;
}
