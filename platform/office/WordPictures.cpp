/*
 * Adds pictures to a Word package as inline drawings. putPicture decodes the bytes with Qt, stores
 * a media part in media_, adds an image relationship and, for a new extension, a Default content
 * type. It then writes the drawing into a run from newRunAtBookmark. nextDrawingId_ is shared by
 * new pictures and renumberDrawings, so ids continue above the template's. The caller saves
 * mediaParts along with the edited relationships and content types.
 */
#include "platform/office/WordPictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <optional>

#include "platform/office/WordBookmarks.h"

namespace qor::office {

namespace {

// 914400 EMU per inch divided by 96 pixels gives 9525.
constexpr qint64 kEmuPerPixel = 9525;        // at 96 pixels per inch
constexpr qint64 kMaxWidthEmu = 6 * 914400;  // six inches, the text width of an A4 page

const char* const kImageRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";

struct StoredPicture {
  QByteArray bytes;
  QString extension;
  QString contentType;
  QSize pixels;
};

// PNG, JPEG and BMP keep their bytes and use Qt's format name as extension and in image/png,
// image/jpeg or image/bmp. Any other readable format is re-encoded as PNG.
std::optional<StoredPicture> storedPicture(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader reader(&buffer);
  const QByteArray format = reader.format();
  QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  if (format == "png" || format == "jpeg" || format == "bmp")
    return StoredPicture{bytes, QString::fromLatin1(format),
                         QStringLiteral("image/") + QString::fromLatin1(format), image.size()};
  QByteArray png;
  QBuffer out(&png);
  out.open(QIODevice::WriteOnly);
  image.save(&out, "PNG");
  return StoredPicture{png, QStringLiteral("png"), QStringLiteral("image/png"), image.size()};
}

void setAttributes(pugi::xml_node node,
                   std::initializer_list<std::pair<const char*, QString>> attributes) {
  for (const auto& [name, value] : attributes)
    node.append_attribute(name) = value.toUtf8().constData();
}

}  // namespace

WordPictures::WordPictures(pugi::xml_node relationships, pugi::xml_node contentTypes,
                           pugi::xml_node document)
    : relationships_(relationships), contentTypes_(contentTypes) {
  // Starts above the largest docPr id in the template, so ids 1 and 4 give 5. local-name() matches
  // docPr whatever its prefix.
  for (pugi::xpath_node n : document.select_nodes("//*[local-name()='docPr']"))
    nextDrawingId_ = std::max(nextDrawingId_, n.node().attribute("id").as_uint() + 1);
}

void WordPictures::renumberDrawings(pugi::xml_node body) {
  // Each docPr takes the next id in document order, continuing the shared counter.
  for (pugi::xpath_node n : body.select_nodes("//*[local-name()='docPr']"))
    n.node().attribute("id") = nextDrawingId_++;
}

QString WordPictures::addRelationship(const QString& target) {
  QString id;
  // Tries rIdQorPicture1, rIdQorPicture2 and so on until one is free, so repeated calls never
  // clash with existing Ids.
  for (unsigned n = 1; id.isEmpty(); ++n) {
    const QString candidate = QStringLiteral("rIdQorPicture%1").arg(n);
    if (!relationships_.find_child_by_attribute("Id", candidate.toUtf8().constData()))
      id = candidate;
  }
  pugi::xml_node relationship = relationships_.append_child("Relationship");
  setAttributes(
      relationship,
      {{"Id", id}, {"Type", QString::fromLatin1(kImageRelationship)}, {"Target", target}});
  return id;
}

void WordPictures::addContentType(const QString& extension, const QString& type) {
  // Extensions compare without case, so an existing "PNG" entry covers "png".
  for (pugi::xml_node d : contentTypes_.children("Default"))
    if (QString::fromUtf8(d.attribute("Extension").value())
            .compare(extension, Qt::CaseInsensitive) == 0)
      return;
  pugi::xml_node entry = contentTypes_.prepend_child("Default");
  setAttributes(entry, {{"Extension", extension}, {"ContentType", type}});
}

bool WordPictures::putPicture(pugi::xml_node body, const QString& bookmark,
                              const QByteArray& bytes) {
  const std::optional<StoredPicture> picture = storedPicture(bytes);
  if (!picture) return false;
  pugi::xml_node run = newRunAtBookmark(body, bookmark);
  // Both checks run before anything is recorded, so a failure leaves the body, parts,
  // relationships and counter unchanged.
  if (!run) return false;
  // The id is both the docPr id and part of the file name, so media names do not repeat within one
  // fill.
  const unsigned id = nextDrawingId_++;
  const QString fileName = QStringLiteral("qor-picture%1.%2").arg(id).arg(picture->extension);
  media_[QStringLiteral("word/media/") + fileName] = picture->bytes;
  addContentType(picture->extension, picture->contentType);
  const QString relationship = addRelationship(QStringLiteral("media/") + fileName);

  // Example: 800 x 600 pixels give 7620000 x 5715000 EMU. That is wider than 5486400, so the
  // height becomes 5715000 * 5486400 / 7620000 = 4114800 and the width 5486400.
  qint64 width = picture->pixels.width() * kEmuPerPixel;
  qint64 height = picture->pixels.height() * kEmuPerPixel;
  if (width > kMaxWidthEmu) {
    height = height * kMaxWidthEmu / width;
    width = kMaxWidthEmu;
  }
  const QString cx = QString::number(width), cy = QString::number(height);

  // Each namespace is declared on the element that uses it, so the drawing does not depend on the
  // prefixes the template's root declares.
  pugi::xml_node drawing = run.append_child("w:drawing");
  pugi::xml_node inlined = drawing.append_child("wp:inline");
  setAttributes(
      inlined,
      {{"xmlns:wp",
        QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing")},
       {"distT", QStringLiteral("0")},
       {"distB", QStringLiteral("0")},
       {"distL", QStringLiteral("0")},
       {"distR", QStringLiteral("0")}});
  setAttributes(inlined.append_child("wp:extent"), {{"cx", cx}, {"cy", cy}});
  // docPr carries the unique id, while cNvPr below stays 0.
  setAttributes(inlined.append_child("wp:docPr"),
                {{"id", QString::number(id)}, {"name", fileName}});
  pugi::xml_node graphic = inlined.append_child("a:graphic");
  setAttributes(
      graphic,
      {{"xmlns:a", QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main")}});
  pugi::xml_node data = graphic.append_child("a:graphicData");
  setAttributes(
      data, {{"uri", QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture")}});
  pugi::xml_node pic = data.append_child("pic:pic");
  setAttributes(
      pic,
      {{"xmlns:pic", QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture")}});
  pugi::xml_node names = pic.append_child("pic:nvPicPr");
  setAttributes(names.append_child("pic:cNvPr"), {{"id", QStringLiteral("0")}, {"name", fileName}});
  names.append_child("pic:cNvPicPr");
  pugi::xml_node fill = pic.append_child("pic:blipFill");
  setAttributes(
      fill.append_child("a:blip"),
      {{"xmlns:r",
        QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships")},
       {"r:embed", relationship}});
  fill.append_child("a:stretch").append_child("a:fillRect");
  pugi::xml_node shape = pic.append_child("pic:spPr");
  pugi::xml_node transform = shape.append_child("a:xfrm");
  setAttributes(transform.append_child("a:off"),
                {{"x", QStringLiteral("0")}, {"y", QStringLiteral("0")}});
  // The shape extent repeats the inline extent, so the picture stretches to the scaled size.
  setAttributes(transform.append_child("a:ext"), {{"cx", cx}, {"cy", cy}});
  pugi::xml_node geometry = shape.append_child("a:prstGeom");
  setAttributes(geometry, {{"prst", QStringLiteral("rect")}});
  geometry.append_child("a:avLst");
  return true;
}

}  // namespace qor::office
