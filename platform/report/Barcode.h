#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

namespace qor::report {

// The barcode symbologies a label report may name (compared without case).
enum class Symbology { Code128, Code39, Code93, Ean13, QrCode, DataMatrix, Pdf417 };
std::optional<Symbology> symbologyFromName(const QString& name);
// The names symbologyFromName() knows, in the order the report's notes list them.
QStringList symbologyNames();

// A barcode as dark rectangles in the symbol's own units, ready to be scaled onto any
// device as vector shapes (no bitmap, so it prints sharp at any resolution).
struct BarcodeShape {
  QList<QRectF> bars;
  QSizeF extent;
  bool twoDimensional = false;  // keeps its aspect ratio when drawn
};

// Encodes `text` with zint; no value and the encoder's message in `error` when the text
// cannot be encoded in that symbology (letters in EAN-13, Chinese in Code 128, ...).
std::optional<BarcodeShape> encodeBarcode(Symbology symbology, const QString& text, QString* error);

// The rectangle of `target` the shape is drawn into: all of it for linear codes, the
// largest centred square-cell fit for two-dimensional ones.
QRectF barcodeDrawRect(const BarcodeShape& shape, const QRectF& target);

}  // namespace qor::report
