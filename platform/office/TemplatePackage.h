#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <pugixml.hpp>

struct zip;

namespace qor::office {

// An Office Open XML file (.docx, .xlsx: a zip of XML parts) being filled: its parts are
// read as XML, and the result is written as a copy of the whole package with only the
// changed parts replaced, so everything the filling does not touch stays byte for byte.
class TemplatePackage {
 public:
  // Throws TemplateError with unreadableMessage when the file is no zip package.
  TemplatePackage(const QString& path, const QString& unreadableMessage);
  ~TemplatePackage();
  TemplatePackage(const TemplatePackage&) = delete;
  TemplatePackage& operator=(const TemplatePackage&) = delete;

  bool has(const QString& part) const;
  // The part parsed; throws TemplateError (unreadableMessage) when missing or no XML.
  pugi::xml_document xml(const QString& part) const;

  // Writes the package to outputPath with the given parts replaced or added.
  void saveCopy(const QString& outputPath, const std::map<QString, QByteArray>& parts) const;

 private:
  QByteArray bytes(const QString& part) const;

  QString path_;
  QString unreadableMessage_;
  struct zip* zip_ = nullptr;
};

QByteArray xmlBytes(const pugi::xml_document& document);

// Whether the file is an Office 97-2003 document (an OLE2 compound file), which only
// Word or Excel themselves can fill.
bool isLegacyOfficeFile(const QString& path);

}  // namespace qor::office
