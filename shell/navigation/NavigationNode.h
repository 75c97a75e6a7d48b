#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qor::shell {

// The image indexes of the navigation views; each tells a node's kind.
namespace NodeImage {
inline constexpr int Directory = 0;
inline constexpr int DataForm = 1;
inline constexpr int Module = 2;
inline constexpr int Grid = 3;
inline constexpr int Statistics = 5;
inline constexpr int List = 6;
inline constexpr int CodeTable = 7;
inline constexpr int WebPage = 8;
inline constexpr int MissingFile = 9;
// An external application shown with its file's own icon; the views append that icon to
// their image list and use its index (10 and above).
inline constexpr int FileIcon = 10;
}  // namespace NodeImage

// What a data form's view adds to the form's title in its caption: "统计", "列表" or
// "代码表"; nothing for its grid view.
inline QString formViewSuffix(int image) {
  switch (image) {
    case NodeImage::Statistics:
      return QStringLiteral("统计");
    case NodeImage::List:
      return QStringLiteral("列表");
    case NodeImage::CodeTable:
      return QStringLiteral("代码表");
    default:
      return {};
  }
}

// One node of the navigation, as the tree, the bar and the application menu show it.
struct NavigationNode {
  // A directory row of usys_system, an application row (shown as a directory when its
  // kind is unknown or it lacks a main table), or one of the views a data form adds under
  // its own node.
  enum class Origin { Directory, Application, FormView };

  Origin origin = Origin::Directory;
  int treeParent = -1;  // index of the tree parent in Navigation::nodes, -1 at the top
  QString caption;
  int id = 0;  // usys_system.id (a data form's views carry their form's)
  int image = NodeImage::Directory;
  QString code;        // child
  QString parentCode;  // parent
  QString target;      // external applications: ExeFileName, trimmed
  QString filePath;    // image FileIcon: the file whose icon is shown
};

// The navigation in build order: a node's tree parent always comes before it, and the
// order is that of the application registry read depth first by display order.
struct Navigation {
  QList<NavigationNode> nodes;
  QStringList applicationTitles;  // the visible applications' titles (nodes not of image 0)
};

}  // namespace qor::shell
