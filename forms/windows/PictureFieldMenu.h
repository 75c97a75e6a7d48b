#pragma once

#include <QObject>
#include <QString>

#include "grid/windows/FrameSource.h"

class QLabel;
class QMenu;

namespace qor::data {
class Recordset;
}
namespace qor::ui {
class Prompter;
}

namespace qor::forms {

// The pop-up menu of a data form's picture field ("PictureMenu"): 插入图像 stores a picture
// file in the field, 显示图像 shows the picture in the picture dialog and stores the picture
// it exports (a file or a camera frame), 保存图像 saves the shown picture as a bitmap,
// 清除图像 empties the field, 图像扫描 opens the picture dialog as 显示图像 does.
class PictureFieldMenu : public QObject {
  Q_OBJECT

 public:
  PictureFieldMenu(QLabel& picture, QString field, data::Recordset& records,
                   ui::Prompter& prompter);

  // Where the picture dialog takes camera frames from (the system's camera by default).
  void setCameraOpener(grid::FrameSourceOpener openCamera) { openCamera_ = std::move(openCamera); }

 private:
  void insertPicture();
  void showPicture();
  void savePicture();
  void clearPicture();
  void store(const QVariant& contents);

  QLabel& picture_;
  QString field_;
  data::Recordset& records_;
  ui::Prompter& prompter_;
  QMenu* menu_;
  grid::FrameSourceOpener openCamera_ = grid::openDefaultCamera;
};

}  // namespace qor::forms
