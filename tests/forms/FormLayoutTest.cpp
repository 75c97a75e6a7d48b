/*
 * Checks how FormLayout keeps a form's layout text in an application's usys_system row. Saving
 * writes the same text to FormData and FormData1; loading finds the row by id, reads the first
 * section whatever its name as this form's section 设备-id, and falls back to FormData1 when
 * FormData is empty. A definition file can give the starting layout instead, and is only read. The
 * fixture adds one application over 设备 and reads columns with plain SQL.
 */
#include <QFile>

#include "forms/FormLayout.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "support/DictionaryFixture.h"
#include "support/ErrorOf.h"

using namespace qor;
using forms::FormLayout;

namespace {

class FormLayoutStore : public test::DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    if (IsSkipped()) return;
    appId = dict->addApplication("设备卡片", "设备", {{"Flag", "0"}});
  }

  // Raw column text of the row with the given id, bypassing FormLayout.
  QString stored(const char* column, int id) {
    return db()
        .scalar(QString("select %1 from usys_system where id=:id").arg(column), {{"id", id}})
        .toString();
  }

  int appId = 0;
};

TEST_P(FormLayoutStore, ALayoutCopiedFromAnotherFormReadsAsThisFormsOwnAndSavesUnchanged) {
  const QString copied =
      "[设备-77]\r\nFormwidth=640\r\nDBEdit0_Left=12\r\nDynaLabel1=名称:\r\n"
      "[CalcField]\r\nCalcFieldCount=0\r\n[TitlePanel]\r\n";
  FormLayout::save(db(), appId, copied);
  EXPECT_EQ(stored("FormData", appId), copied);
  EXPECT_EQ(stored("FormData1", appId), copied);

  FormLayout layout = FormLayout::load(db(), appId, "设备");
  // The copied section 设备-77 is read as this form's own section, named with the table and this
  // row's id.
  EXPECT_EQ(layout.section(), QString("设备-%1").arg(appId));
  // Keys are matched without case: Formwidth is found as formwidth.
  EXPECT_EQ(layout.ini().readInteger(layout.section(), "formwidth", 0), 640) << "keys without case";
  EXPECT_EQ(layout.ini().readInteger(layout.section(), "DBEdit0_Left", 0), 12);
  EXPECT_EQ(layout.ini().readString(layout.section(), "DynaLabel1"), "名称:");
  EXPECT_EQ(layout.ini().readInteger("CalcField", "CalcFieldCount", -1), 0);

  // Saving the loaded text and loading again gives the same text, so a round trip does not change
  // it.
  FormLayout::save(db(), appId, layout.text());
  EXPECT_EQ(FormLayout::load(db(), appId, "设备").text(), layout.text())
      << "saved twice, the same text";
}

TEST_P(FormLayoutStore, TheRowIsFoundByItsIdAndAnEmptyFirstCopyFallsBackToTheSecond) {
  const int namesake = dict->addApplication("设备卡片", "设备", {{"Flag", "0"}});
  FormLayout::save(db(), namesake, "[设备-1]\r\nFormtop=1\r\n");
  // A second application with the same title gets its own row; saving it leaves the first row's
  // FormData empty.
  EXPECT_EQ(stored("FormData", appId), "") << "another row of the same title is left alone";

  // FormData of appId is empty, so load falls back to FormData1, and its LF-only lines still
  // parse.
  db().exec("update usys_system set FormData1=:text where id=:id",
            {{"text", "[x]\nFormtop=5\n"}, {"id", appId}});
  FormLayout layout = FormLayout::load(db(), appId, "设备");
  EXPECT_EQ(layout.ini().readInteger(layout.section(), "Formtop", 0), 5);
}

TEST_P(FormLayoutStore, ADefinitionFileGivesTheStartingLayoutAndWritesStayInMemory) {
  const QString path = library->folder() + "/设备卡片.qor";
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[旧窗体-3]\nFormLeft=30\n");
  file.close();
  FormLayout layout = FormLayout::load(db(), appId, "设备", path);
  EXPECT_EQ(layout.ini().readInteger(layout.section(), "FormLeft", 0), 30);
  // Writes change the loaded text, which uses CRLF line ends, while the file keeps its bytes.
  ASSERT_TRUE(layout.ini().writeInteger(layout.section(), "NewLabel", 2));
  EXPECT_TRUE(layout.text().contains("NewLabel=2\r\n"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("[旧窗体-3]\nFormLeft=30\n")) << "the file is only read";

  // A missing file raises an error; only its first six characters, 窗体定义文件, are compared.
  EXPECT_EQ(
      test::errorOf([&] { FormLayout::load(db(), appId, "设备", path + ".missing"); }).left(6),
      "窗体定义文件");
}

INSTANTIATE_TEST_SUITE_P(Engines, FormLayoutStore, test::kLibraryKinds, test::libraryKindName);

}  // namespace
