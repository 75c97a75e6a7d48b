/*
 * Reads an application's usys_system row, by id, into form and window options. The toolbar code
 * then decides which bars the window shows.
 */
#include "forms/windows/FormWindowOptions.h"

#include "core/sql/LibrarySql.h"

namespace qor::forms {

bool FormWindowOptions::showsUpperToolBar() const {
  const QString value = toolbar.trimmed();
  // Empty, "0" and "3" all show the upper bar. For example, " 3 " trims to "3" and shows it.
  return value.isEmpty() || value == QLatin1String("0") || value == QLatin1String("3");
}

FormWindowOptions readFormWindowOptions(data::Connection& connection, int appId) {
  FormWindowOptions options;
  const auto row = core::firstRow(
      connection,
      core::librarySql(
          connection, QStringLiteral("select {PageCount}, {PageField}, {PageCaption}, {FormStyle}, "
                                     "{ShortCut}, {Toolbar}, {WindowStyle}, {Navigator} "
                                     "from {usys_system} where {id} = :AppId")),
      {{QStringLiteral("AppId"), appId}});
  // With no row, every option keeps its default, including an empty toolbar, which shows the upper
  // bar.
  if (!row) return options;
  const QVariantList& values = *row;
  // Values are read by their position in the select, so the column order there must stay matched
  // to these lines.
  options.form.pageCount = values[0].toInt();
  options.form.pageField = values[1].toString();
  options.form.pageCaption = values[2].toString();
  options.form.formStyle = values[3].toInt();
  options.form.shortCut = values[4].toBool();
  options.toolbar = values[5].toString();
  options.windowStyle = values[6].toString().trimmed();
  // The navigator is on only when the value trims to exactly "1".
  options.navigator = values[7].toString().trimmed() == QLatin1String("1");
  return options;
}

}  // namespace qor::forms
