/*
 * Runs the engine-neutral Recordset tests on SQLite and PostgreSQL through the RecordsetEngines
 * fixture: field kinds and navigation, write-back with cancellable event handlers, checks against
 * rows changed or removed by another connection, keyless write-back by original values, filtering,
 * sorting, bookmarks and locate, read-only statements, calculated fields, held-back signals and
 * requery. Most tests start from createGoods, whose rows bolt, nut and gear have ids 1 to 3.
 * Stored results are read through a separate query or recordset, not the one under test.
 */
#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include "RecordsetEngines.h"
#include "platform/data/DataError.h"
#include "platform/data/RowWriter.h"
#include "support/ErrorOf.h"
#include "support/FieldKindPrinter.h"

using qor::data::Bookmark;
using qor::data::Connection;
using qor::data::DataError;
using qor::data::DataErrorKind;
using qor::data::Engine;
using qor::data::Field;
using qor::data::FieldKind;
using qor::data::Recordset;
using qor::data::RecordState;
using qor::data::RowWriter;
using qor::test::dataErrorOf;
using qor::test::errorOf;
using qor::test::RecordsetEngines;

namespace {

// Collects the name column in the Recordset's current row order through valueAt, so the current
// record is not moved; with a filter on, only the rows that pass are counted.
QStringList names(Recordset& rs) {
  QStringList result;
  for (int row = 0; row < rs.recordCount(); ++row)
    result << rs.valueAt(row, rs.fieldIndex("name")).toString();
  return result;
}

// The stored rows, read through a second recordset so nothing cached can answer.
QStringList storedNames(Connection& db) {
  // Ordering by id gives a stable order regardless of any sort on the recordset under test.
  Recordset check(db);
  check.setSql("select name from goods order by id");
  check.open();
  return names(check);
}

using RecordsetOnEngine = RecordsetEngines;

TEST_P(RecordsetOnEngine, OpensWithKindsValuesAndNavigation) {
  createGoods();
  // :least is bound by name from the params list; qty >= 5 keeps all three rows.
  auto rs = open("select * from goods where qty >= :least order by id", {{"least", 5}});
  // fieldIndex matches without case, so "ID" finds id.
  EXPECT_EQ(rs->field(rs->fieldIndex("ID")).kind, FieldKind::AutoInc);
  EXPECT_EQ(rs->field(rs->fieldIndex("name")).kind, FieldKind::String);
  EXPECT_EQ(rs->field(rs->fieldIndex("name")).size, 20);
  EXPECT_EQ(rs->field(rs->fieldIndex("qty")).kind, FieldKind::Integer);
  EXPECT_EQ(rs->field(rs->fieldIndex("made")).kind, FieldKind::Date);
  EXPECT_EQ(rs->baseTable(), "goods");
  EXPECT_EQ(rs->keyFields(), QStringList{"id"});
  EXPECT_TRUE(rs->canModify());

  ASSERT_EQ(rs->recordCount(), 3);
  // Right after open the first record is current, so bof holds and recNo is 1.
  EXPECT_TRUE(rs->bof());
  EXPECT_EQ(rs->recNo(), 1);
  EXPECT_EQ(rs->value("made"), QVariant(QDate(2024, 1, 2)));
  EXPECT_DOUBLE_EQ(rs->value("price").toDouble(), 1.5);
  QStringList visited;
  for (rs->first(); !rs->eof(); rs->next()) visited << rs->value("name").toString();
  EXPECT_EQ(visited, (QStringList{"bolt", "nut", "gear"}));
  // Running past the last record leaves recNo at 3.
  EXPECT_EQ(rs->recNo(), 3);
  EXPECT_TRUE(rs->value("made").isNull());
  rs->setRecNo(2);
  EXPECT_EQ(rs->value("name"), "nut");
  EXPECT_FALSE(rs->bof() || rs->eof());
}

TEST_P(RecordsetOnEngine, DeclaredTypesGiveTheSameKindsOnEachEngine) {
  // columnType turns each declared type into the engine's own spelling, so the same table is
  // created on each engine and must yield the same kinds.
  const auto& d = db.dialect();
  db.exec("create table kinds (code " + d.columnType("char(4)") + ", n " +
          d.columnType("smallint") + ", flag " + d.columnType("bit") + ", amount " +
          d.columnType("numeric(10,2)") + ", memo " + d.columnType("text") + ", at " +
          d.columnType("datetime") + ")");
  auto rs = open("select * from kinds");
  const QList<std::pair<const char*, FieldKind>> expected = {
      {"code", FieldKind::FixedChar}, {"n", FieldKind::Smallint}, {"flag", FieldKind::Boolean},
      {"amount", FieldKind::BCD},     {"memo", FieldKind::Memo},  {"at", FieldKind::DateTime}};
  for (const auto& [name, kind] : expected)
    EXPECT_EQ(rs->field(rs->fieldIndex(name)).kind, kind) << name;
  EXPECT_EQ(rs->field(rs->fieldIndex("code")).size, 4);
}

TEST_P(RecordsetOnEngine, EditsAreWrittenBackAndEventsCanCancel) {
  createGoods();
  auto rs = open("select * from goods order by id");
  // Each Before handler returns its flag; a false return declines the action without throwing, as
  // the check after each call shows.
  bool allowEdit = false, allowPost = false, allowDelete = false, allowInsert = false;
  rs->setBeforeEdit([&] { return allowEdit; });
  rs->setBeforePost([&] { return allowPost; });
  rs->setBeforeDelete([&] { return allowDelete; });
  rs->setBeforeInsert([&] { return allowInsert; });
  // OnNewRecord runs on append and sets values before the test does.
  rs->setOnNewRecord([&] { rs->setValue("qty", 1); });

  rs->edit();
  EXPECT_EQ(rs->state(), RecordState::Browse) << "BeforeEdit declined";
  allowEdit = true;
  rs->edit();
  rs->setValue("name", "bolt M8");
  // A declined post keeps the Edit state and writes nothing.
  rs->post();
  EXPECT_EQ(rs->state(), RecordState::Edit) << "BeforePost declined: still editing";
  EXPECT_EQ(storedNames(db).first(), "bolt");
  allowPost = true;
  rs->post();
  EXPECT_EQ(rs->state(), RecordState::Browse);
  EXPECT_EQ(storedNames(db), (QStringList{"bolt M8", "nut", "gear"}));

  rs->edit();
  rs->setValue("name", "discarded");
  rs->cancel();
  EXPECT_EQ(rs->value("name"), "bolt M8");

  rs->append();
  EXPECT_EQ(rs->state(), RecordState::Browse) << "BeforeInsert declined";
  allowInsert = true;
  rs->append();
  // append adds at the end, so the new record is number 4.
  EXPECT_EQ(rs->recNo(), 4);
  EXPECT_EQ(rs->value("qty"), 1) << "set by OnNewRecord";
  rs->setValue("name", "washer");
  rs->setValue("made", QDate(2025, 3, 4));
  rs->post();
  // After the post the engine's assigned id is read back into the record.
  const QVariant newId = rs->value("id");
  EXPECT_FALSE(newId.isNull()) << "the engine's number is read back";
  EXPECT_EQ(db.scalar("select name from goods where id = :id", {{"id", newId}}), "washer");
  EXPECT_EQ(db.scalar("select qty from goods where id = :id", {{"id", newId}}).toInt(), 1);

  rs->first();
  rs->remove();
  EXPECT_EQ(rs->recordCount(), 4) << "BeforeDelete declined";
  allowDelete = true;
  // Removing bolt makes nut current, and the counts show bolt gone from both the recordset and the
  // table.
  rs->remove();
  EXPECT_EQ(rs->recordCount(), 3);
  EXPECT_EQ(rs->value("name"), "nut") << "the next record becomes current";
  EXPECT_EQ(storedNames(db), (QStringList{"nut", "gear", "washer"}));

  // A cancelled insert removes the blank row and leaves nut current.
  rs->insert();
  rs->cancel();
  EXPECT_EQ(rs->recordCount(), 3);
  EXPECT_EQ(rs->value("name"), "nut");
}

TEST_P(RecordsetOnEngine, MovingAwayPostsAModifiedRecord) {
  createGoods();
  auto rs = open("select * from goods order by id");
  rs->edit();
  rs->setValue("qty", 11);
  // next() on a modified record posts it first; afterwards setValue throws because nothing is
  // being edited.
  rs->next();
  EXPECT_EQ(rs->state(), RecordState::Browse);
  EXPECT_EQ(db.scalar("select qty from goods where name = 'bolt'").toInt(), 11);
  EXPECT_THROW(rs->setValue("qty", 3), DataError) << "not editing";
}

TEST_P(RecordsetOnEngine, WriteTouchingNoRowIsAnError) {
  createGoods();
  auto rs = open("select * from goods order by id");
  Connection other;
  other.open(connectionString);
  // The row vanishes through another connection, so the loaded bolt still shows in the recordset.
  other.exec("delete from goods where name = 'bolt'");

  rs->edit();
  rs->setValue("qty", 99);
  // An update that matches no row is reported with RowWriter's row-not-found message, and the edit
  // stays for the user.
  ASSERT_EQ(errorOf([&] { rs->post(); }), RowWriter::rowNotFoundMessage())
      << "an update of a vanished row must fail";
  EXPECT_EQ(rs->state(), RecordState::Edit) << "the edit is kept for the user";
  rs->cancel();
  // Deleting the same vanished row fails too, and the recordset keeps its three rows.
  EXPECT_THROW(rs->remove(), DataError);
  EXPECT_EQ(rs->recordCount(), 3);
}

// Two copies of the program read the same row; the second to post must not silently undo
// the first one's change.
TEST_P(RecordsetOnEngine, ASecondCopyCannotOverwriteAChangeItHasNotSeen) {
  createGoods();
  auto mine = open("select * from goods order by id");
  Connection otherCopy;
  otherCopy.open(connectionString);
  Recordset theirs(otherCopy);
  theirs.setSql("select * from goods order by id");
  theirs.open();

  theirs.edit();  // both add one to bolt's 10
  theirs.setValue("qty", 11);
  theirs.setValue("price", 1.75);
  theirs.post();
  mine->edit();
  mine->setValue("qty", 11);
  // mine changes qty, whose original 10 no longer matches the stored 11, so the post is refused as
  // RowChanged, reported with the row-not-found text.
  const auto refused = dataErrorOf([&] { mine->post(); });
  ASSERT_TRUE(refused) << "the stale update went through";
  EXPECT_EQ(refused->kind(), DataErrorKind::RowChanged);
  EXPECT_EQ(refused->message(), RowWriter::rowNotFoundMessage());
  EXPECT_EQ(mine->state(), RecordState::Edit) << "the user's edit is kept";
  EXPECT_EQ(mine->value("qty").toInt(), 11);

  mine->cancel();
  // After requery mine reads qty 11, so 11 + 1 = 12 goes through.
  mine->requery();
  mine->edit();
  mine->setValue("qty", mine->value("qty").toInt() + 1);
  mine->setValue("name", "bolt M8");
  mine->post();
  EXPECT_EQ(db.scalar("select qty from goods where id = 1").toInt(), 12)
      << "after a reload it goes through";

  theirs.edit();  // only what they change is compared: my qty and name do not stop their price
  theirs.setValue("price", 2.0);
  theirs.post();
  EXPECT_EQ(db.scalar("select name from goods where id = 1"), "bolt M8")
      << "their post leaves my columns alone";
  EXPECT_EQ(db.scalar("select qty from goods where id = 1").toInt(), 12);

  // theirs changes nut's made date; mine still holds nut's old values, so deleting nut is refused
  // and nothing is removed on either side.
  theirs.setRecNo(2);
  theirs.edit();
  theirs.setValue("made", QDate(2024, 2, 4));
  theirs.post();
  mine->setRecNo(2);
  const auto deleteRefused = dataErrorOf([&] { mine->remove(); });
  ASSERT_TRUE(deleteRefused) << "a row changed since it was read was deleted";
  EXPECT_EQ(deleteRefused->kind(), DataErrorKind::RowChanged);
  EXPECT_EQ(db.scalar("select count(*) from goods").toInt(), 3);
  EXPECT_EQ(mine->recordCount(), 3);
}

// Values whose stored form differs from the one read back still locate their row: a real
// with seventeen digits, a flag stored as Jet's -1, a timestamp with microseconds.
TEST_P(RecordsetOnEngine, StoredValuesThatReadBackDifferentlyStillFindTheirRow) {
  const auto& d = db.dialect();
  // The two inserted rows are identical: the first takes each change, and the second, never
  // edited, is deleted by its original values as read.
  db.exec("create table readings (id " + d.columnType("int IDENTITY(1,1) PRIMARY KEY") +
          ", ratio float, flag " + d.columnType("bit") + ", at " + d.columnType("datetime") +
          ", day date, tm time)");
  // SQLite is given the flag as -1 and PostgreSQL as a boolean true.
  const bool sqlite = GetParam() == Engine::SQLite;
  const QString row = QStringLiteral(
                          "(0.30000000000000004, %1, '2024-05-01 13:45:06.123999', "
                          "'2024-05-01', '08:30:00.000600')")
                          .arg(sqlite ? "-1" : "true");
  db.exec("insert into readings (ratio, flag, at, day, tm) values " + row + ", " + row);
  auto rs = open("select * from readings order by id");
  const QList<std::pair<const char*, QVariant>> changes = {
      {"ratio", 0.5},
      {"flag", false},
      {"at", QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5))},
      {"day", QDate(2025, 1, 2)},
      {"tm", QTime(9, 0)}};
  for (const auto& [field, value] : changes) {  // each alone, so its original is compared
    rs->edit();
    rs->setValue(field, value);
    EXPECT_EQ(errorOf([&] { rs->post(); }), QString("(no error)")) << field;
    rs->cancel();  // leaves a refused edit behind
  }
  // Only ratio is read back from storage; the other changes are checked by their posts succeeding.
  EXPECT_DOUBLE_EQ(db.scalar("select ratio from readings where id = 1").toDouble(), 0.5);
  rs->next();
  ASSERT_EQ(errorOf([&] { rs->remove(); }), "(no error)");
  EXPECT_EQ(db.scalar("select count(*) from readings").toInt(), 1);
}

TEST_P(RecordsetOnEngine, WritesBackWithoutKeyByOriginalValues) {
  db.exec("create table notes (title varchar(20), body varchar(50), stamp date)");
  db.exec("insert into notes values ('a', null, '2024-05-06'), ('b', 'x', null), ('c', 'y', null)");
  auto rs = open("select * from notes order by title");
  EXPECT_TRUE(rs->keyFields().isEmpty());
  ASSERT_TRUE(rs->canModify());

  rs->edit();  // 'a' has a null body: found through IS NULL
  rs->setValue("body", "filled");
  rs->post();
  EXPECT_EQ(db.scalar("select body from notes where title = 'a'"), "filled");
  // 'b' is deleted by matching every original value, including its null stamp, and c becomes
  // current.
  rs->next();
  rs->remove();
  EXPECT_EQ(db.scalar("select count(*) from notes").toInt(), 2);

  Connection other;
  other.open(connectionString);
  // Only the title is changed, yet the keyless post is refused: without a key every original value
  // locates the row, and c's body no longer matches.
  other.exec("update notes set body = 'changed' where title = 'c'");
  rs->edit();
  rs->setValue("title", "c2");
  EXPECT_THROW(rs->post(), DataError) << "the original values no longer match";
}

TEST_P(RecordsetOnEngine, KeylessChangeOfIdenticalRowsIsRefused) {
  db.exec("create table pairs (title varchar(20), qty integer)");
  db.exec("insert into pairs values ('same', 1), ('same', 1), ('other', 2)");
  // Descending by title puts one of the identical 'same' rows first; matched by its original
  // values it meets two rows.
  auto rs = open("select * from pairs order by title desc");
  rs->edit();
  rs->setValue("qty", 5);
  ASSERT_EQ(errorOf([&] { rs->post(); }), RowWriter::tooManyRowsMessage())
      << "a keyless update reaching two rows must fail";
  rs->cancel();
  // Deleting that row would reach both rows as well, so it is refused.
  EXPECT_THROW(rs->remove(), DataError);
  EXPECT_EQ(db.scalar("select count(*) from pairs where title = 'same' and qty = 1").toInt(), 2)
      << "nothing was changed";
}

TEST_P(RecordsetOnEngine, FilterSortAndBookmarksWorkTogether) {
  createGoods();
  db.exec("insert into goods (name, qty, price) values ('Bracket', 7, 3.0), ('axle', 20, null)");
  auto rs = open("select * from goods order by id");
  rs->setRecNo(2);  // nut
  // The bookmark marks nut so gotoBookmark can return to it across the sorts and filters below.
  const Bookmark nut = rs->bookmark();

  // qty DESC ties axle and nut at 20, and name orders them; then bolt 10, Bracket 7, gear 5.
  rs->setSort("qty DESC, name");
  EXPECT_EQ(names(*rs), (QStringList{"axle", "nut", "bolt", "Bracket", "gear"}));
  EXPECT_EQ(rs->value("name"), "nut") << "the sort keeps the current record";

  // In this filter syntax * is the LIKE wildcard, and 'b*' also matches Bracket, so the match
  // ignores case.
  rs->setFilter("qty > 6 AND name LIKE 'b*'");
  EXPECT_EQ(rs->recordCount(), 5) << "not applied until Filtered";
  rs->setFiltered(true);
  EXPECT_EQ(names(*rs), (QStringList{"bolt", "Bracket"}));
  // nut does not pass the filter, so the first row that passes becomes current.
  EXPECT_EQ(rs->recNo(), 1);
  EXPECT_FALSE(rs->gotoBookmark(nut)) << "filtered out";

  // price puts bolt (1.5) before Bracket (3.0).
  rs->setSort("price");
  EXPECT_EQ(names(*rs), (QStringList{"bolt", "Bracket"}));
  rs->setSort("name DESC");
  EXPECT_EQ(names(*rs), (QStringList{"Bracket", "bolt"})) << "text compares without case";

  rs->setFiltered(false);
  EXPECT_EQ(rs->recordCount(), 5);
  ASSERT_TRUE(rs->gotoBookmark(nut));
  EXPECT_EQ(rs->value("name"), "nut");
  rs->setSort("price");
  // axle's null price sorts first; then nut 0.25, bolt 1.5, Bracket 3.0, gear 12.0.
  EXPECT_TRUE(rs->valueAt(0, rs->fieldIndex("price")).isNull()) << "nulls first ascending";
  EXPECT_EQ(names(*rs).mid(1), (QStringList{"nut", "bolt", "Bracket", "gear"}));
  // An empty sort returns to the statement's own order, here by id.
  rs->setSort("");
  EXPECT_EQ(names(*rs), (QStringList{"bolt", "nut", "gear", "Bracket", "axle"}));

  // A filter that does not parse and a sort on an unknown field both throw.
  EXPECT_THROW(rs->setFilter("qty >"), DataError);
  EXPECT_EQ(rs->filter(), "qty > 6 AND name LIKE 'b*'") << "a bad filter leaves the old one";
  EXPECT_THROW(rs->setSort("nothere"), DataError);

  // With both flags set "GE" finds gear; clearing the third flag makes the same search fail and
  // leaves the current record where it was.
  EXPECT_TRUE(rs->locate("NAME", "GE", true, true));
  EXPECT_EQ(rs->value("name"), "gear");
  EXPECT_FALSE(rs->locate("name", "GE", false, true));
  EXPECT_EQ(rs->value("name"), "gear");
  // Without flags the text "20" matches qty 20 and finds nut, the first such row in id order.
  EXPECT_TRUE(rs->locate("qty", "20"));
  EXPECT_EQ(rs->value("name"), "nut");
}

TEST_P(RecordsetOnEngine, StatementsWithAliasesAreReadOnly) {
  createGoods();
  auto rs = open("select name as bh, qty as sl from goods order by id");
  // Aliases leave no base table, so edit and append throw.
  EXPECT_TRUE(rs->baseTable().isEmpty());
  EXPECT_FALSE(rs->canModify());
  EXPECT_EQ(rs->value("bh"), "bolt");
  EXPECT_THROW(rs->edit(), DataError);
  EXPECT_THROW(rs->append(), DataError);

  auto locked = open("select * from goods");
  // setReadOnly blocks writes on an otherwise writable statement.
  locked->setReadOnly(true);
  EXPECT_FALSE(locked->canModify());
  EXPECT_THROW(locked->remove(), DataError);
}

TEST_P(RecordsetOnEngine, CalculatedFieldsFollowTheirRecord) {
  createGoods();
  Recordset rs(db);
  Field total;
  total.name = "total";
  total.kind = FieldKind::Float;
  // The calculated field is added before open and filled by the OnCalcFields handler for each
  // record.
  rs.addCalculatedField(total);
  rs.setOnCalcFields(
      [&] { rs.setValue("total", rs.value("qty").toInt() * rs.value("price").toDouble()); });
  rs.setSql("select * from goods order by id");
  rs.open();
  // bolt: 10 × 1.5 = 15.
  EXPECT_DOUBLE_EQ(rs.value("total").toDouble(), 15.0);
  // Totals are bolt 15, nut 5 and gear 60 (5 × 12.0), so the sort keeps bolt current and puts gear
  // first.
  rs.setSort("total DESC");
  EXPECT_EQ(rs.value("name"), "bolt");
  rs.first();
  EXPECT_EQ(rs.value("name"), "gear");
  rs.edit();
  rs.setValue("qty", 1);
  // With gear's qty set to 1 its total is recomputed as 1 × 12.0 = 12.
  rs.post();
  EXPECT_DOUBLE_EQ(rs.value("total").toDouble(), 12.0);
  EXPECT_THROW(rs.setValue("total", 1), DataError) << "only the CalcFields handler sets it";
}

TEST_P(RecordsetOnEngine, DisabledControlsHoldSignalsBack) {
  createGoods();
  auto rs = open("select * from goods order by id");
  int scrolls = 0, changes = 0, rowSignals = 0;
  QObject::connect(rs.get(), &Recordset::afterScroll, [&] { ++scrolls; });
  QObject::connect(rs.get(), &Recordset::rowsReset, [&] { ++changes; });
  for (auto signal :
       {&Recordset::rowAboutToBeInserted, &Recordset::rowInserted, &Recordset::rowAboutToBeRemoved,
        &Recordset::rowRemoved, &Recordset::rowChanged})
    QObject::connect(rs.get(), signal, [&] { ++rowSignals; });
  // disableControls counts its calls: two calls need two enableControls before signals flow again.
  rs->disableControls();
  rs->disableControls();
  for (rs->first(); !rs->eof(); rs->next()) {
  }
  rs->setSort("name");
  rs->edit();
  rs->setValue("qty", 2);
  rs->post();
  rs->append();
  rs->setValue("name", "pin");
  rs->post();
  rs->remove();
  rs->enableControls();
  EXPECT_TRUE(rs->controlsDisabled());
  EXPECT_EQ(scrolls + changes + rowSignals, 0);
  // The last enable sends one rowsReset and one afterScroll in place of all the held-back row
  // signals.
  rs->enableControls();
  EXPECT_EQ(changes, 1) << "one reset stands for every change held back";
  EXPECT_EQ(rowSignals, 0);
  EXPECT_EQ(scrolls, 1);
}

TEST_P(RecordsetOnEngine, RequeryKeepsFilterSortAndPosition) {
  createGoods();
  auto rs = open("select * from goods");
  rs->setSort("name");
  rs->setFilter("qty >= 10");
  rs->setFiltered(true);
  // Sorted by name, the filter keeps bolt and nut, so the last record is nut.
  rs->last();  // nut
  db.exec("insert into goods (name, qty) values ('anchor', 30)");
  // The reload keeps the sort and filter, so anchor (qty 30) comes first and nut stays current.
  rs->requery();
  EXPECT_EQ(names(*rs), (QStringList{"anchor", "bolt", "nut"}));
  EXPECT_EQ(rs->value("name"), "nut");
}

// Instantiates each test for SQLite and PostgreSQL, naming each instance by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, RecordsetOnEngine,
                         ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         qor::test::engineName);

}  // namespace
