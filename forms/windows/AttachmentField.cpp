/*
 * Binds one attachment field of a recordset to a read-only QLineEdit or an OleContainer. The
 * public constructors delegate to a private one that builds the menu, installs the event filter
 * and connects recordset signals; each then records which control it serves and shows the field.
 * The object is a child of the control, so it goes away with it. Every insert or delete goes
 * through change, which opens the record for editing.
 */
#include "forms/windows/AttachmentField.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QUrl>

#include "forms/windows/ChosenFile.h"
#include "forms/windows/OleContainer.h"
#include "grid/AttachmentColumns.h"
#include "grid/commands/DesktopPrompts.h"
#include "platform/data/Recordset.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/Prompter.h"

namespace qor::forms {
namespace {

// The filter is pipe-separated description and pattern pairs, as prompter_.openFile takes it.
const QString kFileFilter = QStringLiteral(
    "Word文档(*.DOC)|*.doc|Excel文档(*.xls)|*.xls|视频文件(*.AVI)|*.avi|其他类型(*.*)|*.*");

}  // namespace

AttachmentField::AttachmentField(QLineEdit& edit, QString field, data::Recordset& records,
                                 ui::Prompter& prompter)
    : AttachmentField(edit, std::move(field), records, prompter, edit.isReadOnly()) {
  edit_ = &edit;
  edit.setReadOnly(true);
  edit.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&edit, &QWidget::customContextMenuRequested, this, &AttachmentField::popUpMenu);
  showAttachment();
}

AttachmentField::AttachmentField(OleContainer& container, QString field, data::Recordset& records,
                                 ui::Prompter& prompter)
    : AttachmentField(container, std::move(field), records, prompter, container.isReadOnly()) {
  container_ = &container;
  showAttachment();
}

AttachmentField::AttachmentField(QWidget& control, QString field, data::Recordset& records,
                                 ui::Prompter& prompter, bool locked)
    : QObject(&control),
      control_(control),
      field_(std::move(field)),
      records_(records),
      prompter_(prompter),
      menu_(new QMenu(&control)),
      locked_(locked) {
  menu_->setObjectName(QStringLiteral("AttachmentMenu"));
  const auto addItem = [this](const char* name, const QString& caption,
                              void (AttachmentField::*run)()) {
    QAction* action = menu_->addAction(caption);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, run);
    return action;
  };
  insertItem_ = addItem("mnuInsertFile", QStringLiteral("插入文件"), &AttachmentField::insertFile);
  addItem("mnuOpenFile", QStringLiteral("打开文件"), &AttachmentField::openFile);
  deleteItem_ = addItem("mnuDeleteFile", QStringLiteral("删除文件"), &AttachmentField::deleteFile);
  control_.installEventFilter(this);

  // These signals carry no arguments the slot needs, so each refreshes the text for the current
  // record.
  for (auto signal :
       {&data::Recordset::afterScroll, &data::Recordset::rowsReset, &data::Recordset::stateChanged})
    connect(&records_, signal, this, &AttachmentField::showAttachment);
  // Any field change refreshes the text, not only this field's.
  connect(&records_, &data::Recordset::fieldChanged, this, &AttachmentField::showAttachment);
}

void AttachmentField::popUpMenu(const QPoint& at) {
  // locked_ takes effect only here: it disables inserting and deleting, while opening stays
  // available.
  insertItem_->setEnabled(!locked_);
  deleteItem_->setEnabled(!locked_);
  // The position is relative to control_, the only object filtered, so it is mapped to screen
  // coordinates.
  menu_->popup(control_.mapToGlobal(at));
}

// The edit opens its file on a double click; the container its menu on a left click.
bool AttachmentField::eventFilter(QObject* watched, QEvent* event) {
  // Consuming the event keeps the edit from handling the double click itself.
  if (edit_ && event->type() == QEvent::MouseButtonDblClick) {
    openFile();
    return true;
  }
  if (!edit_ && event->type() == QEvent::MouseButtonRelease) {
    const auto* click = static_cast<QMouseEvent*>(event);
    if (click->button() == Qt::LeftButton) {
      popUpMenu(click->position().toPoint());
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

int AttachmentField::fieldIndex() const {
  // The result is -1 when the recordset is closed or lacks the field; callers then do nothing.
  return records_.isOpen() ? records_.fieldIndex(field_) : -1;
}

QString AttachmentField::attachmentText() const {
  const int field = fieldIndex();
  // An empty recordset still has a record while a new one is being edited.
  const bool hasRecord = !records_.isEmpty() || data::isEditing(records_.state());
  if (field < 0 || !hasRecord) return {};
  if (records_.value(field).toByteArray().isEmpty())
    return edit_ ? QStringLiteral("无附件,鼠标右键编辑") : QString();
  // A negative companion index means the record has no extension column, and the text falls back
  // to "包含附件".
  const int companion = grid::companionOf(records_, field);
  const QString extension =
      companion < 0 ? QString() : records_.value(companion).toString().trimmed();
  if (extension.isEmpty()) return QStringLiteral("包含附件");
  const QString named = QStringLiteral("包含附件(") + extension + u')';
  // Example: extension ".doc" shows "包含附件(.doc)|双击打开" in the edit and "包含附件(.doc)" in the
  // container.
  return edit_ ? named + QStringLiteral("|双击打开") : named;
}

void AttachmentField::showAttachment() {
  if (edit_)
    edit_->setText(attachmentText());
  else
    container_->setText(attachmentText());
}

void AttachmentField::change(const std::function<void(int field)>& action) {
  const int field = fieldIndex();
  if (field < 0) return;
  // The window title is the caption for any failure that runCommand shows.
  ui::runCommand(prompter_, control_.window()->windowTitle(), [&] {
    // The record enters editing only if it is not already editing; nothing here posts it.
    if (!data::isEditing(records_.state())) records_.edit();
    action(field);
  });
}

void AttachmentField::insertFile() {
  const auto chosen = prompter_.openFile(QStringLiteral("插入文件"), QString(), kFileFilter);
  // A cancelled dialog changes nothing, and so does a file that readChosenFile gives no contents
  // for.
  if (!chosen) return;
  const std::optional<QByteArray> contents = readChosenFile(prompter_, chosen->path);
  if (!contents) return;
  const QString suffix = QFileInfo(chosen->path).suffix();
  change([&](int field) {
    records_.setValue(field, *contents);
    // The extension is stored with its dot, or null when the file has none. Example: "report.xls"
    // stores ".xls".
    grid::setCompanion(records_, field, suffix.isEmpty() ? QVariant() : QVariant(u'.' + suffix));
  });
}

void AttachmentField::openFile() {
  const int field = fieldIndex();
  // This uses the same record test as attachmentText.
  if (field < 0 || (records_.isEmpty() && !data::isEditing(records_.state()))) return;
  const QByteArray contents = records_.value(field).toByteArray();
  if (contents.isEmpty()) return;
  const std::optional<QString> written =
      grid::attachmentFileToOpen(prompter_, contents, grid::attachmentExtension(records_, field),
                                 QStringLiteral("tmp"), QStringLiteral("先关闭%1文件"));
  // The file is opened only when attachmentFileToOpen returns a path, given the stored extension
  // and the base name "tmp".
  if (written) QDesktopServices::openUrl(QUrl::fromLocalFile(*written));
}

void AttachmentField::deleteFile() {
  change([&](int field) {
    records_.setValue(field, QVariant());
    // Clearing the companion too keeps a stale extension from being shown.
    grid::setCompanion(records_, field, QVariant());
  });
}

}  // namespace qor::forms
