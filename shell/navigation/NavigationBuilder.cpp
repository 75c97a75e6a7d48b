#include "shell/navigation/NavigationBuilder.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "core/dictionary/ApplicationChecks.h"
#include "core/dictionary/StatisticsServices.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "shell/navigation/RegistryEdits.h"
#include "users/AppRights.h"

namespace qor::shell {

namespace {

const QString kChildrenSql =
    QStringLiteral("Select * from   usys_system where Parent=:hostid order by ") +
    QLatin1String(kSiblingOrder);

struct RegistryRow {
  int id = 0;
  QString caption;
  QString code;
  QString parentCode;
  QString firstTable;
  QString flag;
  QString owner;
  bool shared = false;
  QString target;

  bool isDirectory() const { return firstTable.isEmpty() && flag.isEmpty(); }
};

QList<RegistryRow> childRows(data::Connection& connection, const QString& parentCode) {
  QList<RegistryRow> rows;
  const auto set =
      data::openRecordset(connection, kChildrenSql, {{QStringLiteral("hostid"), parentCode}});
  for (set->first(); !set->eof(); set->next()) {
    RegistryRow row;
    row.id = set->value(QStringLiteral("id")).toInt();
    row.caption = set->value(QStringLiteral("AppTitle")).toString().trimmed();
    row.code = set->value(QStringLiteral("child")).toString().trimmed();
    row.parentCode = set->value(QStringLiteral("parent")).toString().trimmed();
    row.firstTable = set->value(QStringLiteral("FirstTable")).toString().trimmed();
    row.flag = set->value(QStringLiteral("Flag")).toString().trimmed();
    row.owner = set->value(QStringLiteral("Owner")).toString().trimmed();
    row.shared = set->value(QStringLiteral("ShareFlag")).toBool();
    row.target = set->value(QStringLiteral("ExeFileName")).toString().trimmed();
    rows.append(row);
  }
  return rows;
}

bool isWebTarget(const QString& target) {
  static const QSet<QString> pageSuffixes{QStringLiteral(".HTM"), QStringLiteral(".HTML"),
                                          QStringLiteral(".MHT")};
  const QString suffix = QFileInfo(target).suffix().toUpper().trimmed();
  return target.startsWith(QLatin1String("http://")) || target.startsWith(QLatin1String("www.")) ||
         (!suffix.isEmpty() && pageSuffixes.contains(u'.' + suffix));
}

// The external file as found: the target itself, or the target below the program folder.
QString existingFile(const QString& target, const QString& programFolder) {
  if (target.isEmpty()) return {};
  if (QFileInfo(target).isAbsolute()) return QFileInfo::exists(target) ? target : QString();
  const QString inFolder = QDir(programFolder).filePath(target);
  if (!programFolder.isEmpty() && QFileInfo::exists(inFolder)) return inFolder;
  return QFileInfo::exists(target) ? QFileInfo(target).absoluteFilePath() : QString();
}

class Builder {
 public:
  Builder(data::Connection& connection, const NavigationViewer& viewer)
      : connection_(connection), viewer_(viewer) {}

  Navigation build() {
    addChildren(QStringLiteral("0"), -1);
    return std::move(navigation_);
  }

 private:
  void addChildren(const QString& parentCode, int treeParent) {
    // A code met again further down would send the walk round in a circle.
    if (visiting_.contains(parentCode)) return;
    visiting_.insert(parentCode);
    int lastAdded = -1;
    for (const RegistryRow& row : childRows(connection_, parentCode)) {
      int under = lastAdded;
      if (row.isDirectory()) {
        under = lastAdded =
            add(row, NavigationNode::Origin::Directory, NodeImage::Directory, treeParent);
      } else if (isVisible(row)) {
        under = lastAdded = addApplication(row, treeParent);
      }
      addChildren(row.code, under);
    }
    visiting_.remove(parentCode);
  }

  bool isVisible(const RegistryRow& row) {
    if (viewer_.level == 0) return true;
    if (!row.owner.isEmpty() && row.owner.toUpper() == viewer_.userName.trimmed().toUpper())
      return true;
    const std::optional<users::AppRights> rights =
        users::FindAppRightsRow(connection_, viewer_.userName, row.id);
    return rights ? rights->browse || rights->update : row.shared;
  }

  int addApplication(const RegistryRow& row, int treeParent) {
    QString filePath;
    const int image = imageOf(row, filePath);
    const int index = add(row, NavigationNode::Origin::Application, image, treeParent);
    navigation_.nodes[index].filePath = filePath;
    if (image != NodeImage::Directory && !navigation_.applicationTitles.contains(row.caption))
      navigation_.applicationTitles.append(row.caption);
    if (image == NodeImage::DataForm) addFormViews(row, index);
    return index;
  }

  int imageOf(const RegistryRow& row, QString& filePath) const {
    if (row.flag == QLatin1String("3")) return NodeImage::Module;
    if (row.flag == QLatin1String("2")) {
      if (isWebTarget(row.target)) return NodeImage::WebPage;
      filePath = existingFile(row.target, viewer_.programFolder);
      return filePath.isEmpty() ? NodeImage::MissingFile : NodeImage::FileIcon;
    }
    if (row.firstTable.isEmpty()) return NodeImage::Directory;
    if (row.flag == QLatin1String("0")) return NodeImage::DataForm;
    if (row.flag == QLatin1String("1")) return NodeImage::Grid;
    return NodeImage::Directory;
  }

  void addFormViews(const RegistryRow& row, int formIndex) {
    addView(row, formIndex, NodeImage::Grid);
    if (core::AppHasCodeTables(connection_, row.caption))
      addView(row, formIndex, NodeImage::CodeTable);
    if (core::AppHasValueLists(connection_, row.caption)) addView(row, formIndex, NodeImage::List);
    if (core::AppHasStatFields(connection_, row.caption))
      addView(row, formIndex, NodeImage::Statistics);
  }

  void addView(const RegistryRow& row, int formIndex, int image) {
    NavigationNode node;
    node.origin = NavigationNode::Origin::FormView;
    node.treeParent = formIndex;
    node.caption = row.caption + formViewSuffix(image);
    node.id = row.id;
    node.image = image;
    navigation_.nodes.append(node);
  }

  int add(const RegistryRow& row, NavigationNode::Origin origin, int image, int treeParent) {
    NavigationNode node;
    node.origin = origin;
    node.treeParent = treeParent;
    node.caption = row.caption;
    node.id = row.id;
    node.image = image;
    node.code = row.code;
    node.parentCode = row.parentCode;
    node.target = row.target;
    navigation_.nodes.append(node);
    return int(navigation_.nodes.size()) - 1;
  }

  data::Connection& connection_;
  const NavigationViewer& viewer_;
  Navigation navigation_;
  QSet<QString> visiting_;
};

}  // namespace

Navigation buildNavigation(data::Connection& connection, const NavigationViewer& viewer) {
  return Builder(connection, viewer).build();
}

}  // namespace qor::shell
