#pragma once

#include <QMainWindow>
#include <memory>

#include "grid/windows/GridHost.h"

class QModelIndex;

namespace qor::core {
struct AppContext;
}
namespace qor::data {
class Recordset;
}
namespace qor::ui {
class DataGrid;
struct GridPrintTexts;
}  // namespace qor::ui

namespace qor::grid {

struct BoundCondition;
enum class GridFontPart;
struct RosterTable;

// The grid application window: one user table of the library as an editable grid, with
// columns, captions, footers, rights, record counter and detail tabs taken from the
// dictionary, the settings file and the user's rights when an application is shown in it.
// The window lays out its widgets and shows the commands its collaborators register (see
// GridContribution.h); it re-applies their rules whenever its state changes.
class TfrmDBGrid : public QMainWindow {
  Q_OBJECT

 public:
  TfrmDBGrid(core::AppContext& context, GridHost host, QWidget* parent = nullptr);
  ~TfrmDBGrid() override;

  // Shows the application the context's current-application values describe, on its
  // table and base filter (the dispatch fills both before it opens a grid window).
  void showApplication(const QString& table, const QString& title, const QString& baseFilter);

  QString applicationTitle() const;
  QString fullFilter() const;
  data::Recordset* records() const;
  // What the grid printer prints around the grid: page header and footer, rich texts.
  const ui::GridPrintTexts& printTexts() const;
  ui::DataGrid* grid() const;

  void refreshClick();
  // Shows or hides the find bar.
  void ToolButton1Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Parts;
  class Surface;

  void buildWidgets();
  void buildFinding();
  void buildCommands();
  void registerOwnCommands();
  void registerAppearanceCommands();
  // The built-in collaborators, then those added from outside (GridContribution.h).
  void addContributions();
  // Applies the commands' rules to the window's state as it is now.
  void updateCommands();

  // Forgets what the application shown before left in the window: its special mode and
  // its panels and hidden bars.
  void resetApplicationState();
  // Takes the rows of a table that could not be opened off the screen.
  void dropRecords();
  void openData();
  bool openRecords();
  void connectRecords();
  void enterBirthdayMode(const QString& dateColumn);
  void enterRosterMode(const RosterTable& table);
  // Back to the ordinary grid: the panels of a special mode gone, the bars shown.
  void leaveMode();
  // What the window's statement adds to its where clause (the birthdays of the span shown).
  BoundCondition modeCondition() const;
  void applyFonts();
  void chooseFont(GridFontPart part);
  void readPrintHeader();
  void buildColumns();
  void applyColumnKinds();
  void placeFooters();
  void applyRightsAndCommands();
  void applyRecordRules();
  void attachFinding();
  void showRecord();
  // Puts the grid's current cell on the record the cursor moved to (find, 第一条, ...).
  void followRecord(int row);
  int firstShownColumn() const;
  void showCell(int row, int column);
  // The record counter in the window's and the main window's status bars.
  void showRecordCount();
  void askToReloadRow(const QString& message);
  void moveOnEnter();
  // The grid's current row moved: the record follows, saving the one left.
  void leaveForRow(const QModelIndex& current);
  void titleClicked(int column);
  void closeWindow();

  std::unique_ptr<Parts> d_;
};

}  // namespace qor::grid
