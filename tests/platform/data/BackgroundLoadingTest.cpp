#include <gtest/gtest.h>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"
#include "support/SqliteLibrary.h"

using qor::data::Connection;
using qor::data::Recordset;
using qor::data::RecordsetModel;

namespace {

constexpr int kRows = 20000;  // far more than open() reads before it returns

// A library with kRows numbered rows, and a Recordset over them that loads in the background.
class BackgroundLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    db.exec("create table item (id integer primary key, n integer, name varchar(20))");
    db.exec(
        "with recursive k(i) as (select 1 union all select i + 1 from k where i < 20000) "
        "insert into item select i, i % 7, 'item ' || i from k");
    records->setSql("select * from item order by id");
    records->setLoadInBackground(true);
  }

  // Runs the event loop until the last row is there.
  void waitForTheRest() {
    if (!records->isLoading()) return;
    QEventLoop loop;
    QObject::connect(records.get(), &Recordset::loadFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_FALSE(records->isLoading());
  }

  QList<int> column(const QString& field) {
    QList<int> values;
    for (int row = 0; row < records->loadedRecordCount(); ++row)
      values << records->valueAt(row, records->fieldIndex(field)).toInt();
    return values;
  }

  qor::test::SqliteLibrary library;
  Connection& db = library.db;
  std::shared_ptr<Recordset> records = std::make_shared<Recordset>(db);
};

TEST_F(BackgroundLoading, FirstRowsComeAtOnceAndTheRestJoinInOrderWithFootersAfterwards) {
  RecordsetModel model(records);
  QSignalSpy appended(records.get(), &Recordset::rowsAppended);
  records->open();
  const int first = records->loadedRecordCount();
  EXPECT_GT(first, 0);
  EXPECT_LT(first, kRows);
  EXPECT_EQ(model.rowCount(), first);
  EXPECT_EQ(records->value("id").toInt(), 1);
  model.setFooter(0, RecordsetModel::FooterKind::Count);  // the id column
  EXPECT_EQ(model.footerText(0), "") << "no footer from part of the rows";

  waitForTheRest();
  EXPECT_EQ(model.rowCount(), kRows);
  ASSERT_FALSE(appended.isEmpty());
  EXPECT_EQ(appended.first().at(0).toInt(), first);
  EXPECT_EQ(appended.last().at(1).toInt(), kRows - 1);
  const QList<int> ids = column("id");
  EXPECT_EQ(ids.first(), 1);
  EXPECT_EQ(ids.last(), kRows);
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  EXPECT_EQ(model.footerText(0), "20000");
  EXPECT_EQ(records->value("id").toInt(), 1) << "the current record stays";
}

TEST_F(BackgroundLoading, WhatNeedsEveryRowWaitsForTheRest) {
  const auto opened = [this] {
    records->close();
    records->open();
    EXPECT_TRUE(records->isLoading());
  };
  opened();
  EXPECT_EQ(records->recordCount(), kRows);
  opened();
  records->last();
  EXPECT_EQ(records->value("id").toInt(), kRows);
  opened();
  EXPECT_TRUE(records->locate("name", "item 19999"));
  opened();
  records->setSort("id DESC");
  EXPECT_EQ(records->value("id").toInt(), 1) << "the current record stays where it was";
  records->first();
  EXPECT_EQ(records->value("id").toInt(), kRows);
  records->setSort("");  // a sorted Recordset loads every row at once
  opened();
  int visited = 0;
  for (records->first(); !records->eof(); records->next()) ++visited;
  EXPECT_EQ(visited, kRows);
}

TEST_F(BackgroundLoading, AFilterAlsoSievesTheRowsStillToCome) {
  records->open();
  records->setFilter("n = 3 and id > 15000");
  records->setFiltered(true);
  EXPECT_EQ(records->loadedRecordCount(), 0);
  waitForTheRest();
  const QList<int> ids = column("id");
  ASSERT_FALSE(ids.isEmpty());
  EXPECT_EQ(ids.first(), 15004);
  EXPECT_TRUE(
      std::all_of(ids.begin(), ids.end(), [](int id) { return id % 7 == 3 && id > 15000; }));
  EXPECT_EQ(records->value("id").toInt(), 15004) << "the first row kept became current";
}

TEST_F(BackgroundLoading, EditsWhileLoadingAreStoredAndOtherWritesDoNotShowUp) {
  records->open();
  records->setRecNo(10);
  records->edit();
  records->setValue("name", "changed");
  records->post();
  db.exec("insert into item values (20001, 1, 'written meanwhile')");
  db.exec("update item set name = 'changed too' where id = 19000");
  waitForTheRest();
  EXPECT_EQ(db.scalar("select name from item where id = 10").toString(), "changed");
  EXPECT_EQ(records->loadedRecordCount(), kRows) << "the rows are those of the moment of opening";
  ASSERT_TRUE(records->locate("id", 19000));
  EXPECT_EQ(records->value("name").toString(), "item 19000");
  records->requery();
  EXPECT_EQ(records->recordCount(), kRows + 1);
}

TEST_F(BackgroundLoading, ClosingOrDroppingWhileLoadingStopsTheReading) {
  records->open();
  records->close();
  EXPECT_FALSE(records->isLoading());
  EXPECT_EQ(records->loadedRecordCount(), 0);
  records->open();
  records.reset();  // the loading thread is stopped and joined, nothing is left behind
  QEventLoop().processEvents();
  EXPECT_EQ(db.scalar("select count(*) from item").toInt(), kRows);
}

}  // namespace
