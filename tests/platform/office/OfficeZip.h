/*
 * Builds zip packages from named parts and reads single parts back, so tests can craft Office Open
 * XML templates and inspect what the code under test wrote. A template is written whole with
 * writeZip, and an output is checked by loading one part into pugixml. The helpers use gtest
 * ASSERT macros, which end only the helper, not the calling test.
 */
#pragma once

#include <gtest/gtest.h>
#include <zip.h>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <map>
#include <pugixml.hpp>

namespace qor::test {

// Office files made and read back part by part in the tests, through libzip directly.

inline void writeZip(const QString& path, const std::map<QString, QByteArray>& parts) {
  int error = 0;
  // ZIP_TRUNCATE discards any archive already at path, so the file holds exactly the parts given.
  zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(zip, nullptr) << "cannot create " << path.toStdString();
  for (const auto& [name, bytes] : parts) {
    // With freep 0, libzip neither copies nor frees the bytes and reads them only when zip_close
    // writes the archive. This works because the map outlives the call.
    zip_source_t* source = zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
    ASSERT_GE(zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8), 0);
  }
  // zip_close is where the archive is actually written; a non-zero result means no usable file.
  ASSERT_EQ(zip_close(zip), 0);
}

// The part's bytes; empty when the file or part is missing.
inline QByteArray zipPart(const QString& path, const QString& name) {
  int error = 0;
  zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
  if (!zip) return {};
  QByteArray bytes;
  zip_stat_t stat;
  // The part is looked up by its UTF-8 name, and zip_stat's size sets the buffer's length before
  // reading.
  if (zip_stat(zip, name.toUtf8().constData(), 0, &stat) == 0) {
    zip_file_t* file = zip_fopen(zip, name.toUtf8().constData(), 0);
    bytes.resize(qsizetype(stat.size));
    zip_fread(file, bytes.data(), stat.size);
    zip_fclose(file);
  }
  // zip_discard closes the read-only archive without writing anything back.
  zip_discard(zip);
  return bytes;
}

// A Word template (.dotx) of one document part and no relationships of its own.
inline void writeWordTemplate(const QString& path, const QByteArray& document) {
  // The override declares document.xml a template main part, which makes the package a .dotx
  // rather than a .docx. The document's relationships part is present but empty.
  writeZip(path, {{QStringLiteral("[Content_Types].xml"),
                   R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml"/>
</Types>)"},
                  {QStringLiteral("_rels/.rels"),
                   R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>
</Relationships>)"},
                  {QStringLiteral("word/document.xml"), document},
                  {QStringLiteral("word/_rels/document.xml.rels"),
                   R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"/>)"}});
}

// A document of one paragraph per bookmark: "编号:" then the bookmark, and so on.
inline QByteArray documentWithBookmarks(const QStringList& bookmarks) {
  // Bookmark i gets w:id i on both its start and end, with nothing between them. For example,
  // {"编号"} gives one paragraph whose text is 编号: followed by bookmark 编号 of id 0.
  QByteArray body;
  for (int i = 0; i < bookmarks.size(); ++i)
    body += QString(
                "<w:p><w:r><w:t>%1:</w:t></w:r><w:bookmarkStart w:id=\"%2\" w:name=\"%1\"/>"
                "<w:bookmarkEnd w:id=\"%2\"/></w:p>")
                .arg(bookmarks[i])
                .arg(i)
                .toUtf8();
  // The sectPr with the page size closes w:body, the last place WordprocessingML allows it.
  return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)" +
         body + R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr></w:body></w:document>)";
}

// An empty part, as zipPart gives for a missing one, does not parse, so the test fails with the
// part and file named.
inline void loadPart(pugi::xml_document& document, const QString& path, const QString& name) {
  const QByteArray bytes = zipPart(path, name);
  ASSERT_TRUE(document.load_buffer(bytes.constData(), size_t(bytes.size())))
      << name.toStdString() << " of " << path.toStdString() << " is no XML";
}

// The start of an Office 97-2003 file (.doc, .xls): an OLE2 compound file header.
inline void writeLegacyOfficeFile(const QString& path) {
  // 8 signature bytes then 504 zeros make a 512-byte file; nothing past the header is written.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'));
}

}  // namespace qor::test
