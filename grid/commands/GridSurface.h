#pragma once

#include <QString>
#include <functional>

#include "grid/GridStatement.h"
#include "grid/SearchableFields.h"

class QUrl;
class QWidget;

namespace qor::core {
struct AppContext;
struct CurrentApp;
}  // namespace qor::core
namespace qor::data {
class Recordset;
}
namespace qor::ui {
class DataGrid;
struct GridPrintTexts;
}  // namespace qor::ui

namespace qor::grid {

class GridRecordsModel;
class RecordRules;

// What a command contribution reaches of its grid window.
class GridSurface {
 public:
  virtual ~GridSurface() = default;

  virtual core::AppContext& context() const = 0;
  virtual QWidget& window() = 0;
  virtual ui::DataGrid& grid() const = 0;
  // The application shown and its table.
  virtual const core::CurrentApp& app() const = 0;
  virtual QString table() const = 0;
  // The open records and their model, null while no table is open.
  virtual data::Recordset* records() const = 0;
  virtual GridRecordsModel* model() const = 0;
  // The dictionary caption of a field of the application shown.
  virtual FieldCaption fieldCaption() const = 0;
  // The dictionary's rules on the records, null while no table is open.
  virtual RecordRules* recordRules() const = 0;

  // Writes what is being typed, then runs a command on the open records; a database
  // failure is shown in the window's terms, not thrown.
  virtual void runOnRecords(const std::function<void(data::Recordset&)>& command) = 0;
  // Opens the records anew and builds the columns again (the view of the fields changed).
  virtual void reopen() = 0;
  // Shows the application anew from the start: rights, columns, tabs (its table changed).
  virtual void showAgain() = 0;
  // Puts the grid's current cell in the first shown column of a row.
  virtual void showRow(int row) = 0;
  // Hands a document, address or written attachment to the desktop.
  virtual void openUrl(const QUrl& url) = 0;
  // The page header and footer texts and the rich texts the grid is printed with.
  virtual const ui::GridPrintTexts& printTexts() const = 0;
  // The rules of the commands are applied anew (a contribution's own state changed).
  virtual void commandsChanged() = 0;

  // The window's full filter and the user's department restriction as the condition of a
  // statement on its table: what every statistic and query on the window keeps.
  virtual BoundCondition windowCondition() const = 0;
  // Shows the rows of a query: the window's own statement narrowed by `condition` and
  // ordered by `order` (quoted columns, "a, b desc"); both empty show the window's rows again.
  virtual void showQueryRows(const BoundCondition& condition, const QString& order) = 0;
  // Puts a contribution's panel above the grid; the window owns it from then on.
  virtual void placePanel(QWidget* panel) = 0;
};

}  // namespace qor::grid
