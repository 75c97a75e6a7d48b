#include "platform/ui/ExportFormats.h"

#include <QStringList>

namespace qor::ui {

namespace {

struct FormatEntry {
  const char16_t* caption;
  const char16_t* extension;
};

// In the order of ExportFormat.
constexpr FormatEntry kFormats[] = {
    {u"纯文本", u"txt"},  {u"Web页", u"htm"},     {u"RTF格式", u"rtf"}, {u"Excel文档", u"xls"},
    {u"CSV格式", u"csv"}, {u"Word文档", u"docx"}, {u"XML文档", u"xml"}, {u"Excel工作簿", u"xlsx"},
};

const FormatEntry& entry(ExportFormat format) { return kFormats[int(format) - 1]; }

}  // namespace

QString exportFilter() {
  QStringList parts;
  for (const FormatEntry& format : kFormats) {
    const QString pattern = QStringLiteral("*.") + QString::fromUtf16(format.extension);
    parts << QString::fromUtf16(format.caption) + u'(' + pattern + u')' << pattern;
  }
  return parts.join(u'|');
}

ExportFormat exportFormatOfFilter(int filterIndex) {
  if (filterIndex < 1 || filterIndex > int(std::size(kFormats))) return ExportFormat::Text;
  return ExportFormat(filterIndex);
}

QString exportExtension(ExportFormat format) { return QString::fromUtf16(entry(format).extension); }

QString withExportExtension(const QString& fileName, ExportFormat format) {
  const QString extension = exportExtension(format);
  // The name's last characters against the extension: three of them for "txt", four
  // for "docx".
  if (fileName.right(extension.size()).compare(extension, Qt::CaseInsensitive) == 0)
    return fileName;
  return fileName + u'.' + extension;
}

}  // namespace qor::ui
