#include "platform/report/LabelReport.h"

#include <QFile>

#include "platform/settings/IniFile.h"

namespace qor::report {

namespace {

// What a number of the report may be, so that a slip of the pen (a count of 65536, a
// width of 0, "nan") is named before any label is laid out. Lengths are in millimetres
// and bounded by the longest sheet a printer takes; font sizes are points.
struct Range {
  double minimum;
  double maximum;
  const char* what;
};
constexpr double kLongestSheet = 2000;
constexpr Range kOffset{0, kLongestSheet, "毫米数"};    // margins, gaps, positions in a label
constexpr Range kLength{0.1, kLongestSheet, "毫米数"};  // sizes of sheets, labels, barcodes, lines
constexpr Range kPoints{1, 200, "磅数"};
constexpr Range kCount{1, 100, "整数"};  // labels across or down a sheet

bool inRange(double value, const Range& range) {
  return value >= range.minimum && value <= range.maximum;  // false for NaN too
}

QString rangeText(const Range& range) {
  return QStringLiteral("应为%1到%2之间的%3")
      .arg(range.minimum)
      .arg(range.maximum)
      .arg(QString::fromUtf8(range.what));
}

// Reads numbers and flags of one section, remembering the first faulty value.
class SectionReader {
 public:
  SectionReader(const settings::IniFile& ini, QString section, QString* problem)
      : ini_(ini), section_(std::move(section)), problem_(problem) {}

  double number(const QString& key, double def, const Range& range) const {
    const QString text = this->text(key).trimmed();
    if (text.isEmpty()) return def;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (ok && inRange(value, range)) return value;
    complain(key, text, rangeText(range));
    return def;
  }
  // A number the file may leave out, worked out from other keys when it does.
  double number(const QString& key, double workedOut, const Range& range,
                const QString& workedOutFrom) const {
    if (!text(key).trimmed().isEmpty()) return number(key, workedOut, range);
    if (!inRange(workedOut, range))
      report(QStringLiteral("[%1] 未给出%2，由%3算出%4，%5")
                 .arg(section_, key, workedOutFrom)
                 .arg(workedOut)
                 .arg(rangeText(range)));
    return workedOut;
  }
  int count(const QString& key, int def) const {
    const QString text = this->text(key).trimmed();
    if (text.isEmpty()) return def;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (ok && inRange(value, kCount)) return value;
    complain(key, text, rangeText(kCount));
    return def;
  }
  bool flag(const QString& key, bool def) const { return ini_.readBool(section_, key, def); }
  QString text(const QString& key) const { return ini_.readString(section_, key); }
  void complain(const QString& key, const QString& value, const QString& expected) const {
    report(QStringLiteral("[%1] %2=%3 无效，%4").arg(section_, key, value, expected));
  }

 private:
  void report(const QString& message) const {
    if (problem_->isEmpty()) *problem_ = message;
  }

  const settings::IniFile& ini_;
  QString section_;
  QString* problem_;
};

}  // namespace

std::optional<LabelReport> LabelReport::load(const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("%1: %2").arg(path, file.errorString());
    return std::nullopt;
  }
  file.close();
  const settings::IniFile ini(path);
  QString problem;
  if (!ini.hasSection(QStringLiteral("Page"))) problem = QStringLiteral("缺少[Page]节");

  LabelReport report;
  const QString labelWidthAndLeft = QStringLiteral("标签宽度和Left");
  const SectionReader page(ini, QStringLiteral("Page"), &problem);
  report.pageWidth = page.number(QStringLiteral("Width"), 210, kLength);
  report.pageHeight = page.number(QStringLiteral("Height"), 297, kLength);
  report.marginLeft = page.number(QStringLiteral("MarginLeft"), 0, kOffset);
  report.marginTop = page.number(QStringLiteral("MarginTop"), 0, kOffset);
  report.columns = page.count(QStringLiteral("Columns"), 1);
  report.rows = page.count(QStringLiteral("Rows"), 1);
  report.gapX = page.number(QStringLiteral("GapX"), 0, kOffset);
  report.gapY = page.number(QStringLiteral("GapY"), 0, kOffset);
  report.labelWidth =
      page.number(QStringLiteral("LabelWidth"),
                  (report.pageWidth - 2 * report.marginLeft - (report.columns - 1) * report.gapX) /
                      report.columns,
                  kLength, QStringLiteral("Width、MarginLeft、Columns和GapX"));
  report.labelHeight = page.number(
      QStringLiteral("LabelHeight"),
      (report.pageHeight - 2 * report.marginTop - (report.rows - 1) * report.gapY) / report.rows,
      kLength, QStringLiteral("Height、MarginTop、Rows和GapY"));
  report.fontFamily = page.text(QStringLiteral("Font")).trimmed();
  report.border = page.flag(QStringLiteral("Border"), false);

  if (ini.hasSection(QStringLiteral("Barcode"))) {
    const SectionReader section(ini, QStringLiteral("Barcode"), &problem);
    LabelBarcode barcode;
    barcode.field = section.text(QStringLiteral("Field")).trimmed();
    if (barcode.field.isEmpty())
      section.complain(QStringLiteral("Field"), {}, QStringLiteral("应为条码所印的字段名"));
    const QString symbology = section.text(QStringLiteral("Symbology"));
    if (!symbology.trimmed().isEmpty()) {
      const auto known = symbologyFromName(symbology);
      if (!known)
        section.complain(QStringLiteral("Symbology"), symbology,
                         QStringLiteral("应为%1之一").arg(symbologyNames().join(u'、')));
      barcode.symbology = known.value_or(Symbology::Code128);
    }
    barcode.left = section.number(QStringLiteral("Left"), 0, kOffset);
    barcode.top = section.number(QStringLiteral("Top"), 0, kOffset);
    barcode.width = section.number(QStringLiteral("Width"), report.labelWidth - barcode.left,
                                   kLength, labelWidthAndLeft);
    barcode.height = section.number(QStringLiteral("Height"), report.labelHeight / 3, kLength,
                                    QStringLiteral("标签高度"));
    barcode.showText = section.flag(QStringLiteral("ShowText"), true);
    barcode.fontSize = section.number(QStringLiteral("FontSize"), 8, kPoints);
    report.barcode = barcode;
  }

  for (const QString& name : ini.sections()) {
    if (!name.startsWith(QLatin1String("Text"), Qt::CaseInsensitive)) continue;
    const SectionReader section(ini, name, &problem);
    LabelText text;
    text.field = section.text(QStringLiteral("Field")).trimmed();
    text.prefix = section.text(QStringLiteral("Prefix"));
    text.left = section.number(QStringLiteral("Left"), 0, kOffset);
    text.top = section.number(QStringLiteral("Top"), 0, kOffset);
    text.width = section.number(QStringLiteral("Width"), report.labelWidth - text.left, kLength,
                                labelWidthAndLeft);
    text.fontSize = section.number(QStringLiteral("FontSize"), 9, kPoints);
    text.bold = section.flag(QStringLiteral("Bold"), false);
    report.texts.append(text);
  }

  if (!problem.isEmpty()) {
    if (error) *error = QStringLiteral("%1: %2").arg(path, problem);
    return std::nullopt;
  }
  return report;
}

}  // namespace qor::report
