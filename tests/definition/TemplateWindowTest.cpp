/*
 * Drives the template definition window. It lists applications in a tree, keeps Word templates in
 * usys_dotab with field mappings in usys_dotab1, and keeps Excel templates in usys_xlstab with
 * column mappings in usys_xlstab1. The fixture builds two tables and two owned applications and
 * logs in as admin. Its open() runs FormCreate before showing the window and records each template
 * path the window asks to open. Tests act on widgets found by object name, queue prompter answers
 * before the click that asks, and check results by querying the library.
 */
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "core/library/AppContext.h"
#include "definition/windows/TfrmTemplate.h"
#include "platform/data/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "support/Child.h"
#include "support/DictionaryFixture.h"
#include "support/FormInput.h"

using namespace qor;
using definition::TfrmTemplate;
using test::child;
using ui::Button;
using ui::Icon;

namespace {

const QString kPrompt = "系统提示";

class TemplateWindow : public test::DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    // A skipped engine returns before any fixture table is made.
    if (IsSkipped()) return;
    dict->createTable("设备",
                      {{"编号", "varchar(10)"}, {"名称", "varchar(20)"}, {"价格", "float"}});
    dict->createTable("人员", {{"姓名", "varchar(10)"}});
    // 设备管理 is owned by 张三 and 人员管理 by 李四, which the visibility test relies on.
    dict->addApplication("设备管理", "设备", {{"Owner", "张三"}});
    dict->addApplication("人员管理", "人员", {{"Owner", "李四"}, {"Flag", "0"}});
    // Template paths are resolved against this folder, as the double-click test shows.
    dict->context().user.programFolder = library->folder();
    // Logs in as admin, the user who sees every application in the first test.
    dict->logIn("admin", 0, "");
  }

  std::unique_ptr<TfrmTemplate> open() {
    auto window = std::make_unique<TfrmTemplate>(dict->context(),
                                                 [this](const QString& path) { opened << path; });
    // FormCreate must succeed here; a false result means the window declined to open.
    EXPECT_TRUE(window->FormCreate());
    window->show();
    // Waiting until the window is exposed makes item geometry valid for the clicks by position
    // that follow.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
  }

  static QStringList applications(TfrmTemplate& window) {
    QTreeWidgetItem* root = child<QTreeWidget>(window, "TreeView1")->topLevelItem(0);
    QStringList titles;
    for (int i = 0; i < root->childCount(); ++i) titles << root->child(i)->text(0);
    titles.sort();
    // The root's text comes first and its children follow sorted, so the tree's own order does not
    // matter.
    return QStringList{root->text(0)} + titles;
  }

  static void doubleClickNode(TfrmTemplate& window, const QString& text) {
    auto* tree = child<QTreeWidget>(window, "TreeView1");
    const auto items = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    // Exactly one node must carry the text; any other count fails the test before clicking.
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    test::doubleClickCell(*tree, tree->visualItemRect(items.first()).center());
  }

  static void click(TfrmTemplate& window, const char* button) {
    child<QPushButton>(window, button)->click();
  }

  static void showExcel(TfrmTemplate& window) {
    auto* tabs = child<QTabBar>(window, "PageControl2");
    // Clicking the second tab switches the window to Excel templates.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  }

  // The first column's values, sorted unless the statement orders them.
  QStringList column(const QString& sql) {
    QStringList values;
    const auto rows = data::openRecordset(db(), sql);
    for (rows->first(); !rows->eof(); rows->next()) values << rows->value(0).toString();
    // Only a statement containing the text "order by" is left unsorted.
    if (!sql.contains("order by")) values.sort();
    return values;
  }

  QStringList opened;
};

TEST_P(TemplateWindow, ASystemUserSeesEveryApplicationAnOwnerOnlyHisAndHisTemplates) {
  dict->insertRow("usys_dotab",
                  {{"AppName", "设备管理"}, {"TableName", "设备"}, {"DotName", "a.docx"}});
  dict->insertRow("usys_dotab",
                  {{"AppName", "人员管理"}, {"TableName", "人员"}, {"DotName", "b.docx"}});
  auto window = open();
  EXPECT_EQ(window->windowTitle(), "模板定义--WORD模板");
  EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
  EXPECT_EQ(applications(*window), (QStringList{"全部模板", "人员管理", "设备管理"}));
  EXPECT_EQ(window->templates()->recordCount(), 2);
  // The window is destroyed before the next login, so the next open reads everything again.
  window.reset();

  // A quote in the owner's name is a value like any other.
  db().exec("update usys_system set Owner='张''三' where AppTitle='设备管理'");
  // Logs in as the owner of 设备管理 with level 2, who sees only that application and its single
  // template.
  dict->logIn("张'三", 2, "");
  window = open();
  EXPECT_EQ(applications(*window), (QStringList{"全部模板", "设备管理"}));
  ASSERT_EQ(window->templates()->recordCount(), 1);
  EXPECT_EQ(window->templates()->value("DotName").toString(), "a.docx");
  // For this user every editing button starts disabled.
  for (const char* button : {"btnAdd", "btnDelete", "btnSelect", "btnProperty"})
    EXPECT_FALSE(child<QPushButton>(*window, button)->isEnabled()) << button;
}

TEST_P(TemplateWindow, AWordTemplateIsAddedGivenItsFileAndMappedFieldByField) {
  auto window = open();
  // The warning is meant for the first btnAdd, made after double-clicking the root node; the
  // second add, after choosing 设备管理, inserts the row.
  prompter().expectMessage(kPrompt, "请选择窗体名称！", Icon::Warning);
  doubleClickNode(*window, "设备管理");
  doubleClickNode(*window, "全部模板");
  click(*window, "btnAdd");
  doubleClickNode(*window, "设备管理");
  click(*window, "btnAdd");
  EXPECT_EQ(column("select AppName from usys_dotab"), QStringList{"设备管理"});
  EXPECT_EQ(column("select TableName from usys_dotab"), QStringList{"设备"});

  const QString chosen = QDir(library->folder()).filePath("模板/设备卡.docx");
  // The chosen file lies inside the program folder and is stored relative to it.
  prompter().expectOpenFile("", ui::FileChoice{chosen, 1});
  click(*window, "btnSelect");
  // The file filter the window passed is read back from the prompter's log.
  EXPECT_EQ(prompter().asked().last().text, "Word文档(*.docx;*.dotx)|*.docx;*.dotx");
  EXPECT_EQ(column("select DotName from usys_dotab"), QStringList{"模板/设备卡.docx"});

  // Property definition turns to the second page and makes one mapping per table field, each
  // bookmark named after its field.
  click(*window, "btnProperty");
  ASSERT_NE(window->mappings(), nullptr);
  EXPECT_EQ(child<QTabWidget>(*window, "PageControl1")->currentIndex(), 1);
  QStringList fields{"编号", "名称", "价格"};
  fields.sort();
  EXPECT_EQ(column("select Field from usys_dotab1"), fields);
  EXPECT_EQ(column("select BookMark from usys_dotab1"), fields);
  EXPECT_EQ(window->mappings()->recordCount(), 3);
  auto* mappingGrid = child<ui::DataGrid>(*window, "DBGrid2");
  EXPECT_EQ(mappingGrid->model()->headerData(1, Qt::Horizontal).toString(), "书签(文字型窗体域)");

  // A second 属性定义 keeps what was defined.
  prompter()
      .expectMessage(kPrompt, "确定要删除这条模板属性吗?", Icon::Question, Button::No)
      .offering(Button::Yes | Button::No);
  prompter().expectMessage(kPrompt, "确定要删除这条模板属性吗?", Icon::Question, Button::Yes);
  child<QToolButton>(*window, "nbDelete")->click();
  child<QToolButton>(*window, "nbDelete")->click();
  click(*window, "btnReturn");
  click(*window, "btnProperty");
  EXPECT_EQ(window->mappings()->recordCount(), 2);
  EXPECT_EQ(db().scalar("select count(*) from usys_dotab1").toInt(), 2);
}

TEST_P(TemplateWindow, OnlyTheFieldsOfTheFieldListAreMappedToColumnsInOrder) {
  // Limits the field list to two fields, which the Excel mapping numbers as columns 1 and 2 in
  // list order.
  db().exec("update usys_system set FirstFieldlist='编号,价格' where AppTitle='设备管理'");
  auto window = open();
  showExcel(*window);
  EXPECT_EQ(window->windowTitle(), "模板定义--EXCEL模板");
  EXPECT_TRUE(child<QGroupBox>(*window, "GroupBox1")->isVisible());
  doubleClickNode(*window, "设备管理");
  click(*window, "btnAdd");
  // The new Excel row starts with first row 2, sheet1 and a placeholder report name.
  const auto row = data::openRecordset(db(), "select * from usys_xlstab");
  ASSERT_EQ(row->recordCount(), 1);
  EXPECT_EQ(row->value("Firstrow").toInt(), 2);
  EXPECT_EQ(row->value("sheetname").toString(), "sheet1");
  EXPECT_EQ(row->value("reportname").toString(), "[输入报表名称]");
  EXPECT_EQ(child<QLineEdit>(*window, "reportname")->text(), "[输入报表名称]");

  click(*window, "btnProperty");
  EXPECT_EQ(column("select Field from usys_xlstab1 order by col"), (QStringList{"编号", "价格"}));
  EXPECT_EQ(column("select col from usys_xlstab1 order by col"), (QStringList{"1", "2"}));

  // A report name typed last is stored when the window closes.
  click(*window, "btnReturn");
  auto* reportName = child<QLineEdit>(*window, "reportname");
  reportName->clear();
  QTest::keyClicks(reportName, "Report 1");
  window->close();
  EXPECT_EQ(column("select reportname from usys_xlstab"), QStringList{"Report 1"});
}

TEST_P(TemplateWindow, AMissingTableAndADeleteAreReportedAndAsked) {
  // A template whose table does not exist in the library.
  dict->insertRow("usys_dotab",
                  {{"AppName", "设备管理"}, {"TableName", "不存在的表"}, {"DotName", "a.docx"}});
  auto window = open();
  doubleClickNode(*window, "设备管理");
  prompter().expectMessage(kPrompt, "数据表不存在...", Icon::Error);
  // The error keeps the window on its first page instead of opening the mappings.
  click(*window, "btnProperty");
  EXPECT_EQ(child<QTabWidget>(*window, "PageControl1")->currentIndex(), 0);

  // No on the first delete keeps the row, and Yes on the second removes it.
  prompter()
      .expectMessage(kPrompt, "确定要删除这条数据吗?", Icon::Question, Button::No)
      .offering(Button::Yes | Button::No);
  click(*window, "btnDelete");
  EXPECT_EQ(db().scalar("select count(*) from usys_dotab").toInt(), 1);
  prompter().expectMessage(kPrompt, "确定要删除这条数据吗?", Icon::Question, Button::Yes);
  click(*window, "btnDelete");
  EXPECT_EQ(db().scalar("select count(*) from usys_dotab").toInt(), 0);
}

TEST_P(TemplateWindow, ADoubleClickedTemplateOpensFromTheProgramFolderAfterTheQuestion) {
  // Creates an empty file so that the stored template path exists.
  QDir(library->folder()).mkpath("模板");
  QFile file(QDir(library->folder()).filePath("模板/卡.docx"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  dict->insertRow("usys_dotab",
                  {{"AppName", "设备管理"}, {"TableName", "设备"}, {"DotName", "模板/卡.docx"}});
  auto window = open();
  auto* grid = child<ui::DataGrid>(*window, "DBGrid1");
  const QPoint cell = grid->visualRect(grid->model()->index(0, 0)).center();
  prompter()
      .expectMessage(kPrompt, "确认打开当前选择的模板文件吗？", Icon::Question, Button::No)
      .offering(Button::Yes | Button::No);
  // Answering No opens nothing.
  test::doubleClickCell(*grid, cell);
  EXPECT_TRUE(opened.isEmpty());
  prompter().expectMessage(kPrompt, "确认打开当前选择的模板文件吗？", Icon::Question, Button::Yes);
  test::doubleClickCell(*grid, cell);
  // The opened path joins the program folder with the stored relative path.
  EXPECT_EQ(opened, QStringList{QDir(library->folder()).filePath("模板/卡.docx")});
}

TEST_P(TemplateWindow, ALibraryWithoutTemplateTablesGetsThemOnRequest) {
  // Drops all four template tables so that the window must offer to create them.
  for (const char* table : {"usys_dotab", "usys_dotab1", "usys_xlstab", "usys_xlstab1"})
    db().exec(QString("drop table ") + table);
  {
    TfrmTemplate declined(dict->context());
    prompter()
        .expectMessage("系统信息", "你使用的可能是升级版，确定要使用模板定义功能吗", Icon::Question,
                       Button::No)
        .offering(Button::Yes | Button::No);
    // Declining makes FormCreate fail and creates no table.
    EXPECT_FALSE(declined.FormCreate());
    EXPECT_FALSE(db().tableExists("usys_dotab"));
  }
  prompter().expectMessage("系统信息", "你使用的可能是升级版，确定要使用模板定义功能吗",
                           Icon::Question, Button::Yes);
  // Answering Yes through open() creates all four tables, after which both Word and Excel adds
  // work.
  auto window = open();
  for (const char* table : {"usys_dotab", "usys_dotab1", "usys_xlstab", "usys_xlstab1"})
    EXPECT_TRUE(db().tableExists(table)) << table;
  doubleClickNode(*window, "设备管理");
  click(*window, "btnAdd");
  EXPECT_EQ(db().scalar("select count(*) from usys_dotab").toInt(), 1);
  showExcel(*window);
  click(*window, "btnAdd");
  EXPECT_EQ(db().scalar("select count(*) from usys_xlstab").toInt(), 1);
}

// Runs every window test once per library kind.
INSTANTIATE_TEST_SUITE_P(Engines, TemplateWindow, test::kLibraryKinds, test::libraryKindName);

}  // namespace
