#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <memory>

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

// The form 设备卡片 over 设备, its query panel asking about 编号 (QueryEdit0), 名称 (1),
// 部门 (2), 价格 from and up to (3, 4) and 购置日期 from and up to (5, 6).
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
    const int appId = dict->addApplication(kTitle, "设备", {{"Flag", "0"}});
    dict->addField(kTitle, "名称", {{"Cfield", "设备名称"}});
    dict->logIn("管理员", 0, "");
    dict->openApplication(kTitle);
    dict->context().app.number = appId;
    dict->context().app.deptField = "部门";
  }

  std::unique_ptr<TfrmMdiChildNew> openWithQueryPanel() {
    auto window = std::make_unique<TfrmMdiChildNew>(dict->context(), "设备", kTitle, QString(),
                                                    QString(), nullptr);
    EXPECT_TRUE(window->isReady());
    window->show();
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

  static QLineEdit* entry(const QWidget& window, int n) {
    return formControl<QLineEdit>(window, "QueryEdit" + QString::number(n));
  }
};

TEST_P(FormQuery, TheRecordsShownMatchEveryFilledEntry) {
  auto window = openWithQueryPanel();
  struct Case {
    QList<QPair<int, QString>> entries;
    QStringList shown;
  };
  const Case cases[] = {
      {{{1, "打印"}}, {"0001", "0002"}},
      {{{1, "O'Neil"}}, {"0004"}},
      {{{3, "800"}}, {"0002"}},
      {{{3, "600"}, {4, "1500"}}, {"0001", "0002"}},
      {{{4, "600"}}, {"0003"}},
      {{{5, "2021-01-01"}, {6, "2022-12-31"}}, {"0002", "0003"}},
      {{{2, "财务"}, {4, "1000"}}, {"0003"}},
  };
  for (const Case& c : cases) {
    test::clickButton(*window, "btnClearQuery");
    for (const auto& [n, text] : c.entries) test::typeOver(entry(*window, n), text);
    test::clickButton(*window, "btnQuery");
    EXPECT_EQ(shownNumbers(*window), c.shown) << c.entries.first().second.toStdString();
  }
  test::clickButton(*window, "btnCancelQuery");
  EXPECT_EQ(shownNumbers(*window), QStringList({"0001", "0002", "0003", "0004"}));

  prompter().expectMessage("系统提示", "输入非法的数值！", ui::Icon::Warning);
  test::typeOver(entry(*window, 3), "abc");
  QTest::keyClick(entry(*window, 3), Qt::Key_Return);
  EXPECT_EQ(entry(*window, 3)->text(), "");

  test::clickButton(*window, "btnCloseQuery");
  EXPECT_FALSE(formControl(*window, "QueryPanel")->isVisible());
}

TEST_P(FormQuery, BrowsingOffersTheValuesOfTheUsersOwnRecords) {
  dict->logIn("李四", 2, "财务科");
  auto window = openWithQueryPanel();
  test::whenModalShown([](QWidget& chooser) {
    EXPECT_EQ(chooser.windowTitle(), "选择:设备名称");
    auto* values = formControl<QListWidget>(chooser, "ListBox1");
    QStringList offered;
    for (int i = 0; i < values->count(); ++i) offered << values->item(i)->text();
    offered.sort();
    EXPECT_EQ(offered, QStringList({"扫描仪", "激光打印机"}));
    if (QListWidgetItem* scanner = values->findItems("扫描仪", Qt::MatchExactly).value(0))
      QTest::mouseClick(values->viewport(), Qt::LeftButton, {},
                        values->visualItemRect(scanner).center());
    test::clickButton(chooser, "btnOK");
  });
  test::clickButton(*window, "btnBrowse1");
  EXPECT_EQ(entry(*window, 1)->text(), "扫描仪");
  test::clickButton(*window, "btnQuery");
  EXPECT_EQ(shownNumbers(*window), QStringList({"0003"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, FormQuery, test::kLibraryKinds, test::libraryKindName);

}  // namespace
