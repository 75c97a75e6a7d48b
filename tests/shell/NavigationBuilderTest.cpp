#include <gtest/gtest.h>
#include <QFile>

#include "shell/navigation/NavigationBuilder.h"
#include "support/DictionaryFixture.h"
#include "support/LibraryFixture.h"

using qor::shell::Navigation;
using qor::shell::NavigationNode;
using qor::shell::NavigationViewer;
namespace NodeImage = qor::shell::NodeImage;

namespace {

class NavigationBuilding : public qor::test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    if (!IsSkipped()) dict = std::make_unique<qor::test::DictionaryFixture>(*library);
  }
  // A usys_system row under the parent code with its own code; a grid application unless
  // the columns say otherwise.
  int addRow(const QString& title, const QString& parent, const QString& code,
             QVariantMap columns = {}) {
    columns.insert("parent", parent);
    columns.insert("child", code);
    columns.insert("AppTitle", title);
    if (!columns.contains("Flag")) columns.insert("Flag", "1");
    if (!columns.contains("FirstTable")) columns.insert("FirstTable", "设备");
    dict->insertRow("usys_system", columns);
    return library->connection().scalar("select max(id) from usys_system").toInt();
  }
  void addDirectory(const QString& title, const QString& parent, const QString& code,
                    int order = 0) {
    addRow(title, parent, code,
           {{"Flag", QVariant()}, {"FirstTable", QVariant()}, {"dispID", order}});
  }
  Navigation build(const QString& user = "li", int level = 1) {
    return qor::shell::buildNavigation(library->connection(),
                                       NavigationViewer{user, level, library->folder()});
  }
  static const NavigationNode* find(const Navigation& navigation, const QString& caption) {
    for (const NavigationNode& node : navigation.nodes)
      if (node.caption == caption) return &node;
    return nullptr;
  }
  static QStringList childrenOf(const Navigation& navigation, const QString& caption) {
    QStringList children;
    for (const NavigationNode& node : navigation.nodes)
      if (node.treeParent >= 0 && navigation.nodes[node.treeParent].caption == caption &&
          &navigation.nodes[node.treeParent] != &node)
        children.append(node.caption + "/" + QString::number(node.image));
    return children;
  }

  std::unique_ptr<qor::test::DictionaryFixture> dict;
};

TEST_P(NavigationBuilding, ApplicationsAreShownByOwnerLevelRightsRowAndShareFlag) {
  struct Case {
    const char* title;
    const char* owner;
    bool shared;
    std::optional<std::pair<bool, bool>> rightsRow;  // browse, update
    bool shownToUser;
  };
  const Case cases[] = {
      {"own", "LI", false, std::nullopt, true},  // owner compared upper-cased
      {"foreign", "wang", false, std::nullopt, false},
      {"shared", "wang", true, std::nullopt, true},
      {"browsable", "wang", false, std::pair{true, false}, true},
      {"updatable", "wang", false, std::pair{false, true}, true},
      {"shared but denied", "wang", true, std::pair{false, false}, false},
  };
  QStringList expected;
  for (int i = 0; i < int(std::size(cases)); ++i) {
    const Case& c = cases[i];
    const int id = addRow(c.title, "0", QString::number(i + 1),
                          {{"Owner", c.owner}, {"ShareFlag", c.shared}, {"dispID", i}});
    if (c.rightsRow)
      dict->insertRow("usys_displist", {{"Appid", id},
                                        {"UserID", "li"},
                                        {"browseRight", c.rightsRow->first},
                                        {"updateRight", c.rightsRow->second},
                                        {"addRight", true}});
    if (c.shownToUser) expected.append(c.title);
  }
  EXPECT_EQ(build("li", 1).applicationTitles, expected);
  EXPECT_EQ(build("li", 3).applicationTitles, expected);
  EXPECT_EQ(build("li", 0).applicationTitles.size(), int(std::size(cases)));
}

TEST_P(NavigationBuilding, NodeKindsAndImagesFollowFlagTableAndTarget) {
  QFile file(library->folder() + "/tool.sh");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  QFile deleted(library->folder() + "/deleted.sh");
  ASSERT_TRUE(deleted.open(QIODevice::WriteOnly));
  deleted.close();
  ASSERT_TRUE(deleted.remove());
  struct Case {
    const char* title;
    QVariantMap columns;
    int image;
  };
  const QList<Case> cases = {
      {"表格", {}, NodeImage::Grid},
      {"窗体", {{"Flag", "0"}}, NodeImage::DataForm},
      {"模块", {{"Flag", "3"}, {"FirstTable", QVariant()}}, NodeImage::Module},
      {"无主表", {{"Flag", "1"}, {"FirstTable", ""}}, NodeImage::Directory},
      {"未知类别", {{"Flag", "7"}}, NodeImage::Directory},
      {"网址",
       {{"Flag", "2"}, {"FirstTable", QVariant()}, {"ExeFileName", "www.example.com"}},
       NodeImage::WebPage},
      {"网页",
       {{"Flag", "2"}, {"FirstTable", QVariant()}, {"ExeFileName", "doc/page.htm "}},
       NodeImage::WebPage},
      {"工具",
       {{"Flag", "2"}, {"FirstTable", QVariant()}, {"ExeFileName", "tool.sh"}},
       NodeImage::FileIcon},
      {"已删除",
       {{"Flag", "2"}, {"FirstTable", QVariant()}, {"ExeFileName", "deleted.sh"}},
       NodeImage::MissingFile},
  };
  for (int i = 0; i < cases.size(); ++i) {
    QVariantMap columns = cases[i].columns;
    columns.insert("dispID", i);
    addRow(cases[i].title, "0", QString::number(i + 1), columns);
  }
  const Navigation navigation = build("admin", 0);
  for (const Case& c : cases) {
    const NavigationNode* node = find(navigation, c.title);
    ASSERT_NE(node, nullptr) << c.title;
    EXPECT_EQ(node->image, c.image) << c.title;
    EXPECT_EQ(node->origin, NavigationNode::Origin::Application) << c.title;
  }
  EXPECT_EQ(find(navigation, "工具")->filePath, library->folder() + "/tool.sh");
  // Applications shown as directories are not titles one can open.
  EXPECT_FALSE(navigation.applicationTitles.contains("无主表"));
  EXPECT_TRUE(navigation.applicationTitles.contains("已删除"));
}

TEST_P(NavigationBuilding, DataFormGetsItsGridViewAndTheViewsItsDictionaryOffers) {
  addRow("简单窗体", "0", "1", {{"Flag", "0"}, {"dispID", 1}});
  addRow("完整窗体", "0", "2", {{"Flag", "0"}, {"dispID", 2}});
  dict->addField("简单窗体", "编号");
  dict->addField("完整窗体", "部门", {{"FromTable", "部门表"}});
  dict->addField("完整窗体", "状态", {{"Range", "在用\r\n报废"}});
  dict->addField("完整窗体", "类别", {{"CountFlag", true}});
  const Navigation navigation = build("admin", 0);
  EXPECT_EQ(childrenOf(navigation, "简单窗体"), QStringList{"简单窗体/3"});
  EXPECT_EQ(childrenOf(navigation, "完整窗体"),
            (QStringList{"完整窗体/3", "完整窗体代码表/7", "完整窗体列表/6", "完整窗体统计/5"}));
}

TEST_P(NavigationBuilding, TreeFollowsCodesInDisplayOrderAndRowsUnderHiddenApplicationsMoveUp) {
  addDirectory("后", "0", "1", 2);
  addDirectory("前", "0", "2", 1);
  addRow("可见", "2", "3", {{"ShareFlag", true}, {"dispID", 1}});
  addRow("隐藏", "2", "4", {{"Owner", "wang"}, {"dispID", 2}});
  addRow("隐藏之下", "4", "5", {{"ShareFlag", true}});
  addRow("顶层隐藏", "0", "6", {{"Owner", "wang"}, {"dispID", 0}});
  addRow("顶层隐藏之下", "6", "7", {{"ShareFlag", true}});
  const Navigation navigation = build("li", 3);
  QStringList order;
  for (const NavigationNode& node : navigation.nodes) order.append(node.caption);
  EXPECT_EQ(order, (QStringList{"顶层隐藏之下", "前", "可见", "隐藏之下", "后"}));
  EXPECT_EQ(find(navigation, "顶层隐藏之下")->treeParent, -1);
  EXPECT_EQ(childrenOf(navigation, "前"), QStringList{"可见/3"});
  EXPECT_EQ(childrenOf(navigation, "可见"), QStringList{"隐藏之下/3"});
}

TEST_P(NavigationBuilding, ARowThatIsItsOwnAncestorDoesNotLoop) {
  addDirectory("甲", "0", "1");
  addDirectory("乙", "1", "0");
  EXPECT_EQ(build("admin", 0).nodes.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, NavigationBuilding, qor::test::kLibraryKinds,
                         qor::test::libraryKindName);

}  // namespace
