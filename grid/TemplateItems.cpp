#include "grid/TemplateItems.h"

#include "core/sql/ExpectedErrors.h"
#include "core/sql/LibrarySql.h"
#include "platform/data/Recordset.h"

namespace qor::grid {
namespace {

// What the second column of a registry's rows holds: a Word template's file name, trimmed,
// without which a row makes no item; or an Excel template's report name, as it is.
enum class ItemText { FileName, ReportName };

// The items of one registry's rows (TableId and the item text), captioned with the prefix
// and the running number.
QList<TemplateItem> templateItems(data::Connection& connection, const QString& statement,
                                  const QString& appTitle, const QString& captionPrefix,
                                  ItemText itemText) {
  const bool isFile = itemText == ItemText::FileName;
  return core::unlessMissing(
      [&] {
        QList<TemplateItem> items;
        core::forEachRow(connection, core::librarySql(connection, statement),
                         {{QStringLiteral("AppTitle"), appTitle}}, [&](const data::Recordset& row) {
                           const QString text =
                               isFile ? row.value(1).toString().trimmed() : row.value(1).toString();
                           if (isFile && text.isEmpty()) return;
                           const QString caption =
                               captionPrefix + QString::number(items.size() + 1) + u':' + text;
                           items.append({row.value(0).toInt(), caption, text});
                         });
        return items;
      },
      QList<TemplateItem>());
}

}  // namespace

QList<TemplateItem> wordTemplateItems(data::Connection& connection, const QString& appTitle) {
  return templateItems(
      connection,
      QStringLiteral("Select {TableId},{DotName} from {usys_dotab}  where {AppName}= :AppTitle"),
      appTitle, QStringLiteral("模板"), ItemText::FileName);
}

QList<TemplateItem> excelTemplateItems(data::Connection& connection, const QString& appTitle) {
  return templateItems(
      connection,
      QStringLiteral(
          "Select {TableId},{ReportName} from {usys_xlstab}  where {AppName}= :AppTitle"),
      appTitle, QStringLiteral("报表"), ItemText::ReportName);
}

}  // namespace qor::grid
