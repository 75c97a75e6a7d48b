/*
 * Drives the receiver picker TfrmRecord against a dictionary seeded with users and groups, along
 * with the free functions that lay out and match its list. After loadNames, a given receiver list
 * ticks the matching user and group boxes. On OK the ticked names come back as users, then an
 * empty line, then groups, each padded to sixteen characters. ViewOnly mode shows the same boxes
 * disabled, with Close as the only button.
 */
#include <QCheckBox>
#include <QPushButton>

#include "grid/ReceiverList.h"
#include "grid/windows/TfrmRecord.h"
#include "support/Child.h"
#include "support/DictionaryFixture.h"

using namespace qor;
using grid::ReceiverMode;
using grid::TfrmRecord;
using test::child;

namespace {

const QString kLongName = "abcdefghijklmnop";  // 16 characters: no room for padding

class ReceiverPicker : public test::DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    // When the base fixture skips this engine, nothing is seeded.
    if (IsSkipped()) return;
    for (const QString& name : {QString("张三"), kLongName})
      dict->insertRow("usys_Users", {{"uid", name}, {"ulevel", "3"}});
    for (const QString& group : {QStringLiteral("财务科"), QStringLiteral("后勤科")})
      dict->insertRow("usys_usergroup", {{"GroupName", group}});
  }
  // Returns the first box with that caption; an absent caption is recorded as a non-fatal failure
  // that names it.
  QCheckBox* box(const TfrmRecord& dialog, const QString& name) {
    for (QCheckBox* candidate : dialog.findChildren<QCheckBox*>())
      if (candidate->text() == name) return candidate;
    ADD_FAILURE() << "no box for " << name.toStdString();
    return nullptr;
  }
};

TEST_P(ReceiverPicker, TicksTheListedNamesAndWritesTheTickedOnesBackPadded) {
  // Padded and bare names both tick their box, while the name with no box and the empty line tick
  // nothing.
  const QStringList given{"张三              ", "已删除用户", "", "财务科"};
  TfrmRecord dialog(db(), prompter(), given, ReceiverMode::Choose);
  dialog.loadNames();
  EXPECT_EQ(dialog.windowTitle(), "选择接收消息用户");
  EXPECT_TRUE(box(dialog, "张三")->isChecked());
  EXPECT_FALSE(box(dialog, "admin")->isChecked());
  EXPECT_TRUE(box(dialog, "财务科")->isChecked());
  EXPECT_FALSE(box(dialog, "后勤科")->isChecked());

  box(dialog, kLongName)->setChecked(true);
  box(dialog, "财务科")->setChecked(false);
  box(dialog, "后勤科")->setChecked(true);
  child<QPushButton>(dialog, "btnOK")->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The boxless name is dropped, 后勤科 gets thirteen spaces to reach sixteen characters, and
  // kLongName goes out as it stands.
  EXPECT_EQ(dialog.receiverList(),
            (QStringList{"张三              ", kLongName, "", "后勤科             "}));
}

TEST_P(ReceiverPicker, ViewOnlyShowsTheListWithDisabledBoxesAndOnlyClose) {
  TfrmRecord dialog(db(), prompter(), {"admin"}, ReceiverMode::ViewOnly);
  dialog.loadNames();
  EXPECT_EQ(dialog.windowTitle(), "查看记录授权情况");
  EXPECT_TRUE(box(dialog, "admin")->isChecked());
  EXPECT_FALSE(box(dialog, "admin")->isEnabled());
  EXPECT_TRUE(child<QPushButton>(dialog, "btnClose")->isVisibleTo(&dialog));
  EXPECT_FALSE(child<QPushButton>(dialog, "btnOK")->isVisibleTo(&dialog));
  EXPECT_FALSE(child<QPushButton>(dialog, "btnCancel")->isVisibleTo(&dialog));
  child<QPushButton>(dialog, "btnClose")->click();
  // Closing a view-only dialog hands back the given list unchanged.
  EXPECT_EQ(dialog.receiverList(), QStringList{"admin"});
}

TEST_P(ReceiverPicker, BoxesRunDownInColumnsOfTwenty) {
  for (int n = 0; n < 20; ++n)
    dict->insertRow("usys_usergroup", {{"GroupName", QString("组%1").arg(n)}});
  TfrmRecord dialog(db(), prompter(), {}, ReceiverMode::Choose);
  dialog.loadNames();
  // 财务科, 后勤科, 组0 … 组19: the 21st and 22nd boxes open the second column at the top.
  EXPECT_EQ(box(dialog, "财务科")->pos(), QPoint(10, 10));
  EXPECT_EQ(box(dialog, "后勤科")->pos(), QPoint(10, 30));
  // 组17 is the twentieth group box, so 10 + 19 × 20 = 390; the next box starts a column 120
  // further right.
  EXPECT_EQ(box(dialog, "组17")->pos(), QPoint(10, 390));
  EXPECT_EQ(box(dialog, "组18")->pos(), QPoint(130, 0));
  EXPECT_EQ(box(dialog, "组19")->pos(), QPoint(130, 20));
}

// Runs on the SQLite library kind only.
INSTANTIATE_TEST_SUITE_P(Engines, ReceiverPicker, test::kSqliteLibrary, test::libraryKindName);

TEST(ReceiverList, NamesArePaddedToSixteenAndTheGroupsFollowAnEmptyLine) {
  // A name over sixteen characters is kept whole, and an empty group list still leaves the
  // separating empty line at the end.
  EXPECT_EQ(grid::receiverListLines({{"a", kLongName + "q"}, {}}),
            (QStringList{"a               ", kLongName + "q", ""}));
  // Padding is ignored only on the list side: a padded entry matches the bare name, but a trailing
  // space in the name, a prefix or an empty entry matches nothing.
  EXPECT_TRUE(grid::listNames({"a               "}, "a"));
  EXPECT_FALSE(grid::listNames({"a               "}, "a "));
  EXPECT_FALSE(grid::listNames({"ab"}, "a"));
  EXPECT_FALSE(grid::listNames({""}, ""));
}

}  // namespace
