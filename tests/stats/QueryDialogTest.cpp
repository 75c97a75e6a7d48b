#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "StatsFixture.h"
#include "stats/windows/TfrmQuery.h"
#include "support/ModalDialog.h"

namespace qor::test {
namespace {

using stats::QueryField;

class QueryDialog : public StatsTest {
 protected:
  std::unique_ptr<stats::TfrmQuery> dialog(bool systemUser = true) {
    const QList<QueryField> fields{{"分类", "设备分类", data::FieldKind::String},
                                   {"部门", "部门", data::FieldKind::String},
                                   {"单价", "单价", data::FieldKind::Float},
                                   {"数量", "数量", data::FieldKind::Integer},
                                   {"购置日期", "购置日期", data::FieldKind::DateTime}};
    return std::make_unique<stats::TfrmQuery>(db(), prompter(),
                                              stats::QuerySource{"设备", fields, {}, systemUser});
  }

  static QStringList items(const QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
    return texts;
  }

  static void click(QWidget& window, const char* button) {
    auto* target = window.findChild<QPushButton*>(button);
    ASSERT_NE(target, nullptr) << button;
    QTest::mouseClick(target, Qt::LeftButton);
  }

  static void chooseField(QWidget& window, const QString& caption) {
    auto* fields = window.findChild<QListWidget*>("lstFields");
    fields->setCurrentItem(fields->findItems(caption, Qt::MatchExactly).value(0));
  }
};

TEST_P(QueryDialog, NarrowsTheValuesByPinyinAndFindsTheChosenOne) {
  auto query = dialog();
  whenModalShown([&](QWidget& window) {
    chooseField(window, "设备分类");
    auto* values = window.findChild<QListWidget*>("lstValues");
    QStringList all = items(values);
    all.sort();
    EXPECT_EQ(all, (QStringList{"打印机", "电脑", "电话"}));
    auto* value = window.findChild<QLineEdit*>("edtValue");
    type(value, "dn");
    EXPECT_EQ(items(values), QStringList{"电脑"});
    QTest::mouseClick(values->viewport(), Qt::LeftButton, {},
                      values->visualItemRect(values->item(0)).center());
    EXPECT_EQ(value->text(), "电脑");
    click(window, "btnAdd");
    EXPECT_EQ(items(window.findChild<QListWidget*>("lstConditions")),
              QStringList{"设备分类等于电脑"});
    click(window, "btnOK");
  });
  ASSERT_TRUE(query->ask());
  EXPECT_EQ(query->recordCount(), 3);
}

TEST_P(QueryDialog, OffersNoValuesOnATableOfMoreThan12000Rows) {
  db().exec(
      "insert into 设备 (编号, 分类) with recursive n(i) as (select 10000 union all select i + 1 "
      "from n where i < 21995) select i, '类' || i from n");
  ASSERT_EQ(db().scalar("select count(*) from 设备").toInt(), stats::TfrmQuery::kValueListRows + 1);
  auto query = dialog();
  whenModalShown([&](QWidget& window) {
    chooseField(window, "设备分类");
    EXPECT_EQ(window.findChild<QListWidget*>("lstValues")->count(), 0);
    click(window, "btnCancel");
  });
  EXPECT_FALSE(query->ask());
}

TEST_P(QueryDialog, SortPageMovesFieldsAndTheTickSortsDescending) {
  auto query = dialog();
  query->show();
  auto* unsorted = query->findChild<QListWidget*>("lstUnsorted");
  auto* sorted = query->findChild<QListWidget*>("lstSorted");
  EXPECT_FALSE(query->findChild<QPushButton*>("btnRight")->isEnabled());
  EXPECT_FALSE(query->findChild<QPushButton*>("btnAllLeft")->isEnabled());
  for (const char* caption : {"数量", "单价"}) {
    unsorted->setCurrentItem(unsorted->findItems(caption, Qt::MatchExactly).value(0));
    click(*query, "btnRight");
  }
  EXPECT_EQ(items(sorted), (QStringList{"数量", "单价"}));
  EXPECT_TRUE(query->findChild<QPushButton*>("btnAllLeft")->isEnabled());
  sorted->item(1)->setCheckState(Qt::Checked);
  EXPECT_EQ(rows("select 编号 from 设备 order by " + query->order()),
            (QStringList{"0004", "0003", "0001", "0005", "0002"}));

  sorted->setCurrentRow(1);
  click(*query, "btnUp");
  EXPECT_EQ(items(sorted), (QStringList{"单价", "数量"}));
  EXPECT_FALSE(query->findChild<QPushButton*>("btnUp")->isEnabled());
  click(*query, "btnAllLeft");
  EXPECT_EQ(sorted->count(), 0);
  EXPECT_EQ(unsorted->count(), 5);
  EXPECT_TRUE(query->order().isEmpty());
}

// The condition is tried once, as written: the engine's words say what is wrong, and the
// dialog stays open for a correction.
TEST_P(QueryDialog, AFailedQueryIsTriedOnceAndShowsTheEngineError) {
  auto query = dialog(true);
  whenModalShown([&](QWidget& window) {
    click(window, "btnEdit");
    auto* text = window.findChild<QPlainTextEdit*>("memCondition");
    ASSERT_FALSE(text->isReadOnly());
    type(text, "单价 = = 1");
    prompter().expectMessage("系统提示", "输入的查询条件错误!", ui::Icon::Error);
    click(window, "btnOK");
    EXPECT_TRUE(window.isVisible());
    ASSERT_FALSE(prompter().asked().isEmpty());
    EXPECT_NE(prompter().asked().last().detail.indexOf("syntax"), -1);
    text->clear();
    type(text, "\"单价\" > 4000");
    click(window, "btnOK");
  });
  ASSERT_TRUE(query->ask());
  EXPECT_EQ(query->recordCount(), 2);
  EXPECT_EQ(query->condition().text, "\"单价\" > 4000");
}

TEST_P(QueryDialog, OnlyTheSystemUserEditsTheSql) {
  auto query = dialog(false);
  query->show();
  EXPECT_FALSE(query->findChild<QPushButton*>("btnEdit")->isEnabled());
  EXPECT_TRUE(query->findChild<QPlainTextEdit*>("memCondition")->isReadOnly());
}

INSTANTIATE_TEST_SUITE_P(Engines, QueryDialog, kSqliteLibrary, libraryKindName);

}  // namespace
}  // namespace qor::test
