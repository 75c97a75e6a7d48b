/*
 * Builds a query panel over the form's fields and ties its query and cancel signals to the record
 * set's filter. The values offered come from the table, limited to the user's department when a
 * restriction applies. The filter active at creation is kept as the base that a query narrows and
 * that cancelling restores.
 */
#include "forms/windows/FormQueryPanel.h"

#include "forms/QueryConditions.h"
#include "grid/FindConditions.h"
#include "grid/windows/QueryPanel.h"
#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"
#include "platform/ui/CommandErrors.h"

namespace qor::forms {

grid::QueryPanel* createQueryPanel(const QueryPanelSource& source,
                                   const std::function<QString(const QString&)>& captionOf,
                                   QWidget* parent) {
  QList<grid::QueryField> fields;
  for (int i = 0; i < source.records.fieldCount(); ++i) {
    const data::Field& field = source.records.field(i);
    fields.append({field.name, captionOf(field.name), field.kind});
  }
  // The values offered are those of the records the user may see.
  grid::ValueSource values{source.table, {}, {}, {}};
  if (!source.restriction.isEmpty()) {
    // The restriction field is quoted by the connection's dialect and compared with the group,
    // which is bound as the Dept parameter.
    values.condition =
        source.connection.dialect().quote(source.restriction.field) + QStringLiteral("=:Dept");
    values.conditionParams = {{QStringLiteral("Dept"), source.restriction.group}};
  }
  auto* panel = new grid::QueryPanel(source.connection, source.prompter, values,
                                     grid::panelFields(fields, source.queryFieldList), parent);

  // The base is taken only while filtering is on, so a filter string set while unfiltered is not
  // kept.
  const QString baseFilter = source.records.isFiltered() ? source.records.filter() : QString();
  data::Recordset& records = source.records;
  ui::Prompter& prompter = source.prompter;
  // Filtering runs inside runCommand under the panel window's title. An empty filter switches
  // filtering off.
  const auto showRecords = [panel, &records, &prompter](const QString& filter) {
    ui::runCommand(prompter, panel->window()->windowTitle(), [&] {
      records.setFilter(filter);
      records.setFiltered(!filter.isEmpty());
    });
  };
  QObject::connect(
      panel, &grid::QueryPanel::queryRequested, panel,
      [baseFilter, showRecords](const QList<grid::PanelEntry>& entries) {
        const QString condition = queryFilter(entries);
        // With no box filled, the base filter returns. Otherwise narrowedFilter combines the base
        // with the new condition.
        showRecords(condition.isEmpty() ? baseFilter : grid::narrowedFilter(baseFilter, condition));
      });
  QObject::connect(panel, &grid::QueryPanel::queryCancelled, panel,
                   [baseFilter, showRecords] { showRecords(baseFilter); });
  return panel;
}

}  // namespace qor::forms
