/*
 * Exercises the data dictionary editor TfrmDict on each library engine, opened by openEditor()
 * over the fixture's tables 设备 and 人员 and their applications. Tests move between tree nodes with
 * choose(), which double-clicks a node by its caption. They read the rows on screen through
 * shown() and the window's Recordset, and they query usys_dict directly through db(). Each
 * question the window asks is scripted on the prompter in advance, together with the button the
 * user presses. The logged list gathers each kind/object pair the editor reports through its
 * callback.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "DictionaryEditorFixture.h"
#include "core/dictionary/CaptionServices.h"
#include "core/dictionary/FieldDescriptionServices.h"
#include "core/dictionary/FieldInputServices.h"
#include "core/dictionary/FieldListServices.h"
#include "core/dictionary/StatisticsServices.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridPrintPreview.h"
#include "support/ModalDialog.h"

using namespace qor;
using test::child;
using ui::Button;
using ui::Icon;

namespace {

const QString kPrompt = "系统提示";
// The suffix Panel3 gets on a fixed node when the logged-in user may not define rows there.
const QString kOnlySystemUsers = "[系统级用户才能定义]";

// A named subclass so the suite can be instantiated once per engine at the end of the file.
class DictionaryEditor : public test::DictionaryEditorTest {};

TEST_P(DictionaryEditor, TheTreeListsTheFixedNodesThenTheGridApplicationsAndForms) {
  auto window = openEditor();
  EXPECT_EQ(window->windowTitle(), "数据字典维护");
  auto* tree = child<QTreeWidget>(*window, "TreeView1");
  QStringList nodes;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) nodes << tree->topLevelItem(i)->text(0);
  // Four top-level nodes: the two fixed ones first, then the two applications the fixture
  // registers with a table. 外部程序 and 设备资产, registered without one, are not listed. The test sorts
  // the application names, so their order among themselves is not checked.
  ASSERT_EQ(nodes.size(), 4);
  EXPECT_EQ(nodes.mid(0, 2), (QStringList{"全部属性", "公有属性"}));
  QStringList applications = nodes.mid(2);
  applications.sort();
  EXPECT_EQ(applications, (QStringList{"人员档案", "设备管理"}));
  EXPECT_EQ(child<QLabel>(*window, "Panel3")->text(), " 全部属性");
  // Opening the window logs one entry before any node is chosen.
  EXPECT_EQ(logged, (QStringList{"进入/数据字典"}));
}

TEST_P(DictionaryEditor, TheGridShowsSixColumnsAndOnlyTheCaptionIsTypedIntoIt) {
  dict->addField("设备管理", "名称", {{"Type", "字符"}});
  auto window = openEditor();
  auto* grid = child<ui::DataGrid>(*window, "DBGrid1");
  const QHeaderView* header = grid->horizontalHeader();
  QStringList titles;
  // The header is walked in visual order through logicalIndex, so titles are compared as the user
  // sees them, while columnAccess takes the logical column; only 中文名称 is editable.
  for (int visual = 0; visual < header->count(); ++visual) {
    const int column = header->logicalIndex(visual);
    const QString title = grid->model()->headerData(column, Qt::Horizontal).toString();
    titles << title;
    EXPECT_EQ(grid->columnAccess(column) == ui::ColumnAccess::Editable, title == "中文名称")
        << title.toStdString();
  }
  EXPECT_EQ(titles, (QStringList{"字段名称", "类型", "大小", "默认值", "中文名称", "窗体名称"}));
}

TEST_P(DictionaryEditor, AnApplicationWithoutRowsIsDescribedFromItsTableOnRequest) {
  auto window = openEditor();
  // Choosing an application with no usys_dict rows asks whether to create them. Yes adds one row
  // per table column, with the caption equal to the field name and IsDefine set to 1.
  prompter()
      .expectMessage(kPrompt, "数据字典中,不存在《设备管理》的信息,要创建吗?", Icon::Information,
                     Button::Yes)
      .offering(Button::Yes | Button::No);
  choose(*window, "设备管理");
  EXPECT_EQ(shown(*window, "EField"),
            (QStringList{"编号", "名称", "单价", "购入日期", "使用状况"}));
  EXPECT_EQ(shown(*window, "Cfield"), shown(*window, "EField"));
  // The SQL types of 设备 become the dictionary's type names: varchar is 字符, float is 浮点 and
  // DateTime is 日期时间. 编号's size of 10 comes from varchar(10).
  EXPECT_EQ(shown(*window, "Type"), (QStringList{"字符", "字符", "浮点", "日期时间", "字符"}));
  EXPECT_EQ(shown(*window, "FieldSize").first(), "10");
  EXPECT_EQ(shown(*window, "IsDefine"), QStringList(5, "1"));
  EXPECT_EQ(child<QLabel>(*window, "Panel3")->text(), " 设备管理");
  EXPECT_EQ(logged.last(), "定义/设备管理[数据字典]");

  // Rows once there are not offered again.
  choose(*window, "全部属性");
  choose(*window, "设备管理");
  EXPECT_EQ(window->records()->recordCount(), 5);
}

TEST_P(DictionaryEditor, FirstFieldListLimitsTheGeneratedRowsAndNoGeneratesNothing) {
  auto window = openEditor();
  // 人员档案's FirstFieldlist of 姓名,性别 limits the generated rows to those two, so 备注 is left out.
  prompter().expectMessage(kPrompt, "数据字典中,不存在《人员档案》的信息,要创建吗?",
                           Icon::Information, Button::Yes);
  choose(*window, "人员档案");
  EXPECT_EQ(shown(*window, "EField"), (QStringList{"姓名", "性别"}));

  prompter().expectMessage(kPrompt, "数据字典中,不存在《设备管理》的信息,要创建吗?",
                           Icon::Information, Button::No);
  choose(*window, "设备管理");
  EXPECT_EQ(window->records()->recordCount(), 0);
  EXPECT_EQ(dictionaryRows(), 2);
}

TEST_P(DictionaryEditor, NodesShowTheirOwnRowsEvenWithAQuoteInTheTitle) {
  // A title holding an apostrophe still selects only its own row. 公有属性 shows the row without an
  // application, and 全部属性 shows all three.
  dict->addApplication("O'Neil的设备", "设备");
  dict->addField("O'Neil的设备", "编号");
  dict->addField("设备管理", "名称");
  dict->addPublicField("备注");
  auto window = openEditor();
  choose(*window, "O'Neil的设备");
  EXPECT_EQ(shown(*window, "EField"), QStringList{"编号"});
  choose(*window, "公有属性");
  EXPECT_EQ(shown(*window, "EField"), QStringList{"备注"});
  choose(*window, "全部属性");
  EXPECT_EQ(window->records()->recordCount(), 3);
}

TEST_P(DictionaryEditor, OnlySystemUsersChangeRowsThroughTheFixedNodes) {
  dict->addField("设备管理", "名称");
  // 张三 logs in at level 3. The editing controls start disabled on the default 全部属性 node and stay
  // so on 公有属性, but are enabled on an application node, where a caption edit posts as usual.
  dict->logIn("张三", 3, "财务科");
  auto window = openEditor();
  auto* deleteButton = child<QPushButton>(*window, "btnDelete");
  auto* insert = child<QToolButton>(*window, "nbInsert");
  auto* caption = child<QLineEdit>(*window, "Cfield");
  EXPECT_FALSE(deleteButton->isEnabled());
  EXPECT_FALSE(insert->isEnabled());
  EXPECT_FALSE(caption->isEnabled());
  choose(*window, "公有属性");
  EXPECT_EQ(child<QLabel>(*window, "Panel3")->text(), " 公有属性" + kOnlySystemUsers);
  EXPECT_FALSE(deleteButton->isEnabled());
  EXPECT_FALSE(insert->isEnabled());
  choose(*window, "设备管理");
  EXPECT_EQ(child<QLabel>(*window, "Panel3")->text(), " 设备管理");
  EXPECT_TRUE(deleteButton->isEnabled());
  EXPECT_TRUE(child<QPushButton>(*window, "btnEdit")->isEnabled());
  EXPECT_TRUE(insert->isEnabled());
  EXPECT_TRUE(caption->isEnabled());
  caption->setText("设备名称");
  child<QToolButton>(*window, "nbPost")->click();
  EXPECT_EQ(db().scalar("select Cfield from usys_dict where EField='名称'").toString(), "设备名称");
}

TEST_P(DictionaryEditor, DeletingTheCollectionOfAllRowsAsksOnceAndEmptiesTheDictionary) {
  dict->addField("设备管理", "名称");
  dict->addField("人员档案", "姓名");
  dict->addPublicField("备注");
  auto window = openEditor();
  // On 全部属性 a single confirmation removes every usys_dict row, the public one included.
  prompter()
      .expectMessage(kPrompt, "是否确定要删除[全部属性]的数据集合?", Icon::Question, Button::Yes)
      .offering(Button::Yes | Button::No);
  child<QPushButton>(*window, "btnDelete")->click();
  EXPECT_EQ(dictionaryRows(), 0);
  EXPECT_EQ(window->records()->recordCount(), 0);
  EXPECT_EQ(logged.last(), "删除/全部属性[数据字典]");
}

TEST_P(DictionaryEditor, DeletingAnApplicationsCollectionLeavesTheOthersAndNoKeepsIt) {
  dict->addField("设备管理", "名称");
  dict->addField("设备管理", "编号");
  dict->addField("人员档案", "姓名");
  auto window = openEditor();
  choose(*window, "设备管理");
  // No keeps all three rows. Yes then removes only the 设备管理 rows and leaves the 人员档案 one.
  prompter().expectMessage(kPrompt, "是否确定要删除[设备管理]的数据集合?", Icon::Question,
                           Button::No);
  child<QPushButton>(*window, "btnDelete")->click();
  EXPECT_EQ(dictionaryRows(), 3);
  prompter().expectMessage(kPrompt, "是否确定要删除[设备管理]的数据集合?", Icon::Question,
                           Button::Yes);
  child<QPushButton>(*window, "btnDelete")->click();
  EXPECT_EQ(db().scalar("select count(*) from usys_dict where TableName='人员档案'").toInt(), 1);
  EXPECT_EQ(dictionaryRows(), 1);
}

TEST_P(DictionaryEditor, TheNavigatorAsksBeforeDeletingOneRow) {
  dict->addField("设备管理", "名称");
  auto window = openEditor();
  auto* remove = child<QToolButton>(*window, "nbDelete");
  // nbDelete removes the current row only after Yes; after No the count stays 1.
  prompter()
      .expectMessage(kPrompt, "确定要删除这条数据吗?", Icon::Question, Button::No)
      .offering(Button::Yes | Button::No);
  remove->click();
  EXPECT_EQ(dictionaryRows(), 1);
  prompter().expectMessage(kPrompt, "确定要删除这条数据吗?", Icon::Question, Button::Yes);
  remove->click();
  EXPECT_EQ(dictionaryRows(), 0);
}

TEST_P(DictionaryEditor, DefaultValuesAndRangesAreCheckedWhenTheirEditIsLeft) {
  dict->addField("设备管理", "单价", {{"Type", "浮点"}});
  auto window = openEditor();
  auto* defaultValue = child<QLineEdit>(*window, "DefaultValue");
  // A 浮点 default that fails to parse is reported on leaving the edit, yet the text stays in the
  // record and is left selected for correction.
  defaultValue->setText("1.5x");
  prompter().expectMessage(kPrompt, "输入值无效，不能作为默认值!", Icon::Error);
  emit defaultValue->editingFinished();
  EXPECT_EQ(window->records()->value("DefaultValue").toString(), "1.5x");
  EXPECT_EQ(defaultValue->selectedText(), "1.5x");

  auto* minimum = child<QLineEdit>(*window, "Minvalue");
  auto* maximum = child<QLineEdit>(*window, "Maxvalue");
  // 9 and 10 are in order and raise nothing. After the swap to 10 and 9, the range error is the
  // only message scripted.
  minimum->setText("9");
  maximum->setText("10");
  emit maximum->editingFinished();
  minimum->setText("10");
  maximum->setText("9");
  prompter().expectMessage(kPrompt, "输入范围错误!", Icon::Error);
  emit maximum->editingFinished();
  EXPECT_TRUE(prompter().done());
}

TEST_P(DictionaryEditor, ANumberBoxTakesTheNumberOnceTypedAndReportsTextThatIsNoneWhenLeft) {
  dict->addField("设备管理", "单价", {{"Type", "浮点"}});
  auto window = openEditor();
  auto* maximum = child<QLineEdit>(*window, "Maxvalue");
  // Partial entries such as - and -5. are accepted while typing, and the record holds -5 once the
  // text reads as a number.
  for (const QString typed : {"-", "-5", "-5."}) maximum->setText(typed);
  EXPECT_EQ(window->records()->value("Maxvalue").toDouble(), -5.0);
  // Text that is no number stays visible until the edit is left. Then an error is shown, the edit
  // falls back to -5, and -5 is what nbPost saves.
  maximum->setText("九");
  EXPECT_EQ(maximum->text(), "九");
  prompter().expectMessage(kPrompt, "", Icon::Error);
  emit maximum->editingFinished();
  EXPECT_EQ(maximum->text(), "-5");
  child<QToolButton>(*window, "nbPost")->click();
  EXPECT_EQ(db().scalar("select Maxvalue from usys_dict").toDouble(), -5.0);
}

TEST_P(DictionaryEditor, FooterAndReminderFlagsFollowTheRowsType) {
  dict->addField("设备管理", "单价", {{"Type", "浮点"}});
  dict->addField("设备管理", "购入日期", {{"Type", "日期时间"}});
  dict->addField("设备管理", "名称", {{"Type", "字符"}});
  auto window = openEditor();
  choose(*window, "设备管理");
  // Over these three cases, sum and average are open to the 浮点 field, count and the reminder flag
  // to the 日期时间 field, and none of them to the 字符 field.
  const struct {
    QString field;
    bool sum, count;
  } cases[] = {{"单价", true, false}, {"购入日期", false, true}, {"名称", false, false}};
  for (const auto& c : cases) {
    ASSERT_TRUE(window->records()->locate("EField", c.field));
    EXPECT_EQ(child<QCheckBox>(*window, "fvtSum")->isEnabled(), c.sum) << c.field.toStdString();
    EXPECT_EQ(child<QCheckBox>(*window, "fvtAvg")->isEnabled(), c.sum) << c.field.toStdString();
    EXPECT_EQ(child<QCheckBox>(*window, "fvtCount")->isEnabled(), c.count) << c.field.toStdString();
    EXPECT_EQ(child<QCheckBox>(*window, "Event")->isEnabled(), c.count) << c.field.toStdString();
  }
}

TEST_P(DictionaryEditor, WhatIsSetInTheEditorIsWhatTheGridsLookUpServicesRead) {
  auto window = openEditor();
  prompter().expectMessage(kPrompt, "", Icon::Information, Button::Yes);
  choose(*window, "设备管理");
  data::Recordset& rows = *window->records();

  // Each change is posted before moving to the next row. The core services then read the same
  // usys_dict rows: the caption, the sum footer, IsNull as a required field, and the Range text as
  // the choice list.
  ASSERT_TRUE(rows.locate("EField", "单价"));
  child<QLineEdit>(*window, "Cfield")->setText("单价(元)");
  child<QCheckBox>(*window, "fvtSum")->click();
  child<QCheckBox>(*window, "IsNull")->click();
  child<QToolButton>(*window, "nbPost")->click();

  ASSERT_TRUE(rows.locate("EField", "使用状况"));
  child<QPlainTextEdit>(*window, "Range")->setPlainText("在用\r\n报废");
  child<QToolButton>(*window, "nbPost")->click();

  EXPECT_EQ(core::GetFieldCaption(db(), core::LibraryKind::Resource, "设备管理", "单价"),
            "单价(元)");
  EXPECT_EQ(core::GetGridTitle(db(), "设备管理", "单价"), "单价(元)");
  EXPECT_EQ(core::GetFooterFields(db(), "设备管理").sum, QStringList{"单价"});
  // Of the two fields asked about, only 单价 was marked, so 编号 is not returned.
  EXPECT_EQ(core::GetRequiredFields(db(), "设备管理", "编号,单价").fields, QStringList{"单价"});
  EXPECT_EQ(core::GetFieldInputRule(db(), "设备管理", "使用状况").choiceList, "在用\r\n报废");
}

TEST_P(DictionaryEditor, ANewRowIsAPublicFieldWithItsNameWritable) {
  // The name edit is read-only on existing rows. nbInsert opens a row with it writable and
  // IsDefine1 checked, and posting saves that row with a null TableName, as a public field.
  auto window = openEditor();
  auto* name = child<QLineEdit>(*window, "EField");
  EXPECT_TRUE(name->isReadOnly());
  child<QToolButton>(*window, "nbInsert")->click();
  EXPECT_FALSE(name->isReadOnly());
  EXPECT_EQ(name->toolTip(), "新的公有属性");
  EXPECT_TRUE(child<QRadioButton>(*window, "IsDefine1")->isChecked());
  name->setText("备注");
  child<QToolButton>(*window, "nbPost")->click();
  EXPECT_EQ(db().scalar("select count(*) from usys_dict where EField='备注' and TableName is null")
                .toInt(),
            1);
  EXPECT_TRUE(name->isReadOnly());
  EXPECT_EQ(name->toolTip(), "只要当添加新的公有属性时，字段名称可以被定义");
}

TEST_P(DictionaryEditor, TheValueSourceShowsItsOwnGroupAndALookupTableOffersItsPlainFields) {
  dict->createTable("部门表", {{"编码", "varchar(4)"}, {"名称", "varchar(20)"}, {"说明", "text"}});
  // The row starts with IsDefine 2, which shows GroupRange. Picking IsDefine0 shows GroupLookup
  // alone, and 0 is the value posted.
  dict->addField("设备管理", "部门", {{"Type", "字符"}, {"IsDefine", 2}});
  auto window = openEditor();
  choose(*window, "设备管理");
  auto* lookup = child<QGroupBox>(*window, "GroupLookup");
  auto* custom = child<QGroupBox>(*window, "GroupCustom");
  auto* range = child<QGroupBox>(*window, "GroupRange");
  EXPECT_TRUE(range->isVisibleTo(window.get()));
  EXPECT_FALSE(lookup->isVisibleTo(window.get()));
  child<QRadioButton>(*window, "IsDefine0")->click();
  EXPECT_TRUE(lookup->isVisibleTo(window.get()));
  EXPECT_FALSE(custom->isVisibleTo(window.get()));
  EXPECT_FALSE(range->isVisibleTo(window.get()));

  auto* table = child<QComboBox>(*window, "FromTable");
  // Offers the library's tables but not usys_dict, which MatchFixedString looks for without regard
  // to letter case.
  EXPECT_GE(table->findText("部门表"), 0);
  EXPECT_LT(table->findText("usys_dict", Qt::MatchFixedString), 0);
  table->setCurrentText("部门表");
  auto* field = child<QComboBox>(*window, "FromFieldName");
  QStringList offered;
  for (int i = 0; i < field->count(); ++i) offered << field->itemText(i);
  // The fields offered for 部门表 start with an empty entry and leave out the text column 说明.
  EXPECT_EQ(offered, (QStringList{"", "编码", "名称"}));
  child<QToolButton>(*window, "nbPost")->click();
  EXPECT_EQ(db().scalar("select FromTable from usys_dict where EField='部门'").toString(),
            "部门表");
  EXPECT_EQ(db().scalar("select IsDefine from usys_dict where EField='部门'").toInt(), 0);
}

TEST_P(DictionaryEditor, TheEditTogglePostsRereadsAndStaysOnTheRow) {
  dict->addField("设备管理", "编号");
  dict->addField("设备管理", "名称");
  auto window = openEditor();
  ASSERT_TRUE(window->records()->locate("EField", "名称"));
  child<QLineEdit>(*window, "Cfield")->setText("设备名称");
  // Changed behind the window while 名称 has an unposted caption. The toggle posts that edit and
  // rereads, so both changes show and the current row is still 名称.
  db().exec("update usys_dict set Cfield='编号' where EField='编号'");
  auto* toggle = child<QPushButton>(*window, "btnEdit");
  toggle->click();
  EXPECT_TRUE(toggle->isChecked());
  EXPECT_EQ(window->records()->state(), data::RecordState::Browse);
  EXPECT_EQ(window->records()->value("EField").toString(), "名称");
  EXPECT_EQ(shown(*window, "Cfield"), (QStringList{"编号", "设备名称"}));
}

// The edit of a row that someone else removed cannot be saved: the node shown stays, and so
// do the rows of the node chosen next, which a delete of the collection would otherwise take.
TEST_P(DictionaryEditor, AnEditThatCannotBeSavedKeepsTheNodeShown) {
  dict->addField("设备管理", "名称");
  dict->addField("人员档案", "姓名");
  auto window = openEditor();
  choose(*window, "设备管理");
  ASSERT_TRUE(window->records()->locate("EField", "名称"));
  child<QLineEdit>(*window, "Cfield")->setText("设备名称");
  db().exec("delete from usys_dict where TableName='设备管理'");
  prompter().expectMessage("", "", Icon::Error);
  choose(*window, "人员档案");
  EXPECT_TRUE(prompter().done());
  EXPECT_EQ(child<QLabel>(*window, "Panel3")->text(), " 设备管理");
  EXPECT_EQ(child<QTreeWidget>(*window, "TreeView1")->currentItem()->text(0), "设备管理");
  EXPECT_EQ(shown(*window, "EField"), QStringList{"名称"});

  // Only once the stuck edit is cancelled does the collection delete go through, and it takes
  // 设备管理's rows, not those of 人员档案, whose choice failed.
  window->records()->cancel();
  prompter().expectMessage(kPrompt, "是否确定要删除[设备管理]的数据集合?", Icon::Question,
                           Button::Yes);
  child<QPushButton>(*window, "btnDelete")->click();
  EXPECT_EQ(db().scalar("select count(*) from usys_dict where TableName='人员档案'").toInt(), 1);
}

TEST_P(DictionaryEditor, PrintPreviewsTheRowsShown) {
  auto window = openEditor();
  // Runs when the preview opens modally. It starts on page 1, and the test waits for allPagesKnown
  // before reading pageCount, then rejects the preview to end the modal loop.
  test::whenModalShown([](QWidget& modal) {
    auto& preview = dynamic_cast<ui::GridPrintPreview&>(modal);
    EXPECT_EQ(preview.currentPage(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.allPagesKnown(); }));
    EXPECT_GE(preview.pageCount(), 1);
    preview.reject();
  });
  window->findChild<QAction*>("Print1")->trigger();
}

// Runs every test above once for each engine in kLibraryKinds, with test names taken from
// libraryKindName.
INSTANTIATE_TEST_SUITE_P(Engines, DictionaryEditor, test::kLibraryKinds, test::libraryKindName);

}  // namespace
