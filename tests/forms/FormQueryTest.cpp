/*
 * Drives the query panel of the 设备卡片 form: ToolButton7 shows it, filled entries filter the form's
 * records when btnPanelQuery is clicked, btnPanelClear empties the entries and btnPanelCancel
 * brings back every record. The fixture seeds four devices, one named with an apostrophe, captions
 * 名称 as 设备名称 and sets 部门 as the department field, so that browsing offers only the logged-in
 * user's department. shownNumbers lists the 编号 of every loaded record, sorted, for comparison with
 * each expected set.
 */
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <memory>

#include "FormFixture.h"
#include "forms/windows/TfrmMdiChildNew.h"
#include "platform/data/Recordset.h"
#include "support/DictionaryFixture.h"
#include "support/FormInput.h"
#include "support/ModalDialog.h"

using namespace qor;
using forms::TfrmMdiChildNew;
using test::formControl;

namespace {

const QString kTitle = "设备卡片";

// The form 设备卡片 over 设备, its query panel asking about 编号 (QueryEdit1), 名称 (2),
// 部门 (3), 价格 from and up to (QueryEdit4, QueryEditTo4) and 购置日期 from and up to (5).
class FormQuery : public test::DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    if (IsSkipped()) return;
    dict->createTable("设备",
                      {{"编号", "varchar(10) PRIMARY KEY"},
                       {"名称", "varchar(20)"},
                       {"部门", "varchar(20)"},
                       {"价格", "float"},
                       {"购置日期", "DateTime"}},
                      {{"0001", "激光打印机", "财务科", 1200, QDate(2020, 1, 5)},
                       {"0002", "针式打印机", "信息科", 800, QDate(2021, 3, 1)},
                       {"0003", "扫描仪", "财务科", 500, QDate(2022, 6, 30)},
                       {"0004", "O'Neil 电脑", "信息科", 3000, QDate(2023, 1, 1)}});
    dict->addApplication(kTitle, "设备", {{"Flag", "0"}});
    dict->addField(kTitle, "名称", {{"Cfield", "设备名称"}});
    dict->enterApplication(kTitle, "管理员", 0, "");
    // Set after entering, so browsing limits its values by 部门.
    dict->context().app.deptField = "部门";
  }

  std::unique_ptr<TfrmMdiChildNew> openWithQueryPanel() {
    auto window = test::openDataForm(dict->context(), "设备", kTitle);
    test::clickButton(*window, "ToolButton7");
    EXPECT_TRUE(formControl(*window, "QueryPanel")->isVisible());
    return window;
  }

  static QStringList shownNumbers(const TfrmMdiChildNew& window) {
    const data::Recordset& records = *window.records();
    QStringList numbers;
    for (int row = 0; row < records.recordCount(); ++row)
      numbers << records.valueAt(row, records.fieldIndex("编号")).toString();
    numbers.sort();
    return numbers;
  }

  static QLineEdit* entry(const QWidget& window, const QString& name) {
    return formControl<QLineEdit>(window, name);
  }
};

TEST_P(FormQuery, TheRecordsShownMatchEveryFilledEntry) {
  auto window = openWithQueryPanel();
  struct Case {
    QList<QPair<QString, QString>> entries;
    QStringList shown;
  };
  // Name entries match part of the text: 打印 finds 0001 and 0002. A lone price 800 matches exactly,
  // giving only 0002; 600 to 1500 gives 1200 and 800; up to 600 alone gives 500. Dates 2021-01-01
  // to 2022-12-31 give 0002 and 0003. 财务 with a price up to 1000 keeps 0003 only, so entries
  // combine with AND.
  const Case cases[] = {
      {{{"QueryEdit2", "打印"}}, {"0001", "0002"}},
      {{{"QueryEdit2", "O'Neil"}}, {"0004"}},
      {{{"QueryEdit4", "800"}}, {"0002"}},
      {{{"QueryEdit4", "600"}, {"QueryEditTo4", "1500"}}, {"0001", "0002"}},
      {{{"QueryEditTo4", "600"}}, {"0003"}},
      {{{"QueryEdit5", "2021-01-01"}, {"QueryEditTo5", "2022-12-31"}}, {"0002", "0003"}},
      {{{"QueryEdit3", "财务"}, {"QueryEditTo4", "1000"}}, {"0003"}},
  };
  for (const Case& c : cases) {
    // Cleared before each case so entries from the case before do not carry over.
    test::clickButton(*window, "btnPanelClear");
    for (const auto& [n, text] : c.entries) test::typeOver(entry(*window, n), text);
    test::clickButton(*window, "btnPanelQuery");
    // The first entry's text names the failing case.
    EXPECT_EQ(shownNumbers(*window), c.shown) << c.entries.first().second.toStdString();
  }
  test::clickButton(*window, "btnPanelCancel");
  // Cancel brings back all four records.
  EXPECT_EQ(shownNumbers(*window), QStringList({"0001", "0002", "0003", "0004"}));

  prompter().expectMessage("系统提示", "输入非法的数值！", ui::Icon::Warning);
  // Typing a letter in a price entry warns and leaves the entry empty.
  test::typeOver(entry(*window, "QueryEdit4"), "x");
  EXPECT_EQ(entry(*window, "QueryEdit4")->text(), "");

  test::clickButton(*window, "btnPanelClose");
  EXPECT_FALSE(formControl(*window, "QueryPanel")->isVisible());
}

TEST_P(FormQuery, BrowsingOffersTheValuesOfTheUsersOwnRecords) {
  // 李四 works in 财务科, so browsing offers only the names of 0001 and 0003.
  dict->logIn("李四", 2, "财务科");
  auto window = openWithQueryPanel();
  test::whenModalShown([](QWidget& chooser) {
    EXPECT_EQ(chooser.windowTitle(), "选择:设备名称");
    auto* values = formControl<QListWidget>(chooser, "ListBox1");
    QStringList offered;
    for (int i = 0; i < values->count(); ++i) offered << values->item(i)->text();
    offered.sort();
    EXPECT_EQ(offered, QStringList({"扫描仪", "激光打印机"}));
    // Clicks the centre of the item so it is selected before OK.
    if (QListWidgetItem* scanner = values->findItems("扫描仪", Qt::MatchExactly).value(0))
      QTest::mouseClick(values->viewport(), Qt::LeftButton, {},
                        values->visualItemRect(scanner).center());
    test::clickButton(chooser, "btnOK");
  });
  test::clickButton(*window, "btnBrowse2");
  EXPECT_EQ(entry(*window, "QueryEdit2")->text(), "扫描仪");
  test::clickButton(*window, "btnPanelQuery");
  // The browsed name then filters as any typed entry does.
  EXPECT_EQ(shownNumbers(*window), QStringList({"0003"}));
}

// Runs every test once per library kind.
INSTANTIATE_TEST_SUITE_P(Engines, FormQuery, test::kLibraryKinds, test::libraryKindName);

}  // namespace
