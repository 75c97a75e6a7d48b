#include "grid/windows/TemplateFills.h"

#include <QList>

#include "core/library/AppContext.h"
#include "definition/ProgramFolderPath.h"
#include "grid/TemplateFilling.h"
#include "grid/TemplateItems.h"
#include "grid/windows/TfrmPrint.h"
#include "platform/data/Recordset.h"
#include "platform/office/TemplateError.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"

namespace qor::grid {
namespace {

const QString kCaption = QStringLiteral("系统提示");

// The rows of a print range, counted from 0.
QList<int> rangeRows(PrintRangeKind range, int count, int current, int rangeCount) {
  int first = current;
  int last = current + 1;
  if (range == PrintRangeKind::AllRecords) {
    first = 0;
    last = count;
  } else if (range == PrintRangeKind::CurrentN) {
    last = qMin(count, current + rangeCount);
  }
  QList<int> rows;
  for (int row = first; row < last; ++row) rows.append(row);
  return rows;
}

FieldReadable readable(const TemplateFillHost& host) {
  core::AppContext& context = host.context;
  return readableFields(*context.connection, context.user, host.app, context.state);
}

}  // namespace

void fillWordTemplateItem(const TemplateFillHost& host, const TemplateItem& item,
                          PrintRangeSettings& rangeSettings) {
  ui::Prompter& prompter = *host.context.prompter;
  if (item.tableId == 0) {
    prompter.warn(kCaption, QStringLiteral("Word模板没定义，无法调用。定义方法：\r\n"
                                           "选择菜单：系统->模板定义:Word模板"));
    return;
  }
  if (host.records.isEmpty()) {
    prompter.warn(kCaption, QStringLiteral("当前的数据记录为空!"));
    return;
  }
  const PrintRangeKind range = choosePrintRange(rangeSettings, host.window);
  if (range == PrintRangeKind::Cancelled) return;
  const QString templatePath =
      definition::resolvedProgramPath(item.text, host.context.user.programFolder);
  const QString output = filledCopyPath(templatePath, QStringLiteral(".docx"));
  const TemplateRecords records{host.records,
                                rangeRows(range, host.records.recordCount(),
                                          host.records.recNo() - 1, rangeSettings.recordCount),
                                readable(host)};
  const office::WordFillMode mode = rangeSettings.templateFile ? office::WordFillMode::FormFields
                                                               : office::WordFillMode::Bookmarks;
  try {
    ui::WaitCursor busy;
    if (!fillWordTemplateRecords(*host.context.connection, item.tableId, templatePath, records,
                                 mode, output))
      return;
  } catch (const office::TemplateError& error) {
    prompter.warn(kCaption, error.message());
    return;
  }
  host.openFile(output);
}

void fillExcelTemplateItem(const TemplateFillHost& host, const TemplateItem& item) {
  ui::Prompter& prompter = *host.context.prompter;
  if (host.records.isEmpty()) {
    prompter.warn(kCaption, QStringLiteral("当前的数据记录为空!"));
    return;
  }
  QList<int> rows;
  for (int row = 0; row < host.records.recordCount(); ++row) rows.append(row);
  const QString output = filledCopyPath(item.text, QStringLiteral(".xlsx"));
  int written = 0;
  try {
    ui::WaitCursor busy;
    written = fillExcelTemplateRecords(*host.context.connection, host.app.title, item.tableId,
                                       host.context.user.programFolder,
                                       {host.records, rows, readable(host)}, output);
  } catch (const office::TemplateError& error) {
    prompter.warn(kCaption, error.message());
    return;
  }
  host.openFile(output);
  prompter.inform(kCaption, QStringLiteral("数据到Excel模板文件导出完成，共输出数据") +
                                QString::number(written) + QStringLiteral("条。"));
}

}  // namespace qor::grid
