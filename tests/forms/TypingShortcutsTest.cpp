#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "FormTyping.h"
#include "forms/windows/TfrmMdiChildNew.h"
#include "platform/data/Dialect.h"
#include "support/DictionaryFixture.h"

using namespace qor;

namespace {

class TypingShortcuts : public test::DictionaryTest {};

// Ctrl+U types the login name and Ctrl+D today's date where the cursor is, as typing would.
TEST_P(TypingShortcuts, TypeTheUserAndTheDateIntoTheFocusedControl) {
  dict->createTable("物品", {{"编号", "varchar(10)"}, {"名称", "varchar(20)"}, {"备注", "text"}},
                    {{"01", "甲", QVariant()}});
  dict->addApplication("物品卡片", "物品", {{"Flag", "0"}});
  dict->enterApplication("物品卡片", "张三", 0, QString());
  forms::TfrmMdiChildNew window(library->context(), "物品", "物品卡片", {}, {}, nullptr);
  ASSERT_TRUE(window.isReady());
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  auto* name = test::formControl<QLineEdit>(window, "DBEdit1");
  name->setFocus();
  name->end(false);
  QTest::keyClick(name, Qt::Key_U, Qt::ControlModifier);
  EXPECT_EQ(name->text(), "甲张三");
  auto* note = test::formControl<QPlainTextEdit>(window, "DBMemo0");
  note->setFocus();
  QTest::keyClick(note, Qt::Key_D, Qt::ControlModifier);
  const QString today = QDate::currentDate().toString("yyyy-MM-dd");
  EXPECT_EQ(note->toPlainText(), today);
  test::clickButton(window, "btnSave");
  EXPECT_EQ(db().scalar("select " + db().dialect().quote("备注") + " from " +
                        db().dialect().quote("物品"))
                .toString(),
            today);
}

INSTANTIATE_TEST_SUITE_P(Engines, TypingShortcuts, test::kSqliteLibrary, test::libraryKindName);

}  // namespace
