/*
 * Tests fillExcelTemplate, which writes records into a named sheet of an .xlsx template from a
 * start row and saves the result to an output path. SetUp writes a two-sheet template with
 * writeZip. fill() then fills 明细 from row 2 with two records mapped to columns 1 to 3, and the
 * tests parse parts of the output with pugixml. The checks cover values and cell types, thin
 * borders added through new style and border entries, cells and formulas outside the range, and
 * recalculation of a total on the other sheet. They also cover the TemplateError messages for
 * templates that cannot be filled, which must leave no output and the template unchanged.
 */
#include "platform/office/ExcelTemplateFill.h"

#include <gtest/gtest.h>

#include "OfficeZip.h"
#include "platform/office/TemplateError.h"
#include "support/TempDir.h"
#include "support/XlsReadBack.h"

using namespace qor::office;
using qor::test::loadPart;
using qor::test::zipPart;

namespace {

// Both worksheets and the styles part are declared, so the package is complete enough for the
// filler and for the LibreOffice conversion in the second test.
const QByteArray kContentTypes = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
<Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>
</Types>)";

const QByteArray kPackageRelationships = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>)";

// 汇总 is listed first and its sheetId and r:id do not match its part number. Finding 明细 therefore
// means following its name through rId1 to sheet1.xml, not taking the first sheet or matching ids.
const QByteArray kWorkbook = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="汇总" sheetId="2" r:id="rId2"/><sheet name="明细" sheetId="1" r:id="rId1"/></sheets>
</workbook>)";

// rId1 leads to sheet1.xml (明细), rId2 to sheet2.xml (汇总), and rId3 to the styles part whose tables
// the filler extends.
const QByteArray kWorkbookRelationships = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet2.xml"/>
<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
</Relationships>)";

// Two cell styles: index 0 the plain default and index 1 with bold font 1, plus one border with no
// lines. Any style index of 2 or more in the output is therefore one the filler added, which the
// A1 check relies on.
const QByteArray kStyles = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<fonts count="2"><font><sz val="11"/><name val="宋体"/></font><font><b/><sz val="11"/><name val="宋体"/></font></fonts>
<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>
<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>
<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>
<cellXfs count="2"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/><xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/></cellXfs>
<cellStyles count="1"><cellStyle name="常规" xfId="0" builtinId="0"/></cellStyles>
</styleSheet>)";

// Titles in row 1 (bold, style 1) and a total beside the table; row 2 holds an old value.
const QByteArray kDetailSheet = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1"><c r="A1" s="1" t="inlineStr"><is><t>编号</t></is></c><c r="B1" s="1" t="inlineStr"><is><t>名称</t></is></c><c r="C1" s="1" t="inlineStr"><is><t>数量</t></is></c><c r="E1"><f>SUM(C2:C9)</f><v>0</v></c></row>
<row r="2"><c r="B2" s="1" t="inlineStr"><is><t>旧值</t></is></c></row>
</sheetData></worksheet>)";

// B1 carries a cached <v>0</v> that would show a stale total if kept.
const QByteArray kSummarySheet = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1"><c r="A1" t="inlineStr"><is><t>合计</t></is></c><c r="B1"><f>明细!E1</f><v>0</v></c></row>
</sheetData></worksheet>)";

// Each test gets a fresh temporary directory. templatePath_ and outputPath_ are declared after
// dir_ because members initialise in declaration order and both need dir_.
class ExcelTemplateFill : public ::testing::Test {
 protected:
  void SetUp() override {
    qor::test::writeZip(templatePath_,
                        {{QStringLiteral("[Content_Types].xml"), kContentTypes},
                         {QStringLiteral("_rels/.rels"), kPackageRelationships},
                         {QStringLiteral("xl/workbook.xml"), kWorkbook},
                         {QStringLiteral("xl/_rels/workbook.xml.rels"), kWorkbookRelationships},
                         {QStringLiteral("xl/styles.xml"), kStyles},
                         {QStringLiteral("xl/worksheets/sheet1.xml"), kDetailSheet},
                         {QStringLiteral("xl/worksheets/sheet2.xml"), kSummarySheet}});
  }

  // The second record has a null name and a qint64 quantity, so the tests see an empty value leave
  // B3 alone and a 64-bit number written as a number. Its quantities 2 and 12 give the 14 the
  // recalculated total should show.
  void fill(const QString& sheetName = QStringLiteral("明细")) {
    fillExcelTemplate({templatePath_, sheetName, 2}, {1, 2, 3},
                      {{QStringLiteral("BG-0001"), QStringLiteral("打印机"), 2},
                       {QStringLiteral("BG-0002"), QVariant(), qint64(12)}},
                      outputPath_);
  }

  qor::test::TempDir dir_;
  const QString templatePath_ = dir_.file(QStringLiteral("报表.xlsx"));
  const QString outputPath_ = dir_.file(QStringLiteral("报表-输出.xlsx"));
};

// find_node searches the whole sheetData subtree depth-first and returns the first element whose r
// matches. Row elements carry r values like "2", which never equal a cell reference. With no match
// it returns a null node, which tests false.
pugi::xml_node cell(const pugi::xml_document& sheet, const char* reference) {
  return sheet.document_element().child("sheetData").find_node([&](pugi::xml_node n) {
    return std::string_view(n.attribute("r").value()) == reference;
  });
}

}  // namespace

TEST_F(ExcelTemplateFill, WritesTheRecordsAsRowsWithThinLinesAndKeepsTheRestOfTheWorkbook) {
  fill();
  pugi::xml_document sheet, styles, workbook;
  loadPart(sheet, outputPath_, QStringLiteral("xl/worksheets/sheet1.xml"));
  loadPart(styles, outputPath_, QStringLiteral("xl/styles.xml"));
  loadPart(workbook, outputPath_, QStringLiteral("xl/workbook.xml"));

  // Texts come back as inline strings and numbers as bare <v> values, each in the form it was
  // written.
  EXPECT_STREQ(cell(sheet, "A2").child("is").child_value("t"), "BG-0001");
  EXPECT_STREQ(cell(sheet, "C2").child_value("v"), "2");
  EXPECT_FALSE(cell(sheet, "C2").attribute("t")) << "a number stays a number";
  EXPECT_STREQ(cell(sheet, "C3").child_value("v"), "12");
  // B2 held 旧值 in the template; the record's value replaces it.
  EXPECT_STREQ(cell(sheet, "B2").child("is").child_value("t"), "打印机");
  // child_value gives an empty string both for a missing cell and for one without <t>, so this
  // holds whether B3 was left out or written empty.
  EXPECT_STREQ(cell(sheet, "B3").child_value("t"), "") << "no value: the cell is left as it was";

  // Collects cellXfs in order, so a cell's s attribute indexes this vector directly, and at()
  // fails the test on an index past the end.
  const std::vector<pugi::xml_node> styleList = [&] {
    std::vector<pugi::xml_node> list;
    for (pugi::xml_node xf : styles.document_element().child("cellXfs").children("xf"))
      list.push_back(xf);
    return list;
  }();
  std::vector<pugi::xml_node> borders;
  for (pugi::xml_node b : styles.document_element().child("borders").children("border"))
    borders.push_back(b);
  // The filler appends border and style entries, so each count attribute must still equal the
  // number of entries.
  EXPECT_EQ(styles.document_element().child("borders").attribute("count").as_uint(),
            borders.size());
  EXPECT_EQ(styles.document_element().child("cellXfs").attribute("count").as_uint(),
            styleList.size());
  // Every filled cell, whatever its template style, must lead through its style to a border with
  // thin lines on all four sides.
  for (const char* reference : {"A2", "B2", "C2", "A3", "B3", "C3"}) {
    SCOPED_TRACE(reference);
    const pugi::xml_node xf = styleList.at(cell(sheet, reference).attribute("s").as_uint());
    const pugi::xml_node border = borders.at(xf.attribute("borderId").as_uint());
    for (const char* side : {"left", "right", "top", "bottom"})
      EXPECT_STREQ(border.child(side).attribute("style").value(), "thin") << side;
  }
  // B2 had style 1 with bold font 1; its new bordered style must keep fontId 1.
  EXPECT_EQ(styleList.at(cell(sheet, "B2").attribute("s").as_uint()).attribute("fontId").as_int(),
            1)
      << "the bordered cell keeps its bold font";
  // A1 lies above the start row, so it keeps one of the template's two styles.
  EXPECT_FALSE(cell(sheet, "A1").attribute("s").as_uint() >= 2)
      << "the titles are outside the range";
  // Only columns 1 to 3 are mapped, so no D cell is made in the filled rows.
  EXPECT_FALSE(cell(sheet, "D2")) << "no column beyond the last mapped one";

  // E1's formula lies outside the filled range and stays as written.
  EXPECT_STREQ(cell(sheet, "E1").child_value("f"), "SUM(C2:C9)");
  pugi::xml_document summary;
  loadPart(summary, outputPath_, QStringLiteral("xl/worksheets/sheet2.xml"));
  EXPECT_STREQ(cell(summary, "A1").child("is").child_value("t"), "合计");
  EXPECT_STREQ(cell(summary, "B1").child_value("f"), "明细!E1");
  EXPECT_FALSE(cell(summary, "B1").child("v")) << "the total is worked out again on opening";
  // fullCalcOnLoad asks the opening program to recalculate all formulas, which is how 汇总!B1 gets a
  // value once its cached one is gone.
  EXPECT_TRUE(workbook.document_element().child("calcPr").attribute("fullCalcOnLoad").as_bool());
}

// B1 reads 14 only if 2 and 12 were written as numbers into C2:C3, E1's SUM took them, and the
// total was recalculated on opening.
TEST_F(ExcelTemplateFill, LibreOfficeReadsTheFilledWorkbookWithItsTotalWorkedOut) {
  fill();
  // LibreOffice converts the first sheet, 汇总, whose total reads the filled sheet's sum.
  const qor::test::XlsSheet read = qor::test::readXlsWithLibreOffice(outputPath_);
  ASSERT_EQ(read.rows.size(), 1);
  EXPECT_EQ(read.rows.at(0), (QStringList{"合计", "14"}));
}

// Each case must throw TemplateError with its message, leave no output file, and leave the
// template's detail sheet byte for byte as SetUp wrote it.
TEST_F(ExcelTemplateFill, TemplatesThatCannotBeFilledGiveTheirMessages) {
  const QString legacy = dir_.file(QStringLiteral("旧模板.xls"));
  // A file with the legacy binary header under an .xls name, which the filler must refuse with
  // advice to save it as .xlsx.
  qor::test::writeLegacyOfficeFile(legacy);
  struct Case {
    QString path;
    QString sheet;
    QString message;
    QString output;
  };
  // A sheet name not in the workbook, a template that does not exist, an empty path, output onto
  // the template itself, and the legacy file. An empty output field means outputPath_.
  const Case cases[] = {
      {templatePath_, QStringLiteral("Sheet9"),
       QStringLiteral("指定的Sheet名:Sheet9未发现，请检查！")},
      {dir_.file(QStringLiteral("没有.xlsx")), QStringLiteral("明细"),
       QStringLiteral("未指定模板文件或模板文件没找到!")},
      {QString(), QStringLiteral("明细"), QStringLiteral("未指定模板文件或模板文件没找到!")},
      {templatePath_, QStringLiteral("明细"), QStringLiteral("无法写入文件: ") + templatePath_,
       templatePath_},
      {legacy, QStringLiteral("明细"),
       QStringLiteral("Excel 97-2003 格式的模板(*.xls)不能直接填写，请在Excel或LibreOffice中"
                      "把它另存为Excel工作簿(*.xlsx)后重新选择模板: ") +
           legacy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    try {
      // One record of one value mapped to column 1 is enough, since each case must fail before or
      // while writing.
      fillExcelTemplate({c.path, c.sheet, 2}, {1}, {{1}},
                        c.output.isEmpty() ? outputPath_ : c.output);
      ADD_FAILURE() << "filled";
    } catch (const TemplateError& error) {
      EXPECT_EQ(error.message(), c.message);
    }
    // Checked after the throw, so a failed fill leaves no partial output behind.
    EXPECT_FALSE(QFile::exists(outputPath_));
    EXPECT_EQ(qor::test::zipPart(templatePath_, QStringLiteral("xl/worksheets/sheet1.xml")),
              kDetailSheet)
        << "the template stays as it was";
  }
}
