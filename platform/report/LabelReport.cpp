#include "platform/report/LabelReport.h"

#include <QFile>

#include "platform/settings/IniFile.h"

namespace qor::report {

namespace {

// Reads numbers and flags of one section, remembering the first malformed value.
class SectionReader {
 public:
  SectionReader(const settings::IniFile& ini, QString section, QString* problem)
      : ini_(ini), section_(std::move(section)), problem_(problem) {}

  double number(const QString& key, double def, double minimum = 0) const {
    const QString text = ini_.readString(section_, key).trimmed();
    if (text.isEmpty()) return def;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || value < minimum) complain(key, text);
    return ok ? value : def;
  }
  int count(const QString& key, int def) const {
    const QString text = ini_.readString(section_, key).trimmed();
    if (text.isEmpty()) return def;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 1) complain(key, text);
    return ok && value >= 1 ? value : def;
  }
  bool flag(const QString& key, bool def) const { return ini_.readBool(section_, key, def); }
  QString text(const QString& key) const { return ini_.readString(section_, key); }
  void complain(const QString& key, const QString& value) const {
    if (problem_->isEmpty())
      *problem_ = QStringLiteral("[%1] %2=%3 无效").arg(section_, key, value);
  }

 private:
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
  const SectionReader page(ini, QStringLiteral("Page"), &problem);
  report.pageWidth = page.number(QStringLiteral("Width"), 210, 1);
  report.pageHeight = page.number(QStringLiteral("Height"), 297, 1);
  report.marginLeft = page.number(QStringLiteral("MarginLeft"), 0);
  report.marginTop = page.number(QStringLiteral("MarginTop"), 0);
  report.columns = page.count(QStringLiteral("Columns"), 1);
  report.rows = page.count(QStringLiteral("Rows"), 1);
  report.gapX = page.number(QStringLiteral("GapX"), 0);
  report.gapY = page.number(QStringLiteral("GapY"), 0);
  report.labelWidth = page.number(QStringLiteral("LabelWidth"),
                                  (report.pageWidth - 2 * report.marginLeft -
                                   (report.columns - 1) * report.gapX) / report.columns, 1);
  report.labelHeight = page.number(QStringLiteral("LabelHeight"),
                                   (report.pageHeight - 2 * report.marginTop -
                                    (report.rows - 1) * report.gapY) / report.rows, 1);
  report.fontFamily = page.text(QStringLiteral("Font")).trimmed();
  report.border = page.flag(QStringLiteral("Border"), false);

  if (ini.hasSection(QStringLiteral("Barcode"))) {
    const SectionReader section(ini, QStringLiteral("Barcode"), &problem);
    LabelBarcode barcode;
    barcode.field = section.text(QStringLiteral("Field")).trimmed();
    if (barcode.field.isEmpty()) section.complain(QStringLiteral("Field"), {});
    const QString symbology = section.text(QStringLiteral("Symbology"));
    if (!symbology.trimmed().isEmpty()) {
      const auto known = symbologyFromName(symbology);
      if (!known) section.complain(QStringLiteral("Symbology"), symbology);
      barcode.symbology = known.value_or(Symbology::Code128);
    }
    barcode.left = section.number(QStringLiteral("Left"), 0);
    barcode.top = section.number(QStringLiteral("Top"), 0);
    barcode.width = section.number(QStringLiteral("Width"), report.labelWidth - barcode.left, 1);
    barcode.height = section.number(QStringLiteral("Height"), report.labelHeight / 3, 1);
    barcode.showText = section.flag(QStringLiteral("ShowText"), true);
    barcode.fontSize = section.number(QStringLiteral("FontSize"), 8, 1);
    report.barcode = barcode;
  }

  for (const QString& name : ini.sections()) {
    if (!name.startsWith(QLatin1String("Text"), Qt::CaseInsensitive)) continue;
    const SectionReader section(ini, name, &problem);
    LabelText text;
    text.field = section.text(QStringLiteral("Field")).trimmed();
    text.prefix = section.text(QStringLiteral("Prefix"));
    text.left = section.number(QStringLiteral("Left"), 0);
    text.top = section.number(QStringLiteral("Top"), 0);
    text.width = section.number(QStringLiteral("Width"), report.labelWidth - text.left, 1);
    text.fontSize = section.number(QStringLiteral("FontSize"), 9, 1);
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
