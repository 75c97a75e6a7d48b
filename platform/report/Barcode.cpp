/*
 * Keeps one table that maps symbology names to zint codes, and turns text into vector bars with
 * zint. encodeBarcode encodes the UTF-8 text into zint's vector output and copies each rectangle
 * into a BarcodeShape; the symbol is deleted on return. barcodeDrawRect then gives a linear code
 * the whole target and fits a two-dimensional one with its aspect kept.
 */
#include "platform/report/Barcode.h"

#include <zint.h>

#include <memory>

namespace qor::report {

namespace {

struct SymbologyName {
  const char* name;
  Symbology symbology;
  int zintCode;
};

// The order here is the order symbologyNames() returns, and each lookup takes the first match.
constexpr SymbologyName kSymbologies[] = {
    {"Code128", Symbology::Code128, BARCODE_CODE128},
    {"Code39", Symbology::Code39, BARCODE_CODE39},
    {"Code93", Symbology::Code93, BARCODE_CODE93},
    {"EAN13", Symbology::Ean13, BARCODE_EANX},
    {"QRCode", Symbology::QrCode, BARCODE_QRCODE},
    {"DataMatrix", Symbology::DataMatrix, BARCODE_DATAMATRIX},
    {"PDF417", Symbology::Pdf417, BARCODE_PDF417},
};

int zintCode(Symbology symbology) {
  for (const SymbologyName& entry : kSymbologies)
    if (entry.symbology == symbology) return entry.zintCode;
  // Every enum value is listed above, so this is only reached for a value outside the enum.
  return BARCODE_CODE128;
}

struct SymbolDeleter {
  void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

}  // namespace

std::optional<Symbology> symbologyFromName(const QString& name) {
  // Trimmed and caseless: " qrcode " matches "QRCode".
  for (const SymbologyName& entry : kSymbologies)
    if (name.trimmed().compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
      return entry.symbology;
  return std::nullopt;
}

QStringList symbologyNames() {
  QStringList names;
  for (const SymbologyName& entry : kSymbologies) names << QString::fromLatin1(entry.name);
  return names;
}

std::optional<BarcodeShape> encodeBarcode(Symbology symbology, const QString& text,
                                          QString* error) {
  std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
  symbol->symbology = zintCode(symbology);
  symbol->input_mode = UNICODE_MODE;
  symbol->show_hrt = 0;  // the report draws the readable text in its own font
  const QByteArray utf8 = text.toUtf8();
  const int result = ZBarcode_Encode_and_Buffer_Vector(
      symbol.get(), reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()), 0);
  // Results below ZINT_ERROR are warnings, and the barcode is still used.
  if (result >= ZINT_ERROR || !symbol->vector) {
    if (error) *error = QString::fromUtf8(symbol->errtxt);
    return std::nullopt;
  }
  BarcodeShape shape;
  shape.extent = QSizeF(symbol->vector->width, symbol->vector->height);
  // A linear symbol has one row; stacked and matrix symbols have more.
  shape.twoDimensional = symbol->rows > 1;
  for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
    shape.bars.append(QRectF(r->x, r->y, r->width, r->height));
  return shape;
}

QRectF barcodeDrawRect(const BarcodeShape& shape, const QRectF& target) {
  // An empty extent cannot be scaled, so the target is used as it is.
  if (!shape.twoDimensional || shape.extent.isEmpty()) return target;
  // Example: a 21×21 extent in a 100×40 target becomes 40×40, centred 30 units from the left.
  const QSizeF fitted = shape.extent.scaled(target.size(), Qt::KeepAspectRatio);
  QRectF rect(QPointF(), fitted);
  rect.moveCenter(target.center());
  return rect;
}

}  // namespace qor::report
