#include <QLineEdit>
#include <QToolButton>

#include "forms/FormLayout.h"
#include "forms/windows/TfrmMdiChildNew.h"
#include "platform/data/Recordset.h"
#include "support/DictionaryFixture.h"

using namespace qor;

namespace {

class FormOpening : public test::DictionaryTest {
 protected:
  // Every column of the application's usys_system row as text.
  QStringList applicationRow(int appId) {
    const auto row =
        data::openRecordset(db(), "select * from usys_system where id = :id", {{"id", appId}});
    QStringList values;
    for (int field = 0; field < row->fieldCount(); ++field)
      values << row->field(field).name + "=" + row->value(field).toString();
    return values;
  }
};

// Only saving a layout writes the application's row: a layout naming a master-detail link
// that the row lacks is read, not copied into it.
TEST_P(FormOpening, OpeningAndClosingAFormWritesNothingToItsApplication) {
  dict->createTable("设备", {{"编号", "varchar(10)"}, {"名称", "varchar(20)"}},
                    {{"0001", "打印机"}});
  const int appId = dict->addApplication("设备卡片", "设备", {{"Flag", "0"}});
  dict->enterApplication("设备卡片", "admin", 0, QString());
  forms::FormLayout::save(db(), appId,
                          QStringLiteral("[设备-%1]\r\nFormwidth=700\r\nMasterDetail=编号\r\n"
                                         "SecondTable=维修记录\r\n")
                              .arg(appId));
  const QStringList before = applicationRow(appId);
  {
    forms::TfrmMdiChildNew window(library->context(), "设备", "设备卡片", {}, {}, nullptr);
    ASSERT_TRUE(window.isReady());
    window.show();
    window.close();
  }
  EXPECT_EQ(applicationRow(appId), before);
}

// Dates show as they are typed, not in the storage's own form.
TEST_P(FormOpening, DatesShowAsTheyAreTyped) {
  dict->createTable("设备", {{"编号", "varchar(10)"}, {"购置日期", "DateTime"}},
                    {{"0001", QDateTime(QDate(2016, 2, 5), QTime(0, 0))},
                     {"0002", QDateTime(QDate(2016, 2, 6), QTime(8, 30))}});
  dict->addApplication("设备卡片", "设备", {{"Flag", "0"}});
  dict->enterApplication("设备卡片", "admin", 0, QString());
  forms::TfrmMdiChildNew window(library->context(), "设备", "设备卡片", {}, {}, nullptr);
  ASSERT_TRUE(window.isReady());
  window.show();
  auto* date = window.findChild<QLineEdit*>("DBEdit1");
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->text(), "2016-02-05");
  window.findChild<QToolButton*>("btnNext")->click();
  EXPECT_EQ(date->text(), "2016-02-06 08:30:00");
}

INSTANTIATE_TEST_SUITE_P(Engines, FormOpening, test::kLibraryKinds, test::libraryKindName);

}  // namespace
