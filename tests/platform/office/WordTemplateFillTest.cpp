#include "platform/office/WordTemplateFill.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include "OfficeZip.h"
#include "platform/office/TemplateError.h"
#include "support/TempDir.h"

using namespace qor::office;
using qor::test::loadPart;
using qor::test::zipPart;

namespace {

// 姓名 after a bold label; 日期 spanning an italic placeholder; 年份 empty; 编号 a text
// form field with an underlined result; 照片 for a picture.
const QByteArray kDocument = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><w:body>
<w:p><w:r><w:rPr><w:b/></w:rPr><w:t xml:space="preserve">姓名：</w:t></w:r><w:bookmarkStart w:id="0" w:name="姓名"/><w:bookmarkEnd w:id="0"/></w:p>
<w:p><w:r><w:t xml:space="preserve">日期：</w:t></w:r><w:bookmarkStart w:id="1" w:name="日期"/><w:r><w:rPr><w:i/></w:rPr><w:t>[日期]</w:t></w:r><w:bookmarkEnd w:id="1"/><w:r><w:t>。</w:t></w:r></w:p>
<w:p><w:bookmarkStart w:id="2" w:name="年份"/><w:bookmarkEnd w:id="2"/></w:p>
<w:p><w:bookmarkStart w:id="3" w:name="编号"/><w:r><w:fldChar w:fldCharType="begin"><w:ffData><w:name w:val="编号"/><w:enabled/><w:textInput/></w:ffData></w:fldChar></w:r><w:r><w:instrText xml:space="preserve"> FORMTEXT </w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:rPr><w:u w:val="single"/></w:rPr><w:t>     </w:t></w:r><w:r><w:t>  </w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r><w:bookmarkEnd w:id="3"/></w:p>
<w:p><w:bookmarkStart w:id="4" w:name="照片"/><w:bookmarkEnd w:id="4"/></w:p>
<w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr>
</w:body></w:document>)";

QByteArray picture(const char* format = "PNG") {
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// The text of the runs in the paragraph that holds the bookmark, after it.
QString textAfterBookmark(const pugi::xml_document& document, const char* name) {
  const pugi::xml_node start = document.find_node([&](pugi::xml_node n) {
    return std::string_view(n.name()) == "w:bookmarkStart" &&
           std::string_view(n.attribute("w:name").value()) == name;
  });
  QString text;
  for (pugi::xml_node n = start.next_sibling(); n; n = n.next_sibling())
    for (pugi::xml_node t : n.children("w:t")) text += QString::fromUtf8(t.text().get());
  return text;
}

// The document's text as LibreOffice Writer reads it (converted headless to UTF-8 text);
// fails the test when it cannot.
QString textThroughLibreOffice(const QString& path, const qor::test::TempDir& dir) {
  const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (office.isEmpty()) {
    ADD_FAILURE() << "LibreOffice (soffice) is not installed";
    return {};
  }
  QProcess convert;
  // A profile of its own, so a running LibreOffice of the user is not asked instead.
  convert.start(
      office,
      {QStringLiteral("-env:UserInstallation=file://") + dir.file(QStringLiteral("profile")),
       QStringLiteral("--headless"), QStringLiteral("--convert-to"),
       QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"), dir.path(), path});
  EXPECT_TRUE(convert.waitForFinished(180000) && convert.exitCode() == 0)
      << convert.readAllStandardError().toStdString();
  QFile text(dir.file(QFileInfo(path).completeBaseName() + QStringLiteral(".txt")));
  EXPECT_TRUE(text.open(QIODevice::ReadOnly))
      << "LibreOffice wrote no text for " << path.toStdString();
  return QString::fromUtf8(text.readAll());
}

class WordTemplateFill : public ::testing::Test {
 protected:
  void SetUp() override { qor::test::writeWordTemplate(templatePath_, kDocument); }

  WordRecord record(const QString& name) const {
    return {{QStringLiteral("姓名"), name},
            {QStringLiteral("日期,日期大写"), QStringLiteral("2006-10-25")},
            {QStringLiteral("年份,1,4"), QStringLiteral("2006-10-25")},
            {QStringLiteral("编号"), QStringLiteral("BG-0001")},
            {QStringLiteral("没有的书签"), QStringLiteral("x")},
            {QStringLiteral("年份,一"), QStringLiteral("x")}};
  }

  qor::test::TempDir dir_;
  const QString templatePath_ = dir_.file(QStringLiteral("登记表.dotx"));
  const QString outputPath_ = dir_.file(QStringLiteral("登记表.docx"));
};

}  // namespace

TEST_F(WordTemplateFill, WritesTextsAtTheBookmarksInTheFormattingAroundThem) {
  fillWordTemplate(templatePath_, {record(QStringLiteral("张三"))}, WordFillMode::Bookmarks,
                   outputPath_);
  pugi::xml_document document;
  loadPart(document, outputPath_, QStringLiteral("word/document.xml"));
  EXPECT_EQ(textAfterBookmark(document, "姓名"), QStringLiteral("张三 "));
  EXPECT_EQ(textAfterBookmark(document, "日期"), QStringLiteral("二〇〇六年十月二十五日。"));
  EXPECT_EQ(textAfterBookmark(document, "年份"), QStringLiteral("2006"));
  const pugi::xpath_node name =
      document.select_node("//w:bookmarkStart[@w:name='姓名']/following-sibling::w:r[1]");
  EXPECT_TRUE(name.node().child("w:rPr").child("w:b")) << "the label's bold";
  const pugi::xpath_node date =
      document.select_node("//w:bookmarkStart[@w:name='日期']/following-sibling::w:r[1]");
  EXPECT_TRUE(date.node().child("w:rPr").child("w:i")) << "the placeholder's italics";
  // Without 模板文件 the text takes the place of all the bookmark spans, the field too.
  EXPECT_EQ(textAfterBookmark(document, "编号"), QStringLiteral("BG-0001 "));
  EXPECT_FALSE(document.select_node("//w:fldChar"));
  // The template's type becomes that of a document.
  EXPECT_TRUE(zipPart(outputPath_, QStringLiteral("[Content_Types].xml"))
                  .contains("wordprocessingml.document.main+xml"));
}

TEST_F(WordTemplateFill, FillsTheResultOfTheTextFormFieldsInTemplateFileMode) {
  WordRecord values = record(QStringLiteral("张三"));
  values.push_back(
      {QStringLiteral("姓名"), QStringLiteral("第一行\n第二行"), {}, BookmarkValue::Kind::Memo});
  fillWordTemplate(templatePath_, {values}, WordFillMode::FormFields, outputPath_);
  pugi::xml_document document;
  loadPart(document, outputPath_, QStringLiteral("word/document.xml"));
  const pugi::xpath_node_set results = document.select_nodes(
      "//w:r[w:fldChar/@w:fldCharType='separate']/following-sibling::w:r[following-sibling::w:r/"
      "w:fldChar/@w:fldCharType='end']");
  ASSERT_EQ(results.size(), 1u) << "one result run";
  EXPECT_STREQ(results.first().node().child_value("w:t"), "BG-0001 ");
  EXPECT_TRUE(results.first().node().child("w:rPr").child("w:u")) << "the result's underline";
  // A memo text still goes to the bookmark, its lines kept apart.
  const pugi::xpath_node memo =
      document.select_node("//w:bookmarkStart[@w:name='姓名']/following-sibling::w:r[1]");
  EXPECT_TRUE(memo.node().child("w:br"));
}

TEST_F(WordTemplateFill, PutsAPictureAtItsBookmarkAsAnInlineImage) {
  struct Case {
    const char* format;
    const char* storedAs;  // the media part's extension
  };
  // Word shows PNG, JPEG and BMP files; other pictures are stored as PNG.
  for (const Case& c :
       {Case{"PNG", "png"}, Case{"JPEG", "jpeg"}, Case{"BMP", "bmp"}, Case{"PPM", "png"}}) {
    SCOPED_TRACE(c.format);
    const QByteArray bytes = picture(c.format);
    WordRecord values{
        {QStringLiteral("照片"), {}, bytes, BookmarkValue::Kind::Picture},
        {QStringLiteral("姓名"), {}, QByteArray("no picture"), BookmarkValue::Kind::Picture}};
    fillWordTemplate(templatePath_, {values}, WordFillMode::Bookmarks, outputPath_);
    pugi::xml_document document, relationships, contentTypes;
    loadPart(document, outputPath_, QStringLiteral("word/document.xml"));
    loadPart(relationships, outputPath_, QStringLiteral("word/_rels/document.xml.rels"));
    loadPart(contentTypes, outputPath_, QStringLiteral("[Content_Types].xml"));
    const pugi::xpath_node blip = document.select_node(
        "//w:bookmarkStart[@w:name='照片']/following-sibling::w:r/w:drawing//"
        "*[local-name()='blip']");
    ASSERT_TRUE(blip);
    const pugi::xml_node relationship = relationships.document_element().find_child_by_attribute(
        "Relationship", "Id", blip.node().attribute("r:embed").value());
    ASSERT_TRUE(relationship);
    EXPECT_TRUE(std::string_view(relationship.attribute("Type").value()).ends_with("/image"));
    const QString target = QString::fromUtf8(relationship.attribute("Target").value());
    EXPECT_TRUE(target.endsWith(QLatin1Char('.') + QLatin1String(c.storedAs)))
        << target.toStdString();
    const QByteArray stored = zipPart(outputPath_, QStringLiteral("word/") + target);
    EXPECT_TRUE(QImage::fromData(stored).size() == QSize(40, 20));
    if (std::string_view(c.format) != "PPM") {
      EXPECT_EQ(stored, bytes) << "stored as it came";
    }
    EXPECT_TRUE(contentTypes.document_element().find_child_by_attribute("Default", "Extension",
                                                                        c.storedAs));
    EXPECT_EQ(document.select_nodes("//w:drawing").size(), 1u)
        << "bytes that are no picture are passed over";
  }
}

TEST_F(WordTemplateFill, PutsTheRecordsOneAfterAnotherEachOnNewPages) {
  WordRecord first = record(QStringLiteral("张三")), second = record(QStringLiteral("李四"));
  first.push_back({QStringLiteral("照片"), {}, picture(), BookmarkValue::Kind::Picture});
  second.push_back({QStringLiteral("照片"), {}, picture(), BookmarkValue::Kind::Picture});
  fillWordTemplate(templatePath_, {first, second}, WordFillMode::Bookmarks, outputPath_);
  pugi::xml_document document;
  loadPart(document, outputPath_, QStringLiteral("word/document.xml"));
  EXPECT_EQ(textAfterBookmark(document, "姓名"), QStringLiteral("张三 "));
  EXPECT_TRUE(document.select_node("//w:t[.='李四 ']"));
  EXPECT_EQ(document.select_nodes("//w:bookmarkStart[@w:name='姓名']").size(), 1u);
  EXPECT_EQ(document.select_nodes("//w:p/w:pPr/w:sectPr").size(), 1u)
      << "one section break between two records";
  EXPECT_TRUE(
      document.select_node("//w:p[w:pPr/w:sectPr]/following-sibling::w:p[1][w:r/w:t='李四 ']"))
      << "the second record follows the break";
  EXPECT_EQ(document.select_nodes("/w:document/w:body/w:p").size(), 10u)
      << "the break adds no empty paragraph";
  EXPECT_TRUE(document.select_node("/w:document/w:body/*[last()][self::w:sectPr]"));
  const pugi::xpath_node_set drawings = document.select_nodes("//*[local-name()='docPr']");
  ASSERT_EQ(drawings.size(), 2u);
  EXPECT_NE(drawings[0].node().attribute("id").as_uint(),
            drawings[1].node().attribute("id").as_uint());
}

TEST_F(WordTemplateFill, LibreOfficeReadsTheFilledDocument) {
  const auto values = [](const QString& name, const QString& number) {
    return WordRecord{{QStringLiteral("姓名"), name, {}, BookmarkValue::Kind::Memo},
                      {QStringLiteral("编号"), number},
                      {QStringLiteral("照片"), {}, picture(), BookmarkValue::Kind::Picture}};
  };
  fillWordTemplate(templatePath_,
                   {values(QStringLiteral("张三\n北京"), QStringLiteral("BG-0001")),
                    values(QStringLiteral("李四"), QStringLiteral("BG-0002"))},
                   WordFillMode::FormFields, outputPath_);
  EXPECT_EQ(textThroughLibreOffice(outputPath_, dir_),
            QStringLiteral("姓名：张三\n北京 \n日期：[日期]。\n\nBG-0001 \n\n"
                           "姓名：李四 \n日期：[日期]。\n\nBG-0002 \n\n"));
}

TEST_F(WordTemplateFill, TemplatesThatCannotBeFilledAreNamedInTheMessage) {
  const QString missing = dir_.file(QStringLiteral("没有.docx"));
  const QString text = dir_.file(QStringLiteral("文本.docx"));
  const QString legacy = dir_.file(QStringLiteral("旧模板.doc"));
  {
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no zip");
  }
  qor::test::writeLegacyOfficeFile(legacy);
  const std::pair<QString, QString> cases[] = {
      {missing, QStringLiteral("Word模板文件没找到: ") + missing},
      {text, QStringLiteral("无法读取Word模板，它已损坏或不是Word文档(*.docx): ") + text},
      {legacy, QStringLiteral("另存为Word文档(*.docx)")},
  };
  for (const auto& [path, message] : cases) {
    SCOPED_TRACE(path.toStdString());
    try {
      fillWordTemplate(path, {record(QStringLiteral("张三"))}, WordFillMode::Bookmarks,
                       outputPath_);
      ADD_FAILURE() << "filled";
    } catch (const TemplateError& error) {
      EXPECT_TRUE(error.message().contains(message)) << error.message().toStdString();
      EXPECT_TRUE(error.message().contains(path)) << error.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(outputPath_));
  }
}
