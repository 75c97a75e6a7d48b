/*
 * Tests how a data form numbers the 编号 field, which the dictionary marks AutoAdd. New codes follow
 * the highest stored code and keep its width, and defaults fill empty fields on edit. Several
 * connections saving at once must each get a distinct code. SetUp builds the 物品 table and its
 * application before any window opens. OtherUser drives grid::RecordRules on its own connection
 * and recordset without a window. storedCodes reads the saved codes back sorted so the tests can
 * check them.
 */
#include <QLineEdit>
#include <QSet>
#include <QThread>
#include <memory>

#include "FormTyping.h"
#include "forms/windows/TfrmMdiChildNew.h"
#include "grid/RecordRules.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"
#include "support/DictionaryFixture.h"

using namespace qor;

namespace {

const QString kTitle = "物品卡片";

// A data form over 物品 whose 编号 the dictionary numbers automatically.
class FormRecordRules : public test::DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    // When the fixture marks the test skipped for this engine, the table and application are not
    // built.
    if (IsSkipped()) return;
    dict->createTable("物品", {{"编号", "varchar(10)"}, {"名称", "varchar(20)"}});
    dict->addApplication(kTitle, "物品", {{"Flag", "0"}});
    dict->addField(kTitle, "编号", {{"AutoAdd", true}});
    dict->enterApplication(kTitle, "admin", 0, QString());
  }

  QString quoted(const QString& name) { return db().dialect().quote(name); }

  // The last test reads codes.last() as the highest code; that holds because every code it
  // compares has the prefix A and three digits, so the database's ordering matches numeric
  // ordering.
  QStringList storedCodes() {
    QStringList codes;
    const auto rows = data::openRecordset(db(), "select " + quoted("编号") + " from " +
                                                    quoted("物品") + " order by " + quoted("编号"));
    for (rows->first(); !rows->eof(); rows->next()) codes << rows->value(0).toString();
    return codes;
  }

  // A user of the library on a connection of his own, adding records the way the form
  // does: numbered when the record starts, numbered again at save.
  struct OtherUser {
    // The user state is a value member initialised from the library's context, so each OtherUser
    // holds a separate copy.
    explicit OtherUser(test::LibraryFixture& library) : user(library.context().user) {
      connection.open(library.connectionString());
      records =
          data::openRecordset(connection, "select * from " + connection.dialect().quote("物品"));
      grid::RecordRulesSetup setup;
      setup.table = "物品";
      setup.appTitle = kTitle;
      setup.window = grid::RulesWindow::DataForm;
      rules.attach(*records, setup, grid::RecordRules::Dictionary::Read);
    }
    // Only 名称 is set; the rules fill 编号, and the test below expects it to be filled as soon as
    // append returns.
    void add(const QString& name) {
      records->append();
      records->setValue("名称", name);
    }

    data::Connection connection;
    test::ScriptedPrompter prompter;
    core::UserState user;
    std::unique_ptr<data::Recordset> records;
    // rules is declared last, so connection, prompter and user are already constructed when it
    // takes them; moving it above them would hand it unconstructed members.
    grid::RecordRules rules{connection, prompter, user};
  };
};

TEST_P(FormRecordRules, ANewRecordTakesTheCodeAfterTheHighestKeepingItsWidth) {
  const struct {
    QStringList codes;
    QString next;
  } cases[] = {{{"A098", "A099"}, "A100"}, {{"007", "009"}, "010"}, {{}, "1"}};
  for (const auto& c : cases) {
    // Each case clears the table first so only its own codes are present.
    db().exec("delete from " + quoted("物品"));
    for (const QString& code : c.codes) dict->insertRows("物品", {{code, "旧"}});
    // A new window per case makes it read the table as that case left it.
    forms::TfrmMdiChildNew window(library->context(), "物品", kTitle, {}, {}, nullptr);
    ASSERT_TRUE(window.isReady());
    window.show();
    test::clickButton(window, "btnAdd");
    EXPECT_EQ(test::formControl<QLineEdit>(window, "DBEdit0")->text(), c.next);
    test::typeIntoEdit(window, "DBEdit1", "新");
    test::clickButton(window, "btnSave");
    EXPECT_TRUE(storedCodes().contains(c.next)) << c.next.toStdString();
  }
}

// Editing a record fills its empty fields that have a default; a value already there stays.
TEST_P(FormRecordRules, EditingFillsEmptyFieldsWithTheirDefaults) {
  dict->addField(kTitle, "名称", {{"defaultValue", "待定"}});
  // A001 has a null 名称 and so should show the default; A002 already has a value and should keep
  // it.
  dict->insertRows("物品", {{"A001", QVariant()}, {"A002", "扫描仪"}});
  forms::TfrmMdiChildNew window(library->context(), "物品", kTitle, {}, {}, nullptr);
  ASSERT_TRUE(window.isReady());
  window.show();
  auto* name = test::formControl<QLineEdit>(window, "DBEdit1");
  // Each pass edits the current record, checks what the edit shows, saves, and moves on to the
  // next record.
  for (const QString& shown : {QString("待定"), QString("扫描仪")}) {
    test::clickButton(window, "btnEdit");
    EXPECT_EQ(name->text(), shown);
    test::clickButton(window, "btnSave");
    test::clickButton(window, "btnNext");
  }
  // Checks that the default reached the database, not just the edit.
  EXPECT_EQ(db().scalar("select " + quoted("名称") + " from " + quoted("物品") + " where " +
                        quoted("编号") + " = 'A001'")
                .toString(),
            "待定");
}

// Both users start a record while the highest code is A099; whoever saves second gets the
// next code, and users saving at the very same time never share one.
TEST_P(FormRecordRules, UsersSavingAtOnceGetDifferentCodes) {
  dict->insertRows("物品", {{"A099", "旧"}});
  OtherUser first(*library), second(*library);
  first.add("甲");
  second.add("乙");
  EXPECT_EQ(second.records->value("编号").toString(), "A100");
  first.records->post();
  second.records->post();
  // The second record is numbered again when posted; A100 is now stored by the first user, so it
  // becomes A101.
  EXPECT_EQ(second.records->value("编号").toString(), "A101");

  constexpr int kEach = 15;
  const auto keepAdding = [this](const QString& name) {
    return QThread::create([this, name] {
      try {
        // Each thread builds its own OtherUser, so each has its own connection and recordset; a
        // DataError is reported through ADD_FAILURE instead of escaping the thread.
        OtherUser user(*library);
        for (int i = 0; i < kEach; ++i) {
          user.add(name);
          user.records->post();
        }
      } catch (const data::DataError& error) {
        ADD_FAILURE() << name.toStdString() << ": " << error.message().toStdString();
      }
    });
  };
  std::unique_ptr<QThread> one(keepAdding("丙")), two(keepAdding("丁"));
  one->start();
  two->start();
  one->wait();
  two->wait();
  const QStringList codes = storedCodes();
  // A099, A100 and A101 plus 15 records from each of the two threads make 33 rows.
  EXPECT_EQ(codes.size(), 3 + 2 * kEach);
  EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), codes.size()) << "no code twice";
  // The highest code must be A131, which is 101 + 2 × 15.
  EXPECT_EQ(codes.last(), QStringLiteral("A%1").arg(101 + 2 * kEach));
}

// Each test runs once for every library kind, named by libraryKindName.
INSTANTIATE_TEST_SUITE_P(Engines, FormRecordRules, test::kLibraryKinds, test::libraryKindName);

}  // namespace
