/*
 * Writes an ExportTable as a Word document holding one bordered table. documentXml builds
 * word/document.xml with pugixml, and writeDocxTable packs it with fixed content-type and
 * package-relationship parts. The table has a grid of column widths, a bold title row marked to
 * repeat, and one row per table row, each cell built by addCell from the text documentText gives
 * for it.
 */
#include "platform/office/DocxTableWriter.h"

#include <QRegularExpression>
#include <pugixml.hpp>

#include "platform/office/ExportTable.h"
#include "platform/office/ZipPackage.h"

namespace qor::office {

namespace {

constexpr const char* kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(</Types>)";

constexpr const char* kPackageRelationships =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" )"
    R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" )"
    R"(Target="word/document.xml"/>)"
    R"(</Relationships>)";

// A twentieth of a point; about 210 twips to a character of the 10.5-point body text,
// with room for the cell margins.
constexpr int kTwipsPerCharacter = 210;
// Used for a column whose widthInCharacters is zero or less: 10 × 210 = 2100 twips.
constexpr double kDefaultWidthInCharacters = 10;

void setAttribute(pugi::xml_node node, const char* name, const QString& value) {
  // pugixml takes char strings, so Qt text goes in as UTF-8.
  node.append_attribute(name).set_value(value.toUtf8().constData());
}

void addBorders(pugi::xml_node tableProperties) {
  pugi::xml_node borders = tableProperties.append_child("w:tblBorders");
  for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
    pugi::xml_node border = borders.append_child(side);
    border.append_attribute("w:val").set_value("single");
    // w:sz is in eighths of a point, so 4 draws a half-point line; insideH and insideV are the
    // lines between rows and between columns.
    border.append_attribute("w:sz").set_value("4");
    border.append_attribute("w:space").set_value("0");
    border.append_attribute("w:color").set_value("auto");
  }
}

// One paragraph; its lines separated by breaks.
void addCell(pugi::xml_node row, int width, const QString& text, bool bold) {
  pugi::xml_node cell = row.append_child("w:tc");
  pugi::xml_node cellWidth = cell.append_child("w:tcPr").append_child("w:tcW");
  setAttribute(cellWidth, "w:w", QString::number(width));
  // dxa means twips, the unit of the grid columns.
  cellWidth.append_attribute("w:type").set_value("dxa");
  pugi::xml_node run = cell.append_child("w:p").append_child("w:r");
  // w:rPr must lead the run, so bold is set before any text is added.
  if (bold) run.append_child("w:rPr").append_child("w:b");
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
  // Any line ending splits: "a\r\nb" gives a, a break, then b; empty text still yields one empty
  // w:t.
  const QStringList lines = text.split(lineBreak);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0) run.append_child("w:br");
    pugi::xml_node textNode = run.append_child("w:t");
    // Keeps leading and trailing spaces of each line.
    textNode.append_attribute("xml:space").set_value("preserve");
    textNode.text().set(lines[i].toUtf8().constData());
  }
}

QByteArray documentXml(const ExportTable& table) {
  const QList<ExportColumn> columns = table.columns();
  QList<int> widths;
  for (const ExportColumn& column : columns)
    widths << int(
        (column.widthInCharacters > 0 ? column.widthInCharacters : kDefaultWidthInCharacters) *
        kTwipsPerCharacter);

  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version").set_value("1.0");
  declaration.append_attribute("encoding").set_value("UTF-8");
  declaration.append_attribute("standalone").set_value("yes");
  pugi::xml_node root = document.append_child("w:document");
  root.append_attribute("xmlns:w").set_value(
      "http://schemas.openxmlformats.org/wordprocessingml/2006/main");
  pugi::xml_node body = root.append_child("w:body");
  pugi::xml_node tableNode = body.append_child("w:tbl");
  pugi::xml_node properties = tableNode.append_child("w:tblPr");
  pugi::xml_node tableWidth = properties.append_child("w:tblW");
  // Width 0 of type auto lets the table size itself from its columns.
  tableWidth.append_attribute("w:w").set_value("0");
  tableWidth.append_attribute("w:type").set_value("auto");
  addBorders(properties);
  pugi::xml_node grid = tableNode.append_child("w:tblGrid");
  for (int width : widths)
    setAttribute(grid.append_child("w:gridCol"), "w:w", QString::number(width));

  pugi::xml_node titleRow = tableNode.append_child("w:tr");
  // w:tblHeader repeats the title row at the top of each page the table spans.
  titleRow.append_child("w:trPr").append_child("w:tblHeader");
  for (int column = 0; column < columns.size(); ++column)
    addCell(titleRow, widths[column], columns[column].title, true);
  for (int row = 0; row < table.rowCount(); ++row) {
    pugi::xml_node rowNode = tableNode.append_child("w:tr");
    for (int column = 0; column < columns.size(); ++column)
      addCell(rowNode, widths[column], documentText(table, columns[column], row, column), false);
  }
  // Word wants a paragraph after a table at the end of the body.
  body.append_child("w:p");

  // Gathers pugixml's output in memory; format_raw writes no indentation or line breaks between
  // elements.
  struct Collector : pugi::xml_writer {
    QByteArray bytes;
    void write(const void* data, size_t size) override {
      bytes.append(static_cast<const char*>(data), qsizetype(size));
    }
  } collector;
  document.save(collector, "", pugi::format_raw, pugi::encoding_utf8);
  return collector.bytes;
}

}  // namespace

void writeDocxTable(const ExportTable& table, const QString& path) {
  // The content types give document.xml its type, and the package relationships point at it as the
  // main document.
  writeZipPackage(path, {{QStringLiteral("[Content_Types].xml"), kContentTypes},
                         {QStringLiteral("_rels/.rels"), kPackageRelationships},
                         {QStringLiteral("word/document.xml"), documentXml(table)}});
}

}  // namespace qor::office
