#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <pugixml.hpp>

namespace qor::office {

// Pictures put into a Word document as inline images: each one a media part
// (word/media/…), a relationship of the document part and, for its kind of file, a
// content type. PNG, JPEG and BMP bytes are stored as they are; any other picture Qt can
// read is stored as PNG.
class WordPictures {
 public:
  // relationships: word/_rels/document.xml.rels; contentTypes: [Content_Types].xml;
  // document: the template's body, whose drawing ids new pictures must not repeat.
  WordPictures(pugi::xml_node relationships, pugi::xml_node contentTypes, pugi::xml_node document);

  // Puts the picture at the bookmark of body (in place of the bookmark's contents) as an
  // inline drawing no wider than a page's text. False, with the body unchanged, when the
  // bytes are no picture or there is no such bookmark.
  bool putPicture(pugi::xml_node body, const QString& bookmark, const QByteArray& bytes);

  // Gives the drawings of a further copy of the template's body ids of their own, as the
  // ids of drawings must be unique in a document.
  void renumberDrawings(pugi::xml_node body);

  // The media parts added, by their names in the package.
  const std::map<QString, QByteArray>& mediaParts() const { return media_; }

 private:
  QString addRelationship(const QString& target);
  void addContentType(const QString& extension, const QString& type);

  pugi::xml_node relationships_;
  pugi::xml_node contentTypes_;
  std::map<QString, QByteArray> media_;
  unsigned nextDrawingId_ = 1;
};

}  // namespace qor::office
