#include "shell/navigation/NavigationImages.h"

#include <QFileIconProvider>
#include <QFileInfo>

namespace qor::shell {

namespace {

constexpr int kTreeImages = 10;
constexpr int kBarImages = 32;

QIcon resourceIcon(const char* list, int index) {
  return QIcon(QStringLiteral(":/qor/icons/%1/%2.png")
                   .arg(QLatin1String(list))
                   .arg(index, 2, 10, QChar(u'0')));
}

}  // namespace

NavigationImages::NavigationImages() {
  resetTreeImages();
  for (int i = 0; i < kBarImages; ++i) barImages_.append(resourceIcon("bar", i));
  tableIcon_ = treeImages_.at(3);
  const QIcon selected = resourceIcon("tree", 10);
  for (const QSize& size : selected.availableSizes())
    tableIcon_.addPixmap(selected.pixmap(size), QIcon::Selected);
}

void NavigationImages::resetTreeImages() {
  treeImages_.clear();
  for (int i = 0; i < kTreeImages; ++i) treeImages_.append(resourceIcon("tree", i));
}

int NavigationImages::appendFileIcon(const QString& filePath) {
  treeImages_.append(QFileIconProvider().icon(QFileInfo(filePath)));
  return int(treeImages_.size()) - 1;
}

}  // namespace qor::shell
