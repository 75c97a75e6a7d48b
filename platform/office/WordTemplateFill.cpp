/*
 * Fills a Word template once per record and joins the results into one body. The template body
 * stays unchanged: each record fills a fresh copy, whose content goes before the output's closing
 * section, with a section or page break between records. One WordPictures shares the relationships
 * and content types across all records. All changed parts go to saveCopy together at the end.
 */
#include "platform/office/WordTemplateFill.h"

#include <QFileInfo>
#include <cstring>
#include <map>

#include "platform/office/TemplateError.h"
#include "platform/office/TemplatePackage.h"
#include "platform/office/TemplateSpecs.h"
#include "platform/office/WordBookmarks.h"
#include "platform/office/WordPictures.h"

namespace qor::office {

namespace {

const QString kDocumentPart = QStringLiteral("word/document.xml");
const QString kRelationshipsPart = QStringLiteral("word/_rels/document.xml.rels");
const QString kContentTypesPart = QStringLiteral("[Content_Types].xml");

void checkTemplateFile(const QString& path) {
  if (!QFileInfo(path).isFile()) throw TemplateError(QStringLiteral("Word模板文件没找到: ") + path);
  if (isLegacyOfficeFile(path))
    throw TemplateError(
        QStringLiteral("Word 97-2003 格式的模板(*.doc)不能直接填写，请在Word或LibreOffice中"
                       "把它另存为Word文档(*.docx)后重新选择模板: ") +
        path);
}

// A template (.dotx) becomes a document: only the main part's content type differs.
void markAsDocument(pugi::xml_node contentTypes) {
  for (pugi::xml_node entry : contentTypes.children("Override")) {
    QString type = QString::fromUtf8(entry.attribute("ContentType").value());
    // A substring match, so ...template.main+xml becomes ...document.main+xml and other overrides
    // stay as they are.
    if (type.contains(QLatin1String("wordprocessingml.template.main+xml"))) {
      type.replace(QLatin1String("template.main"), QLatin1String("document.main"));
      entry.attribute("ContentType").set_value(type.toUtf8().constData());
    }
  }
}

void fillRecord(pugi::xml_node body, const WordRecord& record, WordFillMode mode,
                WordPictures& pictures) {
  for (const BookmarkValue& value : record) {
    const std::optional<BookmarkSpec> spec = parseBookmarkSpec(value.bookmark);
    // Unusable bookmark texts are skipped, and so are pictures with empty bytes.
    if (!spec) continue;
    if (value.kind == BookmarkValue::Kind::Picture) {
      if (!value.picture.isEmpty()) pictures.putPicture(body, spec->name, value.picture);
      continue;
    }
    const std::optional<QString> text = bookmarkText(*spec, value.text);
    if (!text) continue;
    // In this mode only plain texts go to form fields; memo texts take the bookmark branch. A form
    // field that is not found is not tried again at the bookmark.
    if (mode == WordFillMode::FormFields && value.kind == BookmarkValue::Kind::Text) {
      setFormFieldResult(body, spec->name, *text);
    } else if (pugi::xml_node run = newRunAtBookmark(body, spec->name)) {
      appendText(run, *text);
    }
  }
}

// The body's closing section properties (page setup, headers, footers), if any.
pugi::xml_node closingSection(pugi::xml_node body) {
  // An empty body gives a null last child, whose empty name makes this null.
  const pugi::xml_node last = body.last_child();
  return std::strcmp(last.name(), "w:sectPr") == 0 ? last : pugi::xml_node();
}

void startOnNewPage(pugi::xml_node section) {
  // Only an existing w:type is changed. A section without one is left as it is.
  if (pugi::xml_node type = section.child("w:type")) type.attribute("w:val").set_value("nextPage");
}

// Ends one record's pages: a section break with the template's page setup in the last
// paragraph, or a page break when the template has none.
void appendRecordBreak(pugi::xml_node body, pugi::xml_node section) {
  if (!section) {
    body.append_child("w:p").append_child("w:r").append_child("w:br").append_attribute("w:type") =
        "page";
    return;
  }
  pugi::xml_node last = section.previous_sibling();
  // The last paragraph takes the break unless it already ends a section of its own. Otherwise a
  // new paragraph is inserted before the closing section.
  const bool ownsBreak =
      std::strcmp(last.name(), "w:p") == 0 && !last.child("w:pPr").child("w:sectPr");
  pugi::xml_node paragraph = ownsBreak ? last : body.insert_child_before("w:p", section);
  pugi::xml_node properties =
      paragraph.child("w:pPr") ? paragraph.child("w:pPr") : paragraph.prepend_child("w:pPr");
  // The copied section ends this record's pages in this paragraph and starts the next record on a
  // new page.
  startOnNewPage(properties.append_copy(section));
}

}  // namespace

void fillWordTemplate(const QString& templatePath, const std::vector<WordRecord>& records,
                      WordFillMode mode, const QString& outputPath) {
  checkTemplateFile(templatePath);
  const TemplatePackage package(
      templatePath,
      QStringLiteral("无法读取Word模板，它已损坏或不是Word文档(*.docx): ") + templatePath);
  const pugi::xml_document templateDocument = package.xml(kDocumentPart);
  const pugi::xml_node templateBody = templateDocument.document_element().child("w:body");
  if (!templateBody)
    throw TemplateError(QStringLiteral("无法读取Word模板，它已损坏或不是Word文档(*.docx): ") +
                        templatePath);

  pugi::xml_document relationships;
  if (package.has(kRelationshipsPart))
    relationships.reset(package.xml(kRelationshipsPart));
  else
    relationships.append_child("Relationships").append_attribute("xmlns") =
        "http://schemas.openxmlformats.org/package/2006/relationships";
  pugi::xml_document contentTypes = package.xml(kContentTypesPart);
  markAsDocument(contentTypes.document_element());
  WordPictures pictures(relationships.document_element(), contentTypes.document_element(),
                        templateBody);

  pugi::xml_document output;
  output.reset(templateDocument);
  pugi::xml_node body = output.document_element().child("w:body");
  // Everything before the closing section is removed, which leaves only that section, or an empty
  // body when there is none.
  pugi::xml_node section = closingSection(body);
  while (body.first_child() != section) body.remove_child(body.first_child());
  // With more than one record, the closing section, which governs the last record, also starts on
  // a new page.
  if (section && records.size() > 1) startOnNewPage(section);

  for (size_t index = 0; index < records.size(); ++index) {
    pugi::xml_document copy;
    copy.reset(templateDocument);
    pugi::xml_node recordBody = copy.document_element().child("w:body");
    // Filling comes before removeBookmarks, so later records still find their bookmarks by name in
    // their own copy.
    fillRecord(recordBody, records[index], mode, pictures);
    if (index > 0) {
      // Bookmark names and drawing ids are unique in a document: the first record keeps
      // the template's.
      removeBookmarks(recordBody);
      pictures.renumberDrawings(recordBody);
      appendRecordBreak(body, section);
    }
    const pugi::xml_node recordSection = closingSection(recordBody);
    // The copy's own closing section is left out, so the output keeps only one, at its end.
    for (pugi::xml_node node = recordBody.first_child(); node && node != recordSection;
         node = node.next_sibling())
      section ? body.insert_copy_before(node, section) : body.append_copy(node);
  }

  std::map<QString, QByteArray> parts = pictures.mediaParts();
  // The media parts go in first, and the three XML parts replace any entry with the same name.
  parts[kDocumentPart] = xmlBytes(output);
  parts[kRelationshipsPart] = xmlBytes(relationships);
  parts[kContentTypesPart] = xmlBytes(contentTypes);
  package.saveCopy(outputPath, parts);
}

}  // namespace qor::office
