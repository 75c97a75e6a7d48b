#pragma once

#include <QIcon>
#include <QList>
#include <QString>

namespace qor::shell {

// The image lists of the navigation views. The tree list holds the node kinds' images
// 0-9; external applications' file icons are appended to it as the views are built. The
// bar list holds the icons that groups and buttons choose by number.
class NavigationImages {
 public:
  NavigationImages();

  // Back to images 0-9.
  void resetTreeImages();
  // Appends the icon of the file; returns its index.
  int appendFileIcon(const QString& filePath);
  QIcon treeIcon(int index) const { return treeImages_.value(index); }
  // The table list's tables: image 3, drawn with image 10 while selected.
  QIcon tableIcon() const { return tableIcon_; }
  const QList<QIcon>& barImages() const { return barImages_; }

 private:
  QList<QIcon> treeImages_;
  QList<QIcon> barImages_;
  QIcon tableIcon_;
};

}  // namespace qor::shell
