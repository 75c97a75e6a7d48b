#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/library/AppContext.h"
#include "grid/CalculatedColumns.h"
#include "grid/GridPrintTexts.h"
#include "grid/GridStatement.h"
#include "grid/NewRecordPlace.h"
#include "grid/SearchableFields.h"
#include "grid/windows/GridHost.h"
#include "platform/ui/CommandErrors.h"
#include "users/AppRights.h"

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QModelIndex;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace qor::data {
class Recordset;
}
namespace qor::ui {
class DataGrid;
}

namespace qor::grid {

class DetailTabs;
class ImportColumns;
class FindBar;
class GridRecordsModel;
class GroupTree;
struct RosterTable;
class TfrmLocate;
class TfrmReplace;
struct OfferedField;
enum class GridFontPart;
class RecordRules;

// How Enter moves in the grid: to the next column ("回车方式" ticked) or the next record.
enum class EnterMoves { NextColumn, NextRecord };
enum class GridLines { Both, Horizontal, Vertical, None };
// The grid's own kind of window: the ordinary grid, the birthday list, or the class roster
// of a student table.
enum class GridMode { Ordinary, Birthdays, ClassRoster };

// The grid application window: one user table of the library as an editable grid, with
// columns, captions, footers, rights, record counter and detail tabs taken from the
// dictionary, the settings file and the user's rights when an application is shown in it.
class TfrmDBGrid : public QMainWindow {
  Q_OBJECT

 public:
  TfrmDBGrid(core::AppContext& context, GridHost host, QWidget* parent = nullptr);
  ~TfrmDBGrid() override;

  // Shows the application the context's current-application values describe, on its
  // table and base filter (the dispatch fills both before it opens a grid window).
  void showApplication(const QString& table, const QString& title, const QString& baseFilter);

  QString applicationTitle() const { return app_.title; }
  QString fullFilter() const { return fullFilter_; }
  data::Recordset* records() const { return records_.get(); }
  // What the grid printer prints around the grid: page header and footer, rich texts.
  const GridPrintTexts& printTexts() const { return printTexts_; }
  ui::DataGrid* grid() const { return grid_; }

  // The command handlers of the tool bar and menus.
  void refreshClick();
  void viewClick();
  void ToolButton1Click();
  void locateClick();
  void mnuRepClick();
  void checkDuplicatesClick();
  // The table designer for the window's table (system users); the columns are built anew.
  void changeTableClick();
  void btnGroupClick();
  void closewindowClick();
  void btnAddClick();
  void btnModiClick();
  void EditModeClick();
  void mnuEnterClick();
  void SetGrid5Click();
  void DBGridTitleBtnClick(int column);
  void TitleFontClick();
  void ContentFontClick();
  void PrintSetClick();
  void addClick();
  void insertClick();
  void deleClick();
  void N34Click();
  void mnuInsertCopyClick();
  void mnuMultAddCopyClick();
  void mnuMutlDeleteClick();
  void DeleteAllClick();
  // Import, attachments, pictures and links.
  void importFile(NewRecordPlace place);
  void InsertOLEFileClick();
  void OpenOLEFileClick();
  void DeleteOLEFileClick();
  void MenuInsertPictClick();
  void MenudeletePictClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildWidgets();
  // The find bar under the grid and the group tree beside it.
  void buildFinding(QWidget& central, QHBoxLayout& columns, QVBoxLayout& rows);
  void attachFinding();
  QList<OfferedField> offeredFields() const;
  FieldCaption fieldCaption() const;
  void buildCommands();
  QAction* addCommand(QMenu* menu, const QString& caption, const char* name);
  QAction* addNotYetCommand(QMenu* menu, const QString& caption, const char* name);
  void notYetAvailable(const QString& caption);

  // Forgets what the application shown before left in the window: its special mode and
  // its panels, hidden bars and the commands its rights took away.
  void resetApplicationState();
  // Takes the rows of a table that could not be opened off the screen.
  void dropRecords();
  void openData();
  void enterBirthdayMode(const QString& dateColumn);
  void showBirthdays(int span);
  void enterRosterMode(const RosterTable& table);
  bool openRecords();
  void applyFonts();
  void chooseFont(GridFontPart part);
  void readPrintHeader();
  void buildColumns();
  void applyColumnKinds();
  void placeFooters();
  void applyRightsAndCommands();
  void applyApplicationRights();
  void applyRecordRules();
  void showRecord();
  // Puts the grid's current cell on the record the cursor moved to (find, 第一条, ...).
  void followRecord(int row);
  int firstShownColumn() const;
  void showCell(int row, int column);
  // The record counter in the window's and the main window's status bars.
  void showRecordCount();
  void setGridLines(GridLines lines);
  void askToReloadRow(const QString& message);
  void moveOnEnter();
  // The grid's current row moved: the record follows, saving the one left.
  void leaveForRow(const QModelIndex& current);
  // Writes the text of an open cell editor into the record; false when it was refused.
  bool finishTyping();
  // Closing: a record being edited is saved or dropped as the user answers.
  bool mayClose();
  // Runs a command on the open records; a database failure is shown, not thrown.
  void runOnRecords(const std::function<void(data::Recordset&)>& command);
  // A column the engine reported, as the window's messages name it: the field's spelling
  // and its dictionary caption.
  ui::NamedField namedField(const QString& column) const;
  void installDeleteConfirmation();
  void addCalculatedFields(data::Recordset& records);
  void showCalculatedColumns(QList<int>& shownFields);
  void sizeCalculatedColumns();
  void startNewRecord(NewRecordPlace place);
  void showNewRecord();
  void copyRecord(NewRecordPlace place);
  QList<int> selectedRows() const;
  void importDataText(const QString& fileName);
  void importTableFile(const QString& fileName, NewRecordPlace place);
  // The names an imported file's columns may carry to reach the grid's fields.
  ImportColumns importColumns(const data::Recordset& rows) const;
  void buildFileCommands();
  void applyFileColumnKind(int column);
  void DBGrid1CellClick(const QModelIndex& index);
  void openLink(int row, int column);
  void openFirstAttachment(const QModelIndex& index);
  bool showPicture(int field);
  void loadFileIntoField(int field, const QString& fileName);
  void openAttachmentAs(int field, const QString& baseName);

  core::AppContext& context_;
  GridHost host_;
  core::CurrentApp app_;
  QString table_;
  QString fullFilter_;
  GridMode mode_ = GridMode::Ordinary;
  QString birthdayColumn_;
  // What the window's statement adds to its where clause (the birthdays of the span shown).
  BoundCondition modeCondition_;
  DepartmentRestriction restriction_;
  bool canUpdate_ = false;
  bool isOwner_ = false;
  EnterMoves enterMoves_ = EnterMoves::NextColumn;
  // The keys held at the last click on a column title.
  Qt::KeyboardModifiers titleClickModifiers_;
  // Rows being added to or dropped from the grid's model (nested changes counted).
  int rowsChanging_ = 0;
  // Set while one command deletes several records: they are not confirmed one by one.
  bool bulkDeleting_ = false;
  QList<CalculatedColumn> calculatedColumns_;
  // The attachment or picture field clicked last, for the attachment menu's commands.
  QString clickedField_;
  GridPrintTexts printTexts_;

  std::shared_ptr<data::Recordset> records_;
  std::unique_ptr<RecordRules> recordRules_;
  GridRecordsModel* model_ = nullptr;
  ui::DataGrid* grid_ = nullptr;
  QLabel* recordNumber_ = nullptr;
  QLabel* remark_ = nullptr;
  DetailTabs* detailTabs_ = nullptr;
  FindBar* findBar_ = nullptr;
  // The record-find and replace dialogs, made once per application shown and re-used.
  TfrmLocate* locateDialog_ = nullptr;
  TfrmReplace* replaceDialog_ = nullptr;
  QWidget* birthdayPanel_ = nullptr;
  QWidget* roster_ = nullptr;  // the class roster that stands in for the grid
  QVBoxLayout* gridArea_ = nullptr;
  QWidget* gridAndDetails_ = nullptr;  // the grid and its detail tabs, the find bar under them
  GroupTree* groupTree_ = nullptr;
  QToolBar* toolBar_ = nullptr;

  QAction* detail_ = nullptr;
  QAction* addButton_ = nullptr;
  QAction* modifyButton_ = nullptr;
  QAction* deleteButton_ = nullptr;
  QAction* printButton_ = nullptr;
  QAction* statButton_ = nullptr;
  QAction* editMode_ = nullptr;
  QAction* appendRecord_ = nullptr;
  QAction* insertRecord_ = nullptr;
  QAction* deleteRecord_ = nullptr;
  QAction* copyMenu_ = nullptr;
  QAction* multiRow_ = nullptr;
  QAction* deleteAll_ = nullptr;
  QAction* deleteAllPopup_ = nullptr;
  QAction* carryMode_ = nullptr;
  QAction* replace_ = nullptr;
  QAction* changeTable_ = nullptr;
  QAction* importData_ = nullptr;
  QAction* exportData_ = nullptr;
  QAction* dataExport_ = nullptr;
  QAction* printPreview_ = nullptr;
  QAction* printPreviewPopup_ = nullptr;
  QAction* enterMode_ = nullptr;
  QAction* alternateRows_ = nullptr;
  QAction* fileMenu_ = nullptr;
  QMenu* attachmentMenu_ = nullptr;
  QAction* openAttachment_ = nullptr;
  QAction* deleteAttachment_ = nullptr;
};

}  // namespace qor::grid
