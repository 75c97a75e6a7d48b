#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "platform/report/Barcode.h"

namespace qor::report {

// A label report file ("bgsb.frm" of qorlabel): INI text, read through our INI class, so
// section and key names compare without case and the file may be UTF-8 or GB18030.
// Lengths are millimetres, font sizes points; a line starting with ";" is a comment
// (the notes on the right below explain the keys and are not part of the file).
//
//   [Page]                 the sheet and the grid of labels on it
//   Width=210              sheet size
//   Height=297
//   MarginLeft=7           position of the first label's top-left corner
//   MarginTop=13.3
//   Columns=3              labels across and down; a sheet holds Columns × Rows labels,
//   Rows=8                 filled row by row in the order of the records
//   LabelWidth=64
//   LabelHeight=33.8
//   GapX=2.5               space between neighbouring labels
//   GapY=0
//   Font=                  font family of every text (optional; the system's by default)
//   Border=0               1 frames each label with a thin line (for alignment runs)
//
//   [Barcode]              optional: one barcode per label
//   Field=bh               the field it encodes
//   Symbology=Code128      Code128 (default), Code39, Code93, EAN13, QRCode, DataMatrix, PDF417
//   Left=3                 the bars' box within the label
//   Top=2
//   Width=58
//   Height=11
//   ShowText=1             prints the field's text centred under the bars
//   FontSize=8
//
//   [Text1], [Text2], ...  any number of text lines, in file order ([Text...] sections)
//   Field=mc               the field printed
//   Prefix=名称：          literal text before the value (optional)
//   Left=3                 top-left corner of the line within the label
//   Top=16
//   Width=58               optional; up to the label's right edge by default
//   FontSize=9
//   Bold=0
//
// Field names are compared without case; a field the records lack prints empty. Lengths
// run from 0 to 2000 mm (sizes from 0.1 mm, also those worked out when a key is left out),
// font sizes from 1 to 200 pt, Columns and Rows are whole numbers from 1 to 100.
struct LabelText {
  QString field;
  QString prefix;
  double left = 0, top = 0, width = 0, fontSize = 9;
  bool bold = false;
};

struct LabelBarcode {
  QString field;
  Symbology symbology = Symbology::Code128;
  double left = 0, top = 0, width = 0, height = 0;
  bool showText = true;
  double fontSize = 8;
};

struct LabelReport {
  double pageWidth = 210, pageHeight = 297;
  double marginLeft = 0, marginTop = 0;
  int columns = 1, rows = 1;
  double labelWidth = 0, labelHeight = 0;
  double gapX = 0, gapY = 0;
  QString fontFamily;
  bool border = false;
  std::optional<LabelBarcode> barcode;
  QList<LabelText> texts;

  int labelsPerPage() const { return columns * rows; }

  // Reads and checks a report file; no value and a message in `error` when the file is
  // missing, unreadable or malformed ("path: [Section] Key=value 无效，应为..." naming the
  // first faulty key and what it should be).
  static std::optional<LabelReport> load(const QString& path, QString* error);
};

}  // namespace qor::report
