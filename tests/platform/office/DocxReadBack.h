#pragma once

#include <gtest/gtest.h>
#include <zip.h>
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <pugixml.hpp>
#include <string>

namespace qor::test {

// One part of a zip package, read with libzip.
inline QByteArray zipPart(const QString& path, const char* name) {
  int error = 0;
  zip_t* zip = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &error);
  if (!zip) return {};
  QByteArray bytes;
  zip_stat_t stat;
  if (zip_stat(zip, name, 0, &stat) == 0) {
    if (zip_file_t* file = zip_fopen(zip, name, 0)) {
      bytes.resize(qsizetype(stat.size));
      zip_fread(file, bytes.data(), stat.size);
      zip_fclose(file);
    }
  }
  zip_discard(zip);
  return bytes;
}

// The rows of the first table of a .docx, each a list of its cells' texts ("\n" for a
// break).
inline QList<QStringList> docxTableRows(const QString& path) {
  const QByteArray xml = zipPart(path, "word/document.xml");
  pugi::xml_document document;
  EXPECT_TRUE(document.load_buffer(xml.constData(), size_t(xml.size())))
      << "document.xml is no XML";
  QList<QStringList> rows;
  for (pugi::xml_node row :
       document.child("w:document").child("w:body").child("w:tbl").children("w:tr")) {
    QStringList cells;
    for (pugi::xml_node cell : row.children("w:tc")) {
      QString text;
      for (pugi::xml_node run : cell.child("w:p").children("w:r"))
        for (pugi::xml_node part : run.children())
          text += part.name() == std::string("w:br") ? QStringLiteral("\n")
                                                     : QString::fromUtf8(part.text().get());
      cells << text;
    }
    rows << cells;
  }
  return rows;
}

}  // namespace qor::test
