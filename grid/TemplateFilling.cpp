#include "grid/TemplateFilling.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <utility>
#include <vector>

#include "core/dictionary/ApplicationChecks.h"
#include "core/sql/LibrarySql.h"
#include "definition/ProgramFolderPath.h"
#include "grid/LegacyTemplates.h"
#include "grid/RtfText.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/office/ExcelTemplateFill.h"
#include "platform/office/TemplateError.h"
#include "platform/office/TemplateSpecs.h"

namespace qor::grid {
namespace {

// A template's mapping rows: the field description and where it goes.
QList<std::pair<QString, QVariant>> mappings(data::Connection& connection, const QString& table,
                                             const QString& target, int tableId) {
  QList<std::pair<QString, QVariant>> rows;
  core::forEachRow(connection,
                   core::librarySql(connection, QStringLiteral("Select {Field},{%1} from {%2}  "
                                                               "where {Tableid}=:tableid")
                                                    .arg(target, table)),
                   {{QStringLiteral("tableid"), tableId}}, [&](const data::Recordset& row) {
                     rows.append({row.value(0).toString().trimmed(), row.value(1)});
                   });
  return rows;
}

// A field's value as a template receives it: rich-text memos as their plain text.
QVariant templateValue(const data::Recordset& records, int row, int field) {
  const QVariant value = records.valueAt(row, field);
  if (records.field(field).kind == data::FieldKind::FmtMemo)
    return rtfPlainText(value.toByteArray());
  return value;
}

office::WordRecord wordRecord(const TemplateRecords& source, int row,
                              const QList<std::pair<QString, QVariant>>& mapped) {
  const data::Recordset& records = source.records;
  office::WordRecord record;
  for (const auto& [fieldName, target] : mapped) {
    const QString bookmark = target.toString().trimmed();
    const int field = records.fieldIndex(fieldName);
    if (bookmark.isEmpty() || field < 0 || !source.readable(fieldName)) continue;
    const data::Field& description = records.field(field);
    office::BookmarkValue value;
    value.bookmark = bookmark;
    if (data::isBlobKind(description.kind)) {
      value.kind = office::BookmarkValue::Kind::Picture;
      value.picture = records.valueAt(row, field).toByteArray();
    } else if (description.kind == data::FieldKind::Memo ||
               description.kind == data::FieldKind::FmtMemo) {
      value.kind = office::BookmarkValue::Kind::Memo;
      value.text = templateValue(records, row, field).toString();
    } else {
      value.text = data::formatFieldValue(description, records.valueAt(row, field));
    }
    record.push_back(std::move(value));
  }
  return record;
}

// The mapping's fields the user may read and the record set has; empty when a product
// loses either of its two.
office::ExcelFieldSpec readableSpec(const QString& fieldSpec, const TemplateRecords& source) {
  office::ExcelFieldSpec spec = office::parseExcelFieldSpec(fieldSpec);
  const qsizetype mapped = spec.fields.size();
  spec.fields.removeIf([&](const QString& field) {
    return source.records.fieldIndex(field) < 0 || !source.readable(field);
  });
  if (spec.product && spec.fields.size() != mapped) spec.fields.clear();
  return spec;
}

}  // namespace

bool fillWordTemplateRecords(data::Connection& connection, int tableId, const QString& templatePath,
                             const TemplateRecords& records, office::WordFillMode mode,
                             const QString& outputPath) {
  const auto mapped =
      mappings(connection, QStringLiteral("usys_dotab1"), QStringLiteral("BookMark"), tableId);
  if (mapped.isEmpty()) return false;
  std::vector<office::WordRecord> filled;
  for (int row : records.rows) filled.push_back(wordRecord(records, row, mapped));
  office::fillWordTemplate(fillableTemplate(templatePath, QStringLiteral("docx")), filled, mode,
                           outputPath);
  return true;
}

int fillExcelTemplateRecords(data::Connection& connection, const QString& appTitle, int tableId,
                             const QString& programFolder, const TemplateRecords& records,
                             const QString& outputPath) {
  const core::ExcelTemplate found = core::GetExcelTemplate(connection, appTitle, tableId);
  std::vector<int> columns;
  std::vector<office::ExcelFieldSpec> specs;
  for (const auto& [fieldSpec, column] :
       mappings(connection, QStringLiteral("usys_xlstab1"), QStringLiteral("col"), tableId)) {
    office::ExcelFieldSpec spec = readableSpec(fieldSpec, records);
    if (column.toInt() < 1 || spec.fields.isEmpty()) continue;
    columns.push_back(column.toInt());
    specs.push_back(std::move(spec));
  }
  if (columns.empty())
    throw office::TemplateError(QStringLiteral("没定义数据库表字段与Excel模板之间对应关系!"));
  if (found.tableId == 0 || found.fileName.trimmed().isEmpty())
    throw office::TemplateError(QStringLiteral("未指定模板文件或模板文件没找到!"));

  std::vector<std::vector<QVariant>> rows;
  for (int row : records.rows) {
    const auto valueOf = [&](const QString& field) {
      return templateValue(records.records, row, records.records.fieldIndex(field));
    };
    std::vector<QVariant> cells;
    for (const office::ExcelFieldSpec& spec : specs)
      cells.push_back(office::excelCellValue(spec, valueOf));
    rows.push_back(std::move(cells));
  }
  const QString templatePath =
      definition::resolvedProgramPath(found.fileName.trimmed(), programFolder);
  const office::ExcelTemplateSheet sheet{fillableTemplate(templatePath, QStringLiteral("xlsx")),
                                         found.sheetName, found.firstRow};
  office::fillExcelTemplate(sheet, columns, rows, outputPath);
  return int(rows.size());
}

QString filledCopyPath(const QString& name, const QString& suffix) {
  QDir folder(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
  folder.mkpath(QStringLiteral("filled"));
  folder.cd(QStringLiteral("filled"));
  QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QString base = QFileInfo(name).completeBaseName();
  if (base.isEmpty()) base = QStringLiteral("模板");
  const QString stem =
      base + u'-' + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString path = folder.filePath(stem + suffix);
  for (int copy = 2; QFileInfo::exists(path); ++copy)
    path = folder.filePath(stem + u'-' + QString::number(copy) + suffix);
  return path;
}

}  // namespace qor::grid
