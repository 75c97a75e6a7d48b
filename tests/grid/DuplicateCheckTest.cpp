#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "grid/windows/TfrmCheck.h"
#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "support/Child.h"
#include "support/DictionaryFixture.h"

using namespace qor;
using grid::TableAccess;
using grid::TfrmCheck;
using test::child;

namespace {

const QString kCaption = "数据查重";

// The asset register of an application 资产管理, with groups of equal values: a name and model
// pair three times, a pair with an empty date, a model holding a quote, models stored empty
// and null.
class DuplicateCheck : public test::DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    if (IsSkipped()) return;
    const QDate bought(2024, 1, 5);
    dict->createTable("资产",
                      {{"编号", "varchar(10) PRIMARY KEY"},
                       {"名称", "varchar(20)"},
                       {"型号", "varchar(20)"},
                       {"购置日期", "DateTime"},
                       {"数量", "integer"},
                       {"Group", "varchar(10)"},
                       {"说明", "text"},
                       {"照片", "image"}},
                      {{"01", "打印机", "HP100", bought, 2, "甲", "", QVariant()},
                       {"02", "打印机", "HP100", bought, 2, "甲", QVariant(), QVariant()},
                       {"03", "打印机", "HP100", QVariant(), 1, "乙", QVariant(), QVariant()},
                       {"04", "电脑", "联想", QVariant(), QVariant(), "乙", QVariant(), QVariant()},
                       {"05", "电脑", "联想", QVariant(), QVariant(), "乙", QVariant(), QVariant()},
                       {"06", "电话", "财'务", bought, 3, "丙", QVariant(), QVariant()},
                       {"07", "电话", "财'务", bought, 3, "丙", QVariant(), QVariant()},
                       {"08", "扫描仪", "", QVariant(), 1, "丁", QVariant(), QVariant()},
                       {"09", "扫描仪", "", QVariant(), 1, "丁", QVariant(), QVariant()},
                       {"10", "扫描仪", QVariant(), QVariant(), 1, "丁", QVariant(), QVariant()}});
    dict->addApplication("资产管理", "资产");
    dict->addField("资产管理", "名称", {{"Cfield", "资产名称"}});
    dict->addField("资产管理", "型号", {{"Cfield", "规格型号"}});
    dict->addField("资产管理", "购置日期", {{"Cfield", "购置时间"}});
  }

  std::unique_ptr<TfrmCheck> open(TableAccess access = TableAccess::Editable,
                                  const QString& table = "资产") {
    auto dialog = std::make_unique<TfrmCheck>(library->context(), table, "资产管理", access);
    dialog->show();
    dialog->openTable();
    return dialog;
  }

  // The box of a field, found by its hint (PostgreSQL names the fields in lower case).
  static QCheckBox* fieldBox(TfrmCheck& dialog, const QString& field) {
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
      if (box->toolTip().compare(field, Qt::CaseInsensitive) == 0) return box;
    return nullptr;
  }

  // Ticks exactly these fields on the page "查重字段" and presses "查重".
  static void check(TfrmCheck& dialog, const QStringList& fields) {
    auto* all = child<QCheckBox>(dialog, "chkSelectAll");
    all->setChecked(true);
    all->setChecked(false);
    for (const QString& field : fields) {
      QCheckBox* box = fieldBox(dialog, field);
      ASSERT_NE(box, nullptr) << field.toStdString();
      box->setChecked(true);
    }
    child<QPushButton>(dialog, "btnCheck")->click();
  }

  static QStringList titles(ui::DataGrid& grid) {
    QStringList texts;
    for (int column = 0; column < grid.model()->columnCount(); ++column)
      texts << grid.model()->headerData(column, Qt::Horizontal).toString();
    return texts;
  }

  static QList<QStringList> rows(ui::DataGrid& grid) {
    QList<QStringList> result;
    QAbstractItemModel* model = grid.model();
    if (!model) {
      ADD_FAILURE() << "nothing shown in " << grid.objectName().toStdString();
      return result;
    }
    for (int row = 0; row < model->rowCount(); ++row) {
      QStringList cells;
      for (int column = 0; column < model->columnCount(); ++column)
        cells << model->index(row, column).data().toString();
      result << cells;
    }
    std::sort(result.begin(), result.end());
    return result;
  }

  // Double-clicks the result row whose first cells are `values` (the engines list groups
  // in their own order).
  static void openGroup(TfrmCheck& dialog, const QStringList& values) {
    auto* grid = child<ui::DataGrid>(dialog, "grdResult");
    QCoreApplication::processEvents();  // lays out the page just shown
    QAbstractItemModel* model = grid->model();
    ASSERT_NE(model, nullptr);
    for (int row = 0; row < model->rowCount(); ++row) {
      QStringList cells;
      for (int column = 0; column < values.size(); ++column)
        cells << model->index(row, column).data().toString();
      if (cells != values) continue;
      const QRect cell = grid->visualRect(model->index(row, 0));
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
      QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
      return;
    }
    ADD_FAILURE() << "no group " << values.join(',').toStdString();
  }

  static QStringList numbersShown(TfrmCheck& dialog) {
    QStringList numbers;
    for (const QStringList& row : rows(*child<ui::DataGrid>(dialog, "grdDuplicates")))
      numbers << row.first();
    return numbers;
  }

  static bool duplicatesOffered(TfrmCheck& dialog) {
    auto* pages = child<QTabWidget>(dialog, "pgcCheck");
    return pages->isTabVisible(pages->indexOf(child<QWidget>(dialog, "tsDuplicates")));
  }

  QStringList storedNumbers() {
    QStringList numbers;
    const auto stored = data::openRecordset(db(), "select 编号 from 资产 order by 编号");
    for (stored->first(); !stored->eof(); stored->next()) numbers << stored->value(0).toString();
    return numbers;
  }
};

TEST_P(DuplicateCheck, OffersEveryComparableFieldTickedUnderItsDictionaryCaption) {
  auto dialog = open();
  EXPECT_EQ(dialog->windowTitle(), kCaption);
  struct Box {
    const char* field;
    const char* caption;
    bool enabled;
  };
  for (const Box& expected :
       {Box{"编号", "编号", true}, Box{"名称", "资产名称", true}, Box{"型号", "规格型号", true},
        Box{"购置日期", "购置时间", true}, Box{"数量", "数量", true}, Box{"说明", "说明", false},
        Box{"照片", "照片", false}}) {
    SCOPED_TRACE(expected.field);
    auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("chk") + expected.field);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), expected.caption);
    EXPECT_EQ(box->toolTip(), expected.field);
    EXPECT_EQ(box->isEnabled(), expected.enabled);
    EXPECT_EQ(box->isChecked(), expected.enabled);
  }
  EXPECT_EQ(titles(*child<ui::DataGrid>(*dialog, "grdTable")).mid(0, 4),
            (QStringList{"编号", "资产名称", "规格型号", "购置时间"}));
  EXPECT_EQ(child<QLabel>(*dialog, "pnlTableCount")->text(), "数据表1:10");
  EXPECT_FALSE(duplicatesOffered(*dialog));

  auto* all = child<QCheckBox>(*dialog, "chkSelectAll");
  all->setChecked(false);
  EXPECT_FALSE(dialog->findChild<QCheckBox*>("chk名称")->isChecked());
  all->setChecked(true);
  EXPECT_TRUE(dialog->findChild<QCheckBox*>("chk名称")->isChecked());
  EXPECT_FALSE(dialog->findChild<QCheckBox*>("chk说明")->isChecked());
}

TEST_P(DuplicateCheck, APairOccurringThreeTimesIsOneGroupOfThree) {
  auto dialog = open();
  check(*dialog, {"名称", "型号"});
  auto* result = child<ui::DataGrid>(*dialog, "grdResult");
  EXPECT_EQ(titles(*result), (QStringList{"资产名称", "规格型号", "重复记录个数"}));
  EXPECT_EQ(rows(*result), (QList<QStringList>{{"打印机", "HP100", "3"},
                                               {"扫描仪", "", "2"},
                                               {"电脑", "联想", "2"},
                                               {"电话", "财'务", "2"}}));
  EXPECT_EQ(child<QLabel>(*dialog, "pnlResultCount")->text(), "查重结果:4");
  EXPECT_EQ(child<QTabWidget>(*dialog, "pgcCheck")->currentWidget(),
            child<QWidget>(*dialog, "tsResult"));
  EXPECT_TRUE(duplicatesOffered(*dialog));

  openGroup(*dialog, {"打印机", "HP100"});
  EXPECT_EQ(child<QTabWidget>(*dialog, "pgcCheck")->currentWidget(),
            child<QWidget>(*dialog, "tsDuplicates"));
  EXPECT_EQ(numbersShown(*dialog), (QStringList{"01", "02", "03"}));
  EXPECT_EQ(titles(*child<ui::DataGrid>(*dialog, "grdDuplicates")).mid(0, 3),
            (QStringList{"编号", "资产名称", "规格型号"}));
}

TEST_P(DuplicateCheck, AGroupWithAQuoteInItsValueShowsItsRows) {
  auto dialog = open();
  check(*dialog, {"型号"});
  openGroup(*dialog, {"财'务"});
  EXPECT_EQ(numbersShown(*dialog), (QStringList{"06", "07"}));
}

TEST_P(DuplicateCheck, EmptyValuesOfAGroupMatchEmptyRows) {
  auto dialog = open();
  check(*dialog, {"名称", "购置日期", "数量"});
  auto* result = child<ui::DataGrid>(*dialog, "grdResult");
  EXPECT_EQ(rows(*result), (QList<QStringList>{{"打印机", "2024-01-05", "2", "2"},
                                               {"扫描仪", "", "1", "3"},
                                               {"电脑", "", "", "2"},
                                               {"电话", "2024-01-05", "3", "2"}}));
  openGroup(*dialog, {"电脑", "", ""});
  EXPECT_EQ(numbersShown(*dialog), (QStringList{"04", "05"}));
  openGroup(*dialog, {"打印机", "2024-01-05"});
  EXPECT_EQ(numbersShown(*dialog), (QStringList{"01", "02"}));

  // An empty text reads as empty whether it is stored empty or null.
  check(*dialog, {"型号", "数量"});
  EXPECT_EQ(child<ui::DataGrid>(*dialog, "grdDuplicates")->model()->rowCount(), 0)
      << "a new check puts the rows of the old group away";
  openGroup(*dialog, {"", "1"});
  EXPECT_EQ(numbersShown(*dialog), (QStringList{"08", "09", "10"}));
}

TEST_P(DuplicateCheck, AKeywordAsFieldNameIsQuoted) {
  auto dialog = open();
  check(*dialog, {"Group"});
  EXPECT_EQ(rows(*child<ui::DataGrid>(*dialog, "grdResult")),
            (QList<QStringList>{{"丁", "3"}, {"丙", "2"}, {"乙", "3"}, {"甲", "2"}}));
  openGroup(*dialog, {"乙"});
  EXPECT_EQ(numbersShown(*dialog), (QStringList{"03", "04", "05"}));
}

TEST_P(DuplicateCheck, WithoutDuplicatesNoDuplicatePageIsOffered) {
  auto dialog = open();
  check(*dialog, {"名称", "型号"});
  ASSERT_TRUE(duplicatesOffered(*dialog));
  check(*dialog, {"编号"});
  EXPECT_EQ(child<ui::DataGrid>(*dialog, "grdResult")->model()->rowCount(), 0);
  EXPECT_EQ(child<QLabel>(*dialog, "pnlResultCount")->text(), "查重结果:0");
  EXPECT_FALSE(duplicatesOffered(*dialog));
}

TEST_P(DuplicateCheck, NoTickedFieldOrNoOpenTableIsRefused) {
  auto dialog = open();
  child<QCheckBox>(*dialog, "chkSelectAll")->setChecked(false);
  prompter().expectMessage(kCaption, "请选择查重字段!", ui::Icon::Warning);
  child<QPushButton>(*dialog, "btnCheck")->click();
  EXPECT_EQ(child<QTabWidget>(*dialog, "pgcCheck")->currentWidget(),
            child<QWidget>(*dialog, "tsFields"));

  prompter().expectMessage(kCaption, "操作未能完成：数据库报告了错误。", ui::Icon::Error);
  auto missing = open(TableAccess::Editable, "没有的表");
  prompter().expectMessage(kCaption, "请先选择数据表!", ui::Icon::Warning);
  child<QPushButton>(*missing, "btnCheck")->click();
}

TEST_P(DuplicateCheck, AFailingCheckShowsTheDatabaseError) {
  auto dialog = open();
  db().exec("drop table " + db().dialect().quote("资产"));
  prompter().expectMessage(kCaption, "操作未能完成：数据库报告了错误。", ui::Icon::Error);
  child<QPushButton>(*dialog, "btnCheck")->click();
  ASSERT_FALSE(prompter().asked().isEmpty());
  EXPECT_TRUE(prompter().asked().last().detail.contains("资产"))
      << prompter().asked().last().detail.toStdString();
  EXPECT_FALSE(duplicatesOffered(*dialog));
}

TEST_P(DuplicateCheck, AServerConnectionLostBeforeTheCheckIsTriedOnceMore) {
  if (GetParam() != test::LibraryFixture::Kind::PostgreSQL)
    GTEST_SKIP() << "only a server connection can be ended from outside";
  auto dialog = open();
  const QVariant backend = db().scalar("select pg_backend_pid()");
  data::Connection other;
  other.open(library->connectionString());
  other.scalar("select pg_terminate_backend(:Backend)", {{"Backend", backend}});
  check(*dialog, {"名称", "型号"});
  EXPECT_EQ(child<QLabel>(*dialog, "pnlResultCount")->text(), "查重结果:4");
}

TEST_P(DuplicateCheck, DeletingADuplicateAsksAndNoKeepsIt) {
  auto dialog = open();
  check(*dialog, {"名称", "型号"});
  openGroup(*dialog, {"电脑", "联想"});
  auto* rowsGrid = child<ui::DataGrid>(*dialog, "grdDuplicates");
  rowsGrid->setCurrentIndex(rowsGrid->model()->index(1, 0));
  const QString second = rowsGrid->model()->index(1, 0).data().toString();

  prompter()
      .expectMessage(kCaption, "确定要删除这条数据吗?", ui::Icon::Question, ui::Button::No)
      .offering(ui::Button::Yes | ui::Button::No);
  child<QPushButton>(*dialog, "btnDelete")->click();
  EXPECT_EQ(storedNumbers().size(), 10);
  EXPECT_EQ(rowsGrid->model()->rowCount(), 2);

  prompter().expectMessage(kCaption, "确定要删除这条数据吗?", ui::Icon::Question, ui::Button::Yes);
  child<QPushButton>(*dialog, "btnDelete")->click();
  EXPECT_FALSE(storedNumbers().contains(second));
  EXPECT_EQ(storedNumbers().size(), 9);
  EXPECT_EQ(rowsGrid->model()->rowCount(), 1);
}

TEST_P(DuplicateCheck, AReadOnlyTableRefusesEditsAndDeletes) {
  auto dialog = open(TableAccess::ReadOnly);
  check(*dialog, {"名称", "型号"});
  openGroup(*dialog, {"电脑", "联想"});
  auto* rowsGrid = child<ui::DataGrid>(*dialog, "grdDuplicates");
  const QModelIndex name = rowsGrid->model()->index(0, 1);
  EXPECT_FALSE(rowsGrid->model()->flags(name) & Qt::ItemIsEditable);
  rowsGrid->setCurrentIndex(name);
  rowsGrid->edit(name);
  EXPECT_EQ(rowsGrid->findChild<QLineEdit*>(), nullptr) << "an editor opened";
  EXPECT_FALSE(child<QPushButton>(*dialog, "btnDelete")->isEnabled());
  auto* tableGrid = child<ui::DataGrid>(*dialog, "grdTable");
  EXPECT_FALSE(tableGrid->model()->flags(tableGrid->model()->index(0, 1)) & Qt::ItemIsEditable);
  EXPECT_EQ(db().scalar("select count(*) from 资产 where 名称 = '改了'").toInt(), 0);

  auto editable = open(TableAccess::Editable);
  check(*editable, {"名称", "型号"});
  openGroup(*editable, {"电脑", "联想"});
  auto* editableGrid = child<ui::DataGrid>(*editable, "grdDuplicates");
  const QModelIndex editableName = editableGrid->model()->index(0, 1);
  editableGrid->setCurrentIndex(editableName);
  editableGrid->edit(editableName);
  auto* editor = editableGrid->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText("改了");
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();  // the grid takes the value after the key
  EXPECT_EQ(db().scalar("select count(*) from 资产 where 名称 = '改了'").toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, DuplicateCheck, test::kLibraryKinds, test::libraryKindName);

}  // namespace
