#include <gtest/gtest.h>

#include <functional>

#include "core/library/AppContext.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "support/DictionaryFixture.h"
#include "support/ErrorOf.h"
#include "support/LibraryFixture.h"
#include "users/AppRights.h"
#include "users/FieldRights.h"
#include "users/UserNames.h"

using namespace qor;
using namespace qor::users;
using core::LibraryKind;
using test::DictionaryFixture;
using test::LibraryFixture;

namespace qor::users {

// Failing checks name each flag.
bool operator==(const AppRights& a, const AppRights& b) {
  return a.add == b.add && a.remove == b.remove && a.browse == b.browse && a.update == b.update &&
         a.print == b.print && a.exportData == b.exportData;
}
void PrintTo(const AppRights& r, std::ostream* out) {
  *out << "{add " << r.add << ", remove " << r.remove << ", browse " << r.browse << ", update "
       << r.update << ", print " << r.print << ", export " << r.exportData << "}";
}

}  // namespace qor::users

namespace {

// A user name with a quote, so every statement that names it must bind it.
const QString kUser = QStringLiteral("王'五");

class RightsLookUp : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    if (IsSkipped()) return;
    dict = std::make_unique<DictionaryFixture>(*library);
    appId = dict->addApplication("设备管理", "设备");
    dict->logIn(kUser, 1, "财务科");
    dict->openApplication("设备管理");
    context().app.number = appId;
  }
  core::AppContext& context() { return dict->context(); }
  data::Connection& db() { return library->connection(); }

  void grant(const QString& user, int app, const QVariantMap& rights) {
    QVariantMap row{{"Appid", app}, {"UserID", user}};
    row.insert(rights);
    dict->insertRow("usys_displist", row);
  }
  void grantField(const QString& field, const QVariant& write, const QVariant& read) {
    dict->insertRow("usys_dispfield", {{"Uid", kUser},
                                       {"TableID", appId},
                                       {"FieldName", field},
                                       {"WriteRight", write},
                                       {"ReadRight", read}});
  }

  std::unique_ptr<DictionaryFixture> dict;
  int appId = 0;
};

TEST_P(RightsLookUp, TakesEachFlagFromTheUsersRowOfTheApplication) {
  grant(kUser, appId,
        {{"addRight", true},
         {"deleteRight", false},
         {"browseRight", true},
         {"updateRight", false},
         {"printRight", true},
         {"exportRight", false}});
  grant(kUser, appId + 1,
        {{"addRight", true},
         {"deleteRight", true},
         {"browseRight", true},
         {"updateRight", true},
         {"printRight", true},
         {"exportRight", true}});
  grant("张三", appId, {{"deleteRight", true}, {"updateRight", true}, {"exportRight", true}});

  EXPECT_EQ(GetAppRights(db(), kUser, appId), (AppRights{true, false, true, false, true, false}));
  EXPECT_EQ(GetAppRights(db(), "张三", appId), (AppRights{false, true, false, true, false, true}));
  EXPECT_TRUE(FindAppRightsRow(db(), "张三", appId).has_value());
}

TEST_P(RightsLookUp, NoRowGrantsNothingEvenOnASharedApplication) {
  const int shared = dict->addApplication("共享应用", "设备", {{"ShareFlag", true}});
  EXPECT_FALSE(FindAppRightsRow(db(), kUser, shared).has_value());
  EXPECT_EQ(GetAppRights(db(), kUser, shared), AppRights());
}

TEST_P(RightsLookUp, AMissingRightsTableIsRecreatedAndReadsAsNoRow) {
  db().exec("drop table usys_displist");
  EXPECT_FALSE(FindAppRightsRow(db(), kUser, appId).has_value());
  ASSERT_TRUE(db().tableExists("usys_dispList"));
  grant(kUser, appId, {{"browseRight", true}});
  EXPECT_TRUE(GetAppRights(db(), kUser, appId).browse);
}

TEST_P(RightsLookUp, ARightWhoseColumnIsMissingIsNotGranted) {
  db().exec("drop table usys_displist");
  db().exec("create table usys_displist (Appid integer, UserID char(10), browseRight integer)");
  db().exec("insert into usys_displist values (:a, :u, 1)", {{"a", appId}, {"u", kUser}});
  EXPECT_EQ(GetAppRights(db(), kUser, appId), (AppRights{false, false, true, false, false, false}));
}

TEST_P(RightsLookUp, UpdateRightComesFromOwnershipOrTheRightsRow) {
  EXPECT_EQ(GetUpdateRight(db(), context().user, context().app, LibraryKind::Resource).canUpdate,
            false);

  grant(kUser, appId, {{"updateRight", true}});
  UpdateRight right = GetUpdateRight(db(), context().user, context().app, LibraryKind::Resource);
  EXPECT_TRUE(right.canUpdate);
  EXPECT_FALSE(right.isOwner);

  db().exec("delete from usys_displist");
  db().exec("update usys_system set Owner=:owner where id=:id", {{"owner", kUser}, {"id", appId}});
  right = GetUpdateRight(db(), context().user, context().app, LibraryKind::Resource);
  EXPECT_TRUE(right.canUpdate);
  EXPECT_TRUE(right.isOwner);
}

TEST_P(RightsLookUp, EverythingMayBeChangedInABareLibrary) {
  db().exec("drop table usys_system");
  db().exec("drop table usys_displist");
  const UpdateRight right = GetUpdateRight(db(), context().user, context().app, LibraryKind::Bare);
  EXPECT_TRUE(right.canUpdate);
  EXPECT_TRUE(right.isOwner);
  EXPECT_FALSE(db().tableExists("usys_displist"));
}

TEST_P(RightsLookUp, FieldRightsFollowTheRowAndAllowWithoutOne) {
  grantField("价格", false, false);
  grantField("名称", true, true);
  grantField("备注", QVariant(), QVariant());  // a row with empty rights grants nothing
  struct Case {
    const char* field;
    bool writeDenied;
    bool readable;
  };
  for (const Case& c : {Case{"价格", true, false}, Case{"名称", false, true},
                        Case{"备注", true, false}, Case{"编号", false, true}}) {
    EXPECT_EQ(IsFieldWriteDenied(db(), kUser, appId, c.field), c.writeDenied) << c.field;
    EXPECT_EQ(IsFieldReadable(db(), kUser, appId, c.field), c.readable) << c.field;
  }
  EXPECT_FALSE(IsFieldWriteDenied(db(), "张三", appId, "价格"));
  EXPECT_TRUE(IsFieldReadable(db(), kUser, appId + 1, "价格"));

  db().exec("drop table usys_dispfield");
  EXPECT_FALSE(IsFieldWriteDenied(db(), kUser, appId, "价格"));
  EXPECT_TRUE(IsFieldReadable(db(), kUser, appId, "价格"));
}

TEST_P(RightsLookUp, UserNamesAreTrimmedAndJoinedByLineBreaks) {
  dict->insertRow("usys_Users", {{"uid", " 张三 "}, {"ulevel", "1"}});
  EXPECT_EQ(GetUserNames(db()), "admin\r\n张三");
  db().exec("drop table usys_users");
  EXPECT_EQ(GetUserNames(db()), "");
}

TEST_P(RightsLookUp, AClosedConnectionIsReportedNotReadAsNoRights) {
  db().close();
  const std::pair<const char*, std::function<void()>> lookUps[] = {
      {"GetAppRights", [&] { GetAppRights(db(), kUser, appId); }},
      {"GetUpdateRight",
       [&] { GetUpdateRight(db(), context().user, context().app, LibraryKind::Resource); }},
      {"IsFieldWriteDenied", [&] { IsFieldWriteDenied(db(), kUser, appId, "价格"); }},
      {"IsFieldReadable", [&] { IsFieldReadable(db(), kUser, appId, "价格"); }},
      {"GetUserNames", [&] { GetUserNames(db()); }},
  };
  for (const auto& [name, lookUp] : lookUps) {
    const auto error = test::dataErrorOf(lookUp);
    ASSERT_TRUE(error.has_value()) << name;
    EXPECT_EQ(error->kind(), data::DataErrorKind::ConnectionLost) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, RightsLookUp, test::kLibraryKinds, test::libraryKindName);

}  // namespace
