/*
 * Gives a data form's picture label a context menu whose items write the field through store.
 * Store puts the record into edit mode when needed before setting the value. Insert stores a
 * file's bytes as read. The picture dialog and the save item both start from the pixmap the label
 * shows, not from the field's bytes. Clearing stores a null value.
 */
#include "forms/windows/PictureFieldMenu.h"

#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>

#include "forms/windows/ChosenFile.h"
#include "grid/windows/TfrmPicture.h"
#include "platform/data/Recordset.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/Prompter.h"

namespace qor::forms {
namespace {

const QString kPictureFilter = QStringLiteral("All Picture Files|*.bmp;*.jpg;*.jpge");
// The save dialog offers bitmaps only, matching the "bmp" default suffix savePicture gives.
const QString kBitmapFilter = QStringLiteral("位图(*.bmp)|*.bmp");

QAction* addItem(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QLatin1String(name));
  return action;
}

}  // namespace

PictureFieldMenu::PictureFieldMenu(QLabel& picture, QString field, data::Recordset& records,
                                   ui::Prompter& prompter)
    : QObject(&picture),
      picture_(picture),
      field_(std::move(field)),
      records_(records),
      prompter_(prompter),
      menu_(new QMenu(&picture)) {
  setObjectName(QStringLiteral("PictureFieldMenu"));
  menu_->setObjectName(QStringLiteral("PictureMenu"));
  connect(addItem(menu_, "mnuInsertPicture", QStringLiteral("插入图像")), &QAction::triggered, this,
          &PictureFieldMenu::insertPicture);
  connect(addItem(menu_, "mnuShowPicture", QStringLiteral("显示图像")), &QAction::triggered, this,
          &PictureFieldMenu::showPicture);
  connect(addItem(menu_, "mnuSavePicture", QStringLiteral("保存图像")), &QAction::triggered, this,
          &PictureFieldMenu::savePicture);
  connect(addItem(menu_, "mnuClearPicture", QStringLiteral("清除图像")), &QAction::triggered, this,
          &PictureFieldMenu::clearPicture);
  // No scanner is driven here: scanning opens the picture dialog, which takes camera frames.
  connect(addItem(menu_, "mnuScanPicture", QStringLiteral("图像扫描")), &QAction::triggered, this,
          &PictureFieldMenu::showPicture);
  picture_.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&picture_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { menu_->popup(picture_.mapToGlobal(at)); });
}

// Every change goes through here: the record is put into edit mode only when it is not already
// editing, and the change runs in ui::runCommand under the window's title.
void PictureFieldMenu::store(const QVariant& contents) {
  ui::runCommand(prompter_, picture_.window()->windowTitle(), [&] {
    if (!data::isEditing(records_.state())) records_.edit();
    records_.setValue(field_, contents);
  });
}

void PictureFieldMenu::insertPicture() {
  const auto chosen = prompter_.openFile(QStringLiteral("插入图像"), QString(), kPictureFilter);
  if (!chosen) return;
  // The bytes are stored unchecked; if they hold no picture, PictureLabel simply shows nothing for
  // the field.
  if (const auto contents = readChosenFile(prompter_, chosen->path)) store(*contents);
}

void PictureFieldMenu::showPicture() {
  // The label keeps the unscaled pixmap (scaling happens only when painting), so the dialog gets
  // the picture at its own size.
  const QImage shown = picture_.pixmap().toImage();
  if (const auto exported =
          grid::exportedPicture(shown, field_, prompter_, picture_.window(), openCamera_))
    store(*exported);
}

void PictureFieldMenu::savePicture() {
  const QImage shown = picture_.pixmap().toImage();
  // An empty label opens no dialog.
  if (shown.isNull()) return;
  const auto chosen = prompter_.saveFile(QStringLiteral("保存图像"), QString(), kBitmapFilter, 1,
                                         QStringLiteral("bmp"));
  if (!chosen) return;
  QString path = chosen->path;
  // The suffix picks the format QImage writes: "photo" becomes "photo.bmp", while a typed
  // "photo.png" is saved as PNG.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".bmp");
  if (!shown.save(path))
    prompter_.warn(QStringLiteral("系统提示"),
                   QStringLiteral("无法保存文件“%1”。").arg(QFileInfo(path).fileName()));
}

// A null value empties the field.
void PictureFieldMenu::clearPicture() { store(QVariant()); }

}  // namespace qor::forms
