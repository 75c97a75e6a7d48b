#include "platform/ui/GridExport.h"

#include "platform/data/DataError.h"
#include "platform/data/DataText.h"
#include "platform/data/RowsetXml.h"
#include "platform/office/DocxTableWriter.h"
#include "platform/office/HtmlTableWriter.h"
#include "platform/office/RtfTableWriter.h"
#include "platform/office/TextTableWriter.h"
#include "platform/office/XlsTableWriter.h"
#include "platform/office/XlsxTableWriter.h"
#include "platform/ui/ExportFormats.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"

namespace qor::ui {

namespace {

const QString kCaption = QStringLiteral("系统提示");

// Whether the file was written (a CSV of no records is not), and what the writer warns of.
struct Written {
  bool fileWritten = true;
  QString warning;
};

Written writeExport(ExportFormat format, const GridExportSource& source, const QString& path) {
  const GridExportTable shown(source.grid, GridPart::Selection, source.richText);
  switch (format) {
    case ExportFormat::Text:
      office::writeTextTable(shown, path);
      return {};
    case ExportFormat::WebPage:
      office::writeHtmlTable(shown, path);
      return {};
    case ExportFormat::RichText:
      office::writeRtfTable(shown, path);
      return {};
    case ExportFormat::Xls:
      return {true, office::writeXlsTable(shown, path)};
    case ExportFormat::Xlsx:
      return {true, office::writeXlsxTable(shown, path)};
    case ExportFormat::Csv:
      return {data::ExportDataText(source.records, path, source.unreadableFields), {}};
    case ExportFormat::Word:
      office::writeDocxTable(GridExportTable(source.grid, GridPart::Whole, source.richText), path);
      return {};
    case ExportFormat::Xml:
      data::saveRowsetXml(source.records, path, source.unreadableFields);
      return {};
  }
  return {};
}

}  // namespace

void exportGrid(const GridExportSource& source, Prompter& prompter,
                const std::function<void(const QString& path)>& openFile) {
  const auto chosen = prompter.saveFile(QString(), QString(), exportFilter());
  if (!chosen) return;
  const ExportFormat format = exportFormatOfFilter(chosen->filterIndex);
  const QString path = withExportExtension(chosen->path, format);
  Written written;
  try {
    WaitCursor busy;
    written = writeExport(format, source, path);
  } catch (const data::DataError& error) {
    prompter.message(kCaption, error.message(), Icon::Error);
    return;
  }
  if (!written.fileWritten) {
    prompter.message(kCaption, QStringLiteral("当前的数据记录为空!"), Icon::Information);
    return;
  }
  if (!written.warning.isEmpty()) prompter.message(kCaption, written.warning, Icon::Warning);
  if (prompter.message(kCaption, path + QStringLiteral("文件已生成!打开吗？"), Icon::Information,
                       Button::Yes | Button::No) == Button::Yes)
    openFile(path);
}

}  // namespace qor::ui
