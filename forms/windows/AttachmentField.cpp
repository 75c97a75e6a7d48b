#include "forms/windows/AttachmentField.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QUrl>

#include "forms/windows/ChosenFile.h"
#include "grid/AttachmentColumns.h"
#include "grid/commands/DesktopPrompts.h"
#include "platform/data/Recordset.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/Prompter.h"

namespace qor::forms {
namespace {

const QString kFileFilter = QStringLiteral(
    "Word文档(*.DOC)|*.doc|Excel文档(*.xls)|*.xls|视频文件(*.AVI)|*.avi|其他类型(*.*)|*.*");

}  // namespace

AttachmentField::AttachmentField(QLineEdit& edit, QString field, data::Recordset& records,
                                 ui::Prompter& prompter)
    : QObject(&edit),
      edit_(edit),
      field_(std::move(field)),
      records_(records),
      prompter_(prompter),
      menu_(new QMenu(&edit)),
      locked_(edit.isReadOnly()) {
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
  edit_.setReadOnly(true);
  edit_.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&edit_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    insertItem_->setEnabled(!locked_);
    deleteItem_->setEnabled(!locked_);
    menu_->popup(edit_.mapToGlobal(at));
  });
  edit_.installEventFilter(this);

  for (auto signal :
       {&data::Recordset::afterScroll, &data::Recordset::rowsReset, &data::Recordset::stateChanged})
    connect(&records_, signal, this, &AttachmentField::showAttachment);
  connect(&records_, &data::Recordset::fieldChanged, this, &AttachmentField::showAttachment);
  showAttachment();
}

bool AttachmentField::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    openFile();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

int AttachmentField::fieldIndex() const {
  return records_.isOpen() ? records_.fieldIndex(field_) : -1;
}

void AttachmentField::showAttachment() {
  const int field = fieldIndex();
  const bool hasRecord = !records_.isEmpty() || data::isEditing(records_.state());
  if (field < 0 || !hasRecord) {
    edit_.clear();
    return;
  }
  if (records_.value(field).toByteArray().isEmpty()) {
    edit_.setText(QStringLiteral("无附件,鼠标右键编辑"));
    return;
  }
  const int companion = grid::companionOf(records_, field);
  const QString extension =
      companion < 0 ? QString() : records_.value(companion).toString().trimmed();
  edit_.setText(extension.isEmpty()
                    ? QStringLiteral("包含附件")
                    : QStringLiteral("包含附件(") + extension + QStringLiteral(")|双击打开"));
}

void AttachmentField::change(const std::function<void(int field)>& action) {
  const int field = fieldIndex();
  if (field < 0) return;
  ui::runCommand(prompter_, edit_.window()->windowTitle(), [&] {
    if (!data::isEditing(records_.state())) records_.edit();
    action(field);
  });
}

void AttachmentField::insertFile() {
  const auto chosen = prompter_.openFile(QStringLiteral("插入文件"), QString(), kFileFilter);
  if (!chosen) return;
  const std::optional<QByteArray> contents = readChosenFile(prompter_, chosen->path);
  if (!contents) return;
  const QString suffix = QFileInfo(chosen->path).suffix();
  change([&](int field) {
    records_.setValue(field, *contents);
    grid::setCompanion(records_, field, suffix.isEmpty() ? QVariant() : QVariant(u'.' + suffix));
  });
}

void AttachmentField::openFile() {
  const int field = fieldIndex();
  if (field < 0 || (records_.isEmpty() && !data::isEditing(records_.state()))) return;
  const QByteArray contents = records_.value(field).toByteArray();
  if (contents.isEmpty()) return;
  const std::optional<QString> written =
      grid::attachmentFileToOpen(prompter_, contents, grid::attachmentExtension(records_, field),
                                 QStringLiteral("tmp"), QStringLiteral("先关闭%1文件"));
  if (written) QDesktopServices::openUrl(QUrl::fromLocalFile(*written));
}

void AttachmentField::deleteFile() {
  change([&](int field) {
    records_.setValue(field, QVariant());
    grid::setCompanion(records_, field, QVariant());
  });
}

}  // namespace qor::forms
