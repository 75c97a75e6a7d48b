// Attachments, pictures and links of a grid window: files kept in the table's large-object
// columns (with the extension in the companion column "<field>kzm"), pictures shown in the
// picture dialog, and document or address cells opened by the desktop.
#include <QAction>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>

#include "core/dictionary/FieldDescriptionServices.h"
#include "grid/DesktopOpening.h"
#include "grid/GridRecordsModel.h"
#include "grid/LinkTarget.h"
#include "grid/PictureFiles.h"
#include "grid/windows/TfrmDBGrid.h"
#include "grid/windows/TfrmPicture.h"
#include "platform/data/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Prompter.h"

namespace qor::grid {
namespace {

const QString kCaption = QStringLiteral("系统提示");
const QString kAttachmentFilter = QStringLiteral(
    "Word文档(*.DOC)|*.DOC|Excel文档(*.xls)|*.xls|视频文件(*.AVI)|*.AVI|其他类型(*.*)|*.*");
const QString kPictureFilter = QStringLiteral("All Picture Files|*.bmp;*.jpg;*.jpge");
// This extension is used when the companion column is missing or blank.
const QString kNoExtension = QStringLiteral(".doc");

// The columns that hold files or pictures.
bool holdsFiles(data::FieldKind kind) {
  // Large-object columns of kinds Blob, Graphic and TypedBinary count as file holders; every other
  // kind does not.
  return kind == data::FieldKind::Blob || kind == data::FieldKind::Graphic ||
         kind == data::FieldKind::TypedBinary;
}

// The companion column that holds the extension of the file in `field`, or -1.
int companionOf(const data::Recordset& records, int field) {
  // The companion's name is the field's name plus "kzm", e.g. field "photo" looks up "photokzm".
  return records.fieldIndex(records.field(field).name + QStringLiteral("kzm"));
}

QString extensionOf(const data::Recordset& records, int field) {
  const int companion = companionOf(records, field);
  // The extension is read from the current record and trimmed, e.g. " .xls " gives ".xls". A
  // missing column or blank value gives ".doc".
  const QString extension = companion < 0 ? QString() : records.value(companion).toString().trimmed();
  return extension.isEmpty() ? kNoExtension : extension;
}

// False, after saying why, when the attachment could run once the desktop had it.
bool attachmentMayOpen(ui::Prompter& prompter, const QString& fileName, const QString& extension,
                       const QByteArray& contents) {
  // Any verdict other than Open refuses with a warning; unlike openLink, nothing here asks the
  // user to confirm.
  if (attachmentOpening(extension, contents) == Opening::Open) return true;
  prompter.warn(kCaption, QStringLiteral("附件“%1”可能是可以运行的程序或脚本，为安全起见不能打开。").arg(fileName));
  return false;
}

void editCurrent(data::Recordset& records) {
  // Edit mode is only entered when the record is not already being edited, so an edit in progress
  // is continued rather than restarted.
  if (!data::isEditing(records.state())) records.edit();
}

// Writes the extension companion of `field`, also where its column is read-only.
void setCompanion(data::Recordset& records, int field, const QVariant& extension) {
  // A missing companion column is silently skipped.
  const int companion = companionOf(records, field);
  if (companion < 0) return;
  data::Field& description = records.field(companion);
  const bool readOnly = description.readOnly;
  // The column's read-only flag is lifted only for this write. It is restored on both the normal
  // and the exception path, and the exception is then rethrown.
  description.readOnly = false;
  try {
    records.setValue(companion, extension);
  } catch (...) {
    description.readOnly = readOnly;
    throw;
  }
  description.readOnly = readOnly;
}

}  // namespace

void TfrmDBGrid::buildFileCommands() {
  // The attachment menu offers insert, open and delete. The open and delete actions are kept in
  // members so each cell click can enable them.
  attachmentMenu_ = new QMenu(this);
  attachmentMenu_->setObjectName(QStringLiteral("AttachmentMenu"));
  connect(addCommand(attachmentMenu_, QStringLiteral("插入文件"), "InsertAttachment"),
          &QAction::triggered, this, &TfrmDBGrid::InsertOLEFileClick);
  openAttachment_ = addCommand(attachmentMenu_, QStringLiteral("打开文件"), "OpenAttachment");
  connect(openAttachment_, &QAction::triggered, this, &TfrmDBGrid::OpenOLEFileClick);
  deleteAttachment_ = addCommand(attachmentMenu_, QStringLiteral("删除文件"), "DeleteAttachment");
  connect(deleteAttachment_, &QAction::triggered, this, &TfrmDBGrid::DeleteOLEFileClick);

  connect(grid_, &QAbstractItemView::clicked, this, &TfrmDBGrid::DBGrid1CellClick);
  connect(grid_, &QAbstractItemView::doubleClicked, this, &TfrmDBGrid::openFirstAttachment);
  connect(grid_, &ui::DataGrid::linkActivated, this, &TfrmDBGrid::openLink);
}

// Large-object columns with an extension companion show their attachment; the dictionary's
// document fields are links.
void TfrmDBGrid::applyFileColumnKind(int column) {
  // A file column without an extension companion gets no special kind. The early return also keeps
  // any file column from ever becoming a link.
  const int field = model_->fieldIndexOfColumn(column);
  const data::Field& description = records_->field(field);
  if (holdsFiles(description.kind)) {
    const int companion = companionOf(*records_, field);
    if (companion >= 0) grid_->setAttachmentColumn(column, records_->field(companion).name);
    return;
  }
  if (!context_.state.bareLibrary && data::isTextKind(description.kind) &&
      core::IsDocFileField(*context_.connection, app_.title, description.name))
    grid_->setLinkColumn(column);
}

// Link columns exist only outside a bare library (applyFileColumnKind).
void TfrmDBGrid::openLink(int row, int column) {
  const QVariant value = records_->valueAt(row, model_->fieldIndexOfColumn(column));
  // The cell text is resolved against the program folder; an empty URL means there is nothing to
  // open.
  const QUrl target = linkTarget(value.toString(), context_.user.programFolder);
  if (target.isEmpty()) return;
  // Local files are shown with native separators, other targets with their display string.
  const QString shown =
      target.isLocalFile() ? QDir::toNativeSeparators(target.toLocalFile()) : target.toDisplayString();
  // Refuse only warns, Ask opens only after the user confirms, and Open goes straight to the
  // desktop.
  switch (linkOpening(target)) {
    case Opening::Refuse:
      context_.prompter->warn(kCaption, QStringLiteral("“%1”是可以运行的程序或脚本，为安全起见不能打开。").arg(shown));
      return;
    case Opening::Ask:
      if (!context_.prompter->confirm(kCaption, QStringLiteral("确定要打开“%1”吗？").arg(shown))) return;
      break;
    case Opening::Open:
      break;
  }
  host_.openUrl(target);
}

// Only attachment and picture cells react. The clicked field's name is kept in clickedField_ for
// the menu commands, which look it up again.
void TfrmDBGrid::DBGrid1CellClick(const QModelIndex& index) {
  if (!index.isValid() || !model_) return;
  const ui::CellKind kind = grid_->cellKind(index.column());
  if (kind != ui::CellKind::Attachment && kind != ui::CellKind::Picture) return;
  const int field = model_->fieldIndexOfColumn(index.column());
  clickedField_ = records_->field(field).name;
  if (kind == ui::CellKind::Picture && showPicture(field)) return;
  // An attachment, or a picture column holding something else than a picture.
  const bool stored = !records_->value(field).toByteArray().isEmpty();
  openAttachment_->setEnabled(stored);
  deleteAttachment_->setEnabled(stored);
  if (!editMode_->isChecked())
    openAttachmentAs(field, QStringLiteral("t"));
  else
    attachmentMenu_->popup(QCursor::pos());
}

// Shows a picture column's value in the picture dialog and takes the picture it exports;
// false when the value is no picture.
bool TfrmDBGrid::showPicture(int field) {
  // The result is a null image when the bytes are empty or do not decode as an image, and then the
  // caller treats the cell as an attachment.
  const QImage picture = QImage::fromData(records_->value(field).toByteArray());
  if (picture.isNull()) return false;
  PictureSources sources;
  sources.captureFile = capturedPictureFile();
  TfrmPicture dialog(picture, records_->field(field).displayLabel, *context_.prompter, sources, this);
  // Only the kExported result writes back, using the chosen file, or the capture file when none
  // was chosen. The capture file is removed in either case.
  if (dialog.exec() == TfrmPicture::kExported) {
    const QString chosen = dialog.pictureFilePath();
    loadFileIntoField(field, chosen.isEmpty() ? sources.captureFile : chosen);
    QFile::remove(sources.captureFile);
  }
  return true;
}

// A file that cannot be opened is ignored without a message. The companion extension is not
// touched here.
void TfrmDBGrid::loadFileIntoField(int field, const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QByteArray contents = file.readAll();
  runOnRecords([&](data::Recordset& rows) {
    editCurrent(rows);
    rows.setValue(field, contents);
  });
}

// Writes the attachment to baseName + its extension in the private folder and opens it.
void TfrmDBGrid::openAttachmentAs(int field, const QString& baseName) {
  // An empty value opens nothing. The file name is the base name plus the stored extension, e.g.
  // "t" and ".xls" give "t.xls".
  const QByteArray contents = records_->value(field).toByteArray();
  if (contents.isEmpty()) return;
  const QString extension = extensionOf(*records_, field);
  const QString fileName = baseName + extension;
  if (!attachmentMayOpen(*context_.prompter, fileName, extension, contents)) return;
  const std::optional<QString> written = writePrivateFile(fileName, contents);
  // When no path comes back, the user is told to close the file of that name first.
  if (!written) {
    context_.prompter->message(kCaption,
                               QStringLiteral("请先关闭") + fileName + QStringLiteral("文件，再打开!"),
                               ui::Icon::Warning);
    return;
  }
  host_.openUrl(QUrl::fromLocalFile(*written));
}

// A double click outside the link columns opens the record's first attachment.
void TfrmDBGrid::openFirstAttachment(const QModelIndex& index) {
  // Only text cells react. The first field in field order that holds files and has a companion is
  // opened, and the loop stops there. If that field is empty, nothing opens and later attachments
  // are not tried.
  if (!index.isValid() || !model_ || grid_->cellKind(index.column()) != ui::CellKind::Text) return;
  for (int field = 0; field < records_->fieldCount(); ++field)
    if (holdsFiles(records_->field(field).kind) && companionOf(*records_, field) >= 0) {
      openAttachmentAs(field, QStringLiteral("t"));
      return;
    }
}

void TfrmDBGrid::InsertOLEFileClick() {
  // No recordset, or a remembered field no longer found, gives -1 and the command does nothing.
  const int field = records_ ? records_->fieldIndex(clickedField_) : -1;
  if (field < 0) return;
  const auto chosen = context_.prompter->openFile(QStringLiteral("插入文件"), QString(), kAttachmentFilter);
  if (!chosen) return;
  QFile file(chosen->path);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QByteArray contents = file.readAll();
  const QString suffix = QFileInfo(chosen->path).suffix();
  runOnRecords([&](data::Recordset& rows) {
    editCurrent(rows);
    rows.setValue(field, contents);
    // The companion gets a dot plus the suffix, e.g. "report.xls" gives ".xls". A file without a
    // suffix stores a null string, so extensionOf later falls back to ".doc".
    setCompanion(rows, field, suffix.isEmpty() ? QString() : u'.' + suffix);
  });
}

void TfrmDBGrid::OpenOLEFileClick() {
  const int field = records_ ? records_->fieldIndex(clickedField_) : -1;
  const QByteArray contents = field < 0 ? QByteArray() : records_->value(field).toByteArray();
  if (contents.isEmpty()) return;
  const QString extension = extensionOf(*records_, field);
  // This works like openAttachmentAs, but with the base name "tmp" and the field remembered from
  // the last click.
  const QString fileName = QStringLiteral("tmp") + extension;
  if (!attachmentMayOpen(*context_.prompter, fileName, extension, contents)) return;
  const std::optional<QString> written = writePrivateFile(fileName, contents);
  if (!written) {
    context_.prompter->message(kCaption, QStringLiteral("先关闭") + fileName + QStringLiteral("文件"),
                               ui::Icon::Warning);
    return;
  }
  host_.openUrl(QUrl::fromLocalFile(*written));
}

void TfrmDBGrid::DeleteOLEFileClick() {
  const int field = records_ ? records_->fieldIndex(clickedField_) : -1;
  if (field < 0) return;
  runOnRecords([&](data::Recordset& rows) {
    editCurrent(rows);
    // Both the contents and the extension companion are cleared, so no stale extension remains.
    rows.setValue(field, QVariant());
    setCompanion(rows, field, QVariant());
  });
}

void TfrmDBGrid::MenuInsertPictClick() {
  const int field = records_ ? records_->fieldIndex(clickedField_) : -1;
  if (field < 0) return;
  const auto chosen = context_.prompter->openFile(QStringLiteral("插入图片"), QString(), kPictureFilter);
  // Unlike InsertOLEFileClick, this does not write the companion extension.
  if (chosen) loadFileIntoField(field, chosen->path);
}

void TfrmDBGrid::MenudeletePictClick() {
  const int field = records_ ? records_->fieldIndex(clickedField_) : -1;
  // When there is nothing to delete, the method returns without putting the record into edit mode.
  if (field < 0 || records_->value(field).toByteArray().isEmpty()) return;
  runOnRecords([&](data::Recordset& rows) {
    editCurrent(rows);
    rows.setValue(field, QVariant());
  });
}

}  // namespace qor::grid
