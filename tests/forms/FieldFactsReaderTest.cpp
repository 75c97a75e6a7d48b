/*
 * Tests that readFieldFacts turns one application's dictionary rows, together with the table's
 * column names, into the facts a form needs. It then tests that planOf turns those facts into
 * control choices. The fields carry a caption, a list, radio, read-only, range and document flags.
 * There is also a public definition for 类别, which the reader falls back to when the application
 * defines no such field.
 */
#include "FormPlanFixture.h"
#include "core/library/LibraryKind.h"
#include "forms/FieldFactsReader.h"
#include "support/DictionaryFixture.h"

using namespace qor;
using data::FieldKind;
using forms::ControlKind;

namespace {

using FieldFactsReader = test::DictionaryTest;

TEST_P(FieldFactsReader, TheDictionaryDecidesEachFieldsControl) {
  const QString app = "设备卡片";
  dict->addField(app, "状态",
                 {{"Cfield", "使用状态"},
                  {"IsDefine", 1},
                  {"Range", "在用\r\n报废"},
                  {"Radio", true},
                  {"readonly", true}});
  dict->addField(app, "价格", {{"IsDefine", 2}, {"Minvalue", 0}, {"Maxvalue", 100}});
  dict->addField(app, "资料", {{"DocFile", true}});
  dict->addPublicField("类别", {{"IsDefine", 1}, {"Range", "台式\r\n笔记本"}});
  // 合同 has no dictionary row, so its companion column can come only from 合同KZM in this column
  // list.
  const QStringList columns = {"状态", "价格", "资料", "类别", "合同", "合同KZM"};
  auto facts = [&](const QString& field) {
    return forms::readFieldFacts(db(), core::LibraryKind::Resource, app, field, columns);
  };

  const forms::FieldFacts state = facts("状态");
  EXPECT_EQ(state.caption, "使用状态");
  // The CRLF-separated Range is split into one item per line.
  EXPECT_EQ(state.valueList, (QStringList{"在用", "报废"}));
  EXPECT_TRUE(state.radio && state.readOnly);
  EXPECT_TRUE(facts("资料").documentField);
  EXPECT_EQ(facts("类别").valueList, (QStringList{"台式", "笔记本"}))
      << "the public definition's values";
  EXPECT_TRUE(facts("合同").hasCompanionColumn);
  EXPECT_FALSE(facts("资料").hasCompanionColumn);

  // 备注 has no facts and gets the default ones.
  const forms::FormPlan plan =
      test::planOf({test::formField("状态", FieldKind::String, state),
                    test::formField("价格", FieldKind::Float, facts("价格")),
                    test::formField("类别", FieldKind::String, facts("类别")),
                    test::formField("合同", FieldKind::Blob, facts("合同")),
                    test::formField("备注", FieldKind::String)});
  EXPECT_EQ(test::controlOf(plan, "状态")->kind, ControlKind::RadioGroup);
  EXPECT_TRUE(test::controlOf(plan, "状态")->readOnly);
  // Minvalue and Maxvalue become the control's range as a pair of doubles.
  EXPECT_EQ(test::controlOf(plan, "价格")->range, qMakePair(0.0, 100.0));
  EXPECT_EQ(test::controlOf(plan, "类别")->kind, ControlKind::ComboBox);
  // A blob with a companion column is planned as an attachment edit, not a plain field.
  EXPECT_EQ(test::controlOf(plan, "合同")->kind, ControlKind::AttachmentEdit);
}

INSTANTIATE_TEST_SUITE_P(Engines, FieldFactsReader, test::kLibraryKinds, test::libraryKindName);

}  // namespace
