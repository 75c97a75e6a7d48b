/*
 * Wires a grid window's attachment, picture and link cells to commands and dialogs. The
 * constructor registers commands in a hidden file menu and in a pop-up attachment menu, and
 * connects the grid's click, double-click and link signals; columnsBuilt then marks which columns
 * are attachment or link columns. A click stores the clicked field's name in clickedField_, and
 * the menu commands turn it back into an index through clickedField() when they run, so a field
 * missing from the current record set yields -1. Every change goes through surface_.runOnRecords,
 * and editCurrent first puts the current record into editing.
 */
#include "grid/commands/Attachments.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>

#include "core/dictionary/FieldDescriptionServices.h"
#include "core/library/AppContext.h"
#include "grid/AttachmentColumns.h"
#include "grid/GridRecordsModel.h"
#include "grid/LinkTarget.h"
#include "grid/commands/DesktopPrompts.h"
#include "grid/commands/GridCommands.h"
#include "grid/commands/GridSurface.h"
#include "grid/windows/TfrmPicture.h"
#include "platform/data/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Prompter.h"

namespace qor::grid {
namespace {

// The same string is both the pop-up menu's path and its object name, because addPopupMenu uses
// one value for both; cellClicked looks up the built menu by it.
const QString kAttachmentMenu = QStringLiteral("AttachmentMenu");
// The slash makes GridCommands treat this as a sub-menu of the menu whose path is 编辑, captioned
// with the part after the slash; it is built only if that parent menu is built.
const QString kFileMenu = QStringLiteral("编辑/文件操作");
const QString kAttachmentFilter = QStringLiteral(
    "Word文档(*.DOC)|*.DOC|Excel文档(*.xls)|*.xls|视频文件(*.AVI)|*.AVI|其他类型(*.*)|*.*");
const QString kPictureFilter = QStringLiteral("All Picture Files|*.bmp;*.jpg;*.jpge");

// edit() is called only when the record is not already in an editing state, so several changes
// inside one runOnRecords call, or after an earlier one, join the same edit.
void editCurrent(data::Recordset& records) {
  if (!data::isEditing(records.state())) records.edit();
}

}  // namespace

// The lambdas connected in the constructor capture this, so the returned object must live as long
// as the grid can emit clicks.
std::unique_ptr<GridContribution> Attachments::contribute(GridSurface& surface,
                                                          GridCommands& commands) {
  return std::make_unique<Attachments>(surface, commands);
}

Attachments::Attachments(GridSurface& surface, GridCommands& commands)
    : surface_(surface), commands_(commands) {
  registerCommands();
  ui::DataGrid* grid = &surface_.grid();
  // The grid, not this object, is the context of each connection, so the connections end only when
  // the grid is destroyed.
  QObject::connect(grid, &QAbstractItemView::clicked, grid,
                   [this](const QModelIndex& index) { cellClicked(index); });
  QObject::connect(grid, &QAbstractItemView::doubleClicked, grid,
                   [this](const QModelIndex& index) { openFirstAttachment(index); });
  QObject::connect(grid, &ui::DataGrid::linkActivated, grid,
                   [this](int row, int column) { openLink(row, column); });
}

void Attachments::registerCommands() {
  // An explicit `enabled` rule replaces the inOrdinaryGrid rule that gridCommand sets, so the two
  // fileStored commands do not check the grid's mode.
  const auto add = [this](const char* name, const QString& caption, const QString& menu, int order,
                          void (Attachments::*run)(), CommandRule enabled = {}) {
    GridCommand command =
        gridCommand(QLatin1String(name), caption, [this, run] { (this->*run)(); });
    command.menu = MenuPlace{menu, order};
    if (enabled) command.enabled = std::move(enabled);
    commands_.add(std::move(command));
  };
  // The menu stays hidden: attachments and pictures are reached by clicking the cell.
  commands_.addMenu(kFileMenu, 120, QStringLiteral("mnuFile"),
                    inOrdinaryGrid([](const GridCommandState& state) { return state.mayUpdate; }),
                    [](const GridCommandState&) { return false; });
  add("InsertOLEFile", QStringLiteral("插入文件"), kFileMenu, 10, &Attachments::insertFile);
  add("OpenOLEFile", QStringLiteral("打开文件"), kFileMenu, 20, &Attachments::openFile);
  add("DeleteOLEFile", QStringLiteral("删除文件"), kFileMenu, 30, &Attachments::deleteFile);
  add("MenuInsertPict", QStringLiteral("插入图片"), kFileMenu, 40, &Attachments::insertPicture);
  add("MenudeletePict", QStringLiteral("清除图片"), kFileMenu, 50, &Attachments::deletePicture);

  commands_.addPopupMenu(kAttachmentMenu);
  // Read when the rules are evaluated, so the value reflects the last click only after
  // commandsChanged has refreshed the commands.
  const CommandRule fileStored = [this](const GridCommandState&) { return clickedHoldsFile_; };
  // The file menu and the pop-up menu share their handlers, and both act on the field clicked
  // last.
  add("InsertAttachment", QStringLiteral("插入文件"), kAttachmentMenu, 10,
      &Attachments::insertFile);
  add("OpenAttachment", QStringLiteral("打开文件"), kAttachmentMenu, 20, &Attachments::openFile,
      fileStored);
  add("DeleteAttachment", QStringLiteral("删除文件"), kAttachmentMenu, 30, &Attachments::deleteFile,
      fileStored);
}

void Attachments::recordsOpened() { clickedField_.clear(); }

// Large-object columns with an extension companion show their attachment; the dictionary's
// document fields are links.
void Attachments::columnsBuilt() {
  const data::Recordset& records = *surface_.records();
  const GridRecordsModel& model = *surface_.model();
  const core::AppContext& context = surface_.context();
  ui::DataGrid& grid = surface_.grid();
  // Each grid column is mapped to its field; a file-holding field without a companion column gets
  // neither mark, because the loop continues either way.
  for (int column = 0; column < model.columnCount(); ++column) {
    const int field = model.fieldIndexOfColumn(column);
    const data::Field& description = records.field(field);
    if (!description.visible) continue;
    if (holdsFiles(description.kind)) {
      const int companion = companionOf(records, field);
      if (companion >= 0) grid.setAttachmentColumn(column, records.field(companion).name);
      continue;
    }
    // The dictionary is queried once for each visible text column, and only outside a bare
    // library.
    if (!context.state.bareLibrary && data::isTextKind(description.kind) &&
        core::IsDocFileField(*context.connection, surface_.app().title, description.name))
      grid.setLinkColumn(column);
  }
}

// Link columns exist only outside a bare library (columnsBuilt).
void Attachments::openLink(int row, int column) {
  const QVariant value =
      surface_.records()->valueAt(row, surface_.model()->fieldIndexOfColumn(column));
  // An empty target means there is nothing to open, and no prompt is shown.
  const QUrl target = linkTarget(value.toString(), surface_.context().user.programFolder);
  if (!target.isEmpty() && linkMayOpen(*surface_.context().prompter, target))
    surface_.openUrl(target);
}

void Attachments::cellClicked(const QModelIndex& index) {
  // The model is absent before any records are opened.
  if (!index.isValid() || !surface_.model()) return;
  ui::DataGrid& grid = surface_.grid();
  const ui::CellKind kind = grid.cellKind(index.column());
  if (kind != ui::CellKind::Attachment && kind != ui::CellKind::Picture) return;
  const data::Recordset& records = *surface_.records();
  const int field = surface_.model()->fieldIndexOfColumn(index.column());
  // The name is stored before the picture test, so a picture that is shown still becomes the
  // target of the picture commands.
  clickedField_ = records.field(field).name;
  // A value that decodes as an image ends the click here, leaving clickedHoldsFile_ and the
  // command state untouched.
  if (kind == ui::CellKind::Picture && showPicture(field)) return;
  // An attachment, or a picture column holding something else than a picture.
  clickedHoldsFile_ = !records.value(field).toByteArray().isEmpty();
  // Refreshes the rules so that fileStored sees the new clickedHoldsFile_ before the menu appears.
  surface_.commandsChanged();
  // A grid without edit triggers opens the attachment at once, for example as "t.doc" when the
  // companion column holds ".doc"; otherwise the attachment menu opens at the cursor.
  if (grid.editTriggers() == QAbstractItemView::NoEditTriggers)
    openAttachmentAs(field, QStringLiteral("t"), QStringLiteral("请先关闭%1文件，再打开!"));
  else
    commands_.menu(kAttachmentMenu)->popup(QCursor::pos());
}

// Shows a picture column's value in the picture dialog and takes the picture it exports;
// false when the value is no picture.
bool Attachments::showPicture(int field) {
  const data::Recordset& records = *surface_.records();
  // Empty bytes or bytes that are not an image give a null image, so the click falls through to
  // the attachment handling.
  const QImage picture = QImage::fromData(records.value(field).toByteArray());
  if (picture.isNull()) return false;
  const std::optional<QByteArray> exported = exportedPicture(
      picture, records.field(field).displayLabel, *surface_.context().prompter, &surface_.window());
  if (exported)
    surface_.runOnRecords([&](data::Recordset& rows) {
      editCurrent(rows);
      rows.setValue(field, *exported);
    });
  return true;
}

void Attachments::loadFileIntoField(int field, const QString& fileName) {
  QFile file(fileName);
  // A file that cannot be opened leaves the field unchanged and shows no message.
  if (!file.open(QIODevice::ReadOnly)) return;
  const QByteArray contents = file.readAll();
  surface_.runOnRecords([&](data::Recordset& rows) {
    editCurrent(rows);
    rows.setValue(field, contents);
  });
}

// Writes the attachment to baseName + its extension in the private folder and opens it;
// `busyMessage` tells that a file of that name is still open.
void Attachments::openAttachmentAs(int field, const QString& baseName, const QString& busyMessage) {
  const data::Recordset& records = *surface_.records();
  const QByteArray contents = records.value(field).toByteArray();
  // An empty field writes no file and shows no prompt.
  if (contents.isEmpty()) return;
  const std::optional<QString> written =
      attachmentFileToOpen(*surface_.context().prompter, contents,
                           attachmentExtension(records, field), baseName, busyMessage);
  if (!written) return;
  surface_.openUrl(QUrl::fromLocalFile(*written));
}

// A double click outside the link columns opens the record's first attachment.
void Attachments::openFirstAttachment(const QModelIndex& index) {
  // Only text cells count here, because attachment and picture cells already react to a single
  // click.
  if (!index.isValid() || !surface_.model() ||
      surface_.grid().cellKind(index.column()) != ui::CellKind::Text)
    return;
  const data::Recordset& records = *surface_.records();
  // The first file field with a companion, in data set order, is the only one tried: if it is
  // empty, later fields are not looked at.
  for (int field = 0; field < records.fieldCount(); ++field)
    if (holdsFiles(records.field(field).kind) && companionOf(records, field) >= 0) {
      openAttachmentAs(field, QStringLiteral("t"), QStringLiteral("请先关闭%1文件，再打开!"));
      return;
    }
}

int Attachments::clickedField() const {
  const data::Recordset* records = surface_.records();
  return records ? records->fieldIndex(clickedField_) : -1;
}

void Attachments::insertFile() {
  const int field = clickedField();
  if (field < 0) return;
  const auto chosen = surface_.context().prompter->openFile(QStringLiteral("插入文件"), QString(),
                                                            kAttachmentFilter);
  if (!chosen) return;
  QFile file(chosen->path);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QByteArray contents = file.readAll();
  // The suffix has no dot: "report.doc" stores ".doc" in the companion column, while a name
  // without a suffix stores a null string.
  const QString suffix = QFileInfo(chosen->path).suffix();
  surface_.runOnRecords([&](data::Recordset& rows) {
    editCurrent(rows);
    rows.setValue(field, contents);
    setCompanion(rows, field, suffix.isEmpty() ? QString() : u'.' + suffix);
  });
}

void Attachments::openFile() {
  const int field = clickedField();
  // Uses the base name "tmp", unlike the click path's "t", so the two ways of opening write
  // different files, such as tmp.xls and t.xls.
  if (field >= 0) openAttachmentAs(field, QStringLiteral("tmp"), QStringLiteral("先关闭%1文件"));
}

void Attachments::deleteFile() {
  const int field = clickedField();
  if (field < 0) return;
  surface_.runOnRecords([&](data::Recordset& rows) {
    editCurrent(rows);
    // Clears the content and the extension in one edit, so the two columns stay consistent.
    rows.setValue(field, QVariant());
    setCompanion(rows, field, QVariant());
  });
}

void Attachments::insertPicture() {
  const int field = clickedField();
  if (field < 0) return;
  const auto chosen =
      surface_.context().prompter->openFile(QStringLiteral("插入图片"), QString(), kPictureFilter);
  // Unlike insertFile, this leaves the companion column unchanged.
  if (chosen) loadFileIntoField(field, chosen->path);
}

void Attachments::deletePicture() {
  const int field = clickedField();
  // An empty picture field returns before runOnRecords, so no edit is started.
  if (field < 0 || surface_.records()->value(field).toByteArray().isEmpty()) return;
  surface_.runOnRecords([&](data::Recordset& rows) {
    editCurrent(rows);
    rows.setValue(field, QVariant());
  });
}

}  // namespace qor::grid
