/*
 * Tests the control plan that planOf builds from a list of fields, with no database. planOf takes
 * the fields with their facts, the form options, stored layout text and look settings. It returns
 * controls, labels and page captions. The cases cover the default flow (labels at x 80, controls
 * at x 160 from y 90), which fields get no control, and how stored bounds replace defaults. They
 * also cover page splitting, form style 1's shared rows, control kinds and sizes, hints, rights,
 * and label captions.
 */
#include <gtest/gtest.h>

#include "FormPlanFixture.h"
#include "forms/FieldLabel.h"
#include "support/FieldKindPrinter.h"

using namespace qor;
using data::FieldKind;
using forms::ControlKind;
using forms::FormField;
using forms::FormOptions;
using test::captioned;
using test::controlOf;
using test::formField;
using test::listed;
using test::planOf;

namespace {

TEST(FormControlPlan, FieldsFlowOneRowEachWithTheirLabelsInAColumn) {
  const forms::FormPlan plan =
      planOf({formField("编号", FieldKind::AutoInc), formField("名称", FieldKind::String),
              formField("数量", FieldKind::Integer), formField("备注", FieldKind::Memo),
              formField("在用", FieldKind::Boolean), formField("ID", FieldKind::Integer)});
  // Of the six fields, the AutoInc 编号 and the closing Integer ID are left out.
  ASSERT_EQ(plan.controls.size(), 4)
      << "no control for the AutoInc field nor for the last Integer ID";
  struct Expected {
    const char* field;
    const char* name;
    int ordinal;
    QRect bounds;
    QRect label;
  };
  // Controls are counted per kind, except the check box, whose name takes its field's index, 4.
  // Labels sit one pixel below one-line controls, and the memo pushes the next row to 268.
  const Expected expected[] = {
      {"名称", "DBEdit0", 0, QRect(160, 90, 180, 24), QRect(80, 91, 80, 21)},
      {"数量", "DBEdit1", 1, QRect(160, 116, 180, 24), QRect(80, 117, 80, 21)},
      {"备注", "DBMemo0", 2, QRect(160, 142, 400, 120), QRect(80, 142, 80, 21)},
      {"在用", "DBCheckBox4", 3, QRect(160, 268, 14, 24), QRect(80, 268, 80, 21)},
  };
  for (const Expected& e : expected) {
    const forms::ControlPlan* control = controlOf(plan, e.field);
    ASSERT_TRUE(control) << e.field;
    EXPECT_EQ(control->name, e.name);
    EXPECT_EQ(control->ordinal, e.ordinal) << e.field;
    EXPECT_EQ(control->bounds, e.bounds) << e.field;
    ASSERT_TRUE(control->label);
    // Labels are named by the field's index, not by the control's ordinal.
    EXPECT_EQ(control->label->name, QString("DynaLabel%1").arg(control->fieldIndex));
    EXPECT_EQ(control->label->bounds, e.label) << e.field;
  }
  // A string field limits its text length, and an integer field gets 0.
  EXPECT_EQ(controlOf(plan, "名称")->maxLength, 20);
  EXPECT_EQ(controlOf(plan, "数量")->maxLength, 0);
  EXPECT_EQ(plan.pageCaptions, QStringList{"基本信息"});
}

TEST(FormControlPlan, OnlyAnIntegerOrAFieldNamedIdIsLeftOutAtTheEnd) {
  struct Case {
    const char* last;
    FieldKind kind;
    bool placed;
  };
  // Only the closing field is judged. An Integer, or a field named id in either case, is dropped;
  // a Smallint or any other name is kept.
  const Case cases[] = {{"数量", FieldKind::Integer, false},
                        {"id", FieldKind::String, false},
                        {"数量", FieldKind::Smallint, true},
                        {"型号", FieldKind::String, true}};
  for (const Case& c : cases) {
    const forms::FormPlan plan =
        planOf({formField("ID", FieldKind::Integer), formField(c.last, c.kind)});
    EXPECT_TRUE(controlOf(plan, "ID")) << "an ID before the end gets its control";
    EXPECT_EQ(controlOf(plan, c.last) != nullptr, c.placed) << c.last;
  }
}

TEST(FormControlPlan, LongCaptionsWidenTheLabelColumnAndShortCutAddsThreeCharacters) {
  const QString longCaption(20, QChar(u'长'));
  for (const bool shortCut : {false, true}) {
    FormOptions options;
    options.shortCut = shortCut;
    const forms::FormPlan plan =
        planOf({formField("名称", FieldKind::String, captioned(longCaption))}, options);
    // The control column starts 10 pixels past 8 pixels per character of the longest caption: 20
    // characters give 170. shortCut adds three characters for the accelerator, so 23 give 194.
    const int longest = shortCut ? 23 : 20;
    EXPECT_EQ(plan.controls[0].bounds.left(), 8 * longest + 10);
    EXPECT_EQ(plan.controls[0].label->bounds.left(), 10) << "the label column starts 10 pixels in";
  }
}

TEST(FormControlPlan, APageFieldBeginsTheNextPageOnlyOnAFormOfSeveralPages) {
  const QList<FormField> fields = {formField("名称", FieldKind::String),
                                   formField("型号", FieldKind::String),
                                   formField("备注", FieldKind::String)};
  FormOptions options;
  // Both listed fields would begin a page. With one page the list changes nothing. With two pages,
  // 型号 begins page 2 and 备注 has no page after it.
  options.pageField = "备注, 型号";
  options.pageCount = 1;
  forms::FormPlan plan = planOf(fields, options);
  EXPECT_EQ(controlOf(plan, "型号")->page, 1);
  EXPECT_EQ(controlOf(plan, "备注")->bounds.top(), 142) << "the flow goes on";

  options.pageCount = 2;
  // The first caption is pageCaption without its trailing CRLF. A page with no caption is named
  // 第2页.
  options.pageCaption = "基本\r\n";
  plan = planOf(fields, options);
  EXPECT_EQ(plan.pageCaptions, (QStringList{"基本", "第2页"}));
  EXPECT_EQ(controlOf(plan, "名称")->page, 1);
  EXPECT_EQ(controlOf(plan, "型号")->page, 2);
  EXPECT_EQ(controlOf(plan, "型号")->bounds.top(), 90)
      << "the flow restarts at the top of the page";
  EXPECT_EQ(controlOf(plan, "型号")->label->page, 2);
  EXPECT_EQ(controlOf(plan, "备注")->page, 2) << "no page beyond the last";
  EXPECT_EQ(controlOf(plan, "备注")->bounds.top(), 116);
}

TEST(FormControlPlan, CheckBoxesAreNamedByTheirFieldAndPlacedByTheirOrdinal) {
  const QList<FormField> fields = {formField("在用", FieldKind::Boolean),
                                   formField("名称", FieldKind::String),
                                   formField("类型", FieldKind::String, listed({"台式", "笔记本"})),
                                   formField("外借", FieldKind::Boolean)};
  const forms::FormPlan plan =
      planOf(fields, {}, "DBCheckBox3=已外借\r\nDBEdit3_Left=300\r\nDBEdit3_Top=40\r\n");
  EXPECT_EQ(controlOf(plan, "在用")->name, "DBCheckBox0");
  EXPECT_EQ(controlOf(plan, "在用")->text, "在用") << "captioned by its field name by default";
  EXPECT_EQ(controlOf(plan, "类型")->name, "DBComboBox0");
  const forms::ControlPlan& lent = *controlOf(plan, "外借");
  EXPECT_EQ(lent.name, "DBCheckBox3");
  EXPECT_EQ(lent.text, "已外借");
  EXPECT_EQ(lent.bounds, QRect(300, 40, 14, 24));
}

TEST(FormControlPlan, EachStoredBoundReplacesItsDefaultButALabelNeedsAllFour) {
  const QList<FormField> fields = {formField("名称", FieldKind::String),
                                   formField("型号", FieldKind::String)};
  // DynaLabel0 lacks a height, so its stored bounds are dropped. It follows its moved control:
  // 200-80 = 120 left, and 60 + (30-21)/2 = 64 top. DynaLabel1 has all four bounds and keeps them.
  const forms::FormPlan plan = planOf(
      fields, {},
      "DBEdit0_Left=200\r\nDBEdit0_Top=60\r\nDBEdit0_Height=30\r\n"
      "DynaLabel0=设备名称\r\nDynaLabel0_Left=5\r\nDynaLabel0_Top=5\r\nDynaLabel0_Width=90\r\n"
      "DynaLabel1_Left=1\r\nDynaLabel1_Top=2\r\nDynaLabel1_Width=3\r\nDynaLabel1_Height=4\r\n");
  const forms::ControlPlan& name = *controlOf(plan, "名称");
  EXPECT_EQ(name.bounds, QRect(200, 60, 180, 30)) << "the default width stays";
  EXPECT_EQ(name.label->caption, "设备名称");
  EXPECT_EQ(name.label->bounds, QRect(120, 64, 80, 21))
      << "three of four bounds: the label stays by its control";
  EXPECT_EQ(controlOf(plan, "型号")->label->bounds, QRect(1, 2, 3, 4));
  EXPECT_EQ(controlOf(plan, "型号")->bounds.top(), 116)
      << "the flow goes on whatever the stored bounds";
}

TEST(FormControlPlan, FormStyleOnePutsShortControlsSideBySide) {
  struct Case {
    int firstWidth;
    bool sameRow;
  };
  // Form style 1 starts controls at x 100. With a width of 439 the first control ends at 539 and
  // shares its row; with 440 it ends at 540 and does not. The shared row's second control sits
  // 16+10 pixels after the first, so a width of 180 puts it at 306.
  for (const Case& c : {Case{180, true}, Case{439, true}, Case{440, false}}) {
    FormOptions options;
    options.formStyle = 1;
    const forms::FormPlan plan =
        planOf({formField("名称", FieldKind::String), formField("型号", FieldKind::String)},
               options, QString("DBEdit0_Width=%1\r\n").arg(c.firstWidth));
    const QRect second = controlOf(plan, "型号")->bounds;
    if (c.sameRow) {
      EXPECT_EQ(second.topLeft(), QPoint(100 + c.firstWidth + 16 + 10, 90)) << c.firstWidth;
    } else {
      EXPECT_EQ(second.topLeft(), QPoint(100, 116))
          << "a first control ending at x = 540 keeps its row to itself";
    }
  }
}

TEST(FormControlPlan, MemosAndPicturesTakeARowOfTheirOwn) {
  struct Case {
    int formStyle;
    QRect memo;
    QRect image;
  };
  // The memo and the image each take a whole row, so the next control begins at 356 = 236 + 120.
  const Case cases[] = {{0, QRect(160, 116, 400, 120), QRect(160, 236, 121, 120)},
                        {1, QRect(100, 116, 400, 120), QRect(100, 236, 121, 120)}};
  for (const Case& c : cases) {
    FormOptions options;
    options.formStyle = c.formStyle;
    const forms::FormPlan plan =
        planOf({formField("名称", FieldKind::String), formField("备注", FieldKind::Memo),
                formField("照片", FieldKind::Graphic), formField("型号", FieldKind::String)},
               options);
    EXPECT_EQ(controlOf(plan, "备注")->bounds, c.memo) << c.formStyle;
    EXPECT_EQ(controlOf(plan, "照片")->bounds, c.image) << c.formStyle;
    EXPECT_EQ(controlOf(plan, "型号")->bounds.top(), 356) << c.formStyle;
  }
}

TEST(FormControlPlan, TheDictionaryChoosesTheControlAndItsSize) {
  forms::FieldFacts ranged = listed({"1", "2"});
  ranged.hasRange = true;
  ranged.minValue = 1;
  ranged.maxValue = 9;
  forms::FieldFacts chosen = listed({"列表选择...", "A|甲"});
  chosen.chooseInput = true;
  forms::FieldFacts attached;
  attached.hasCompanionColumn = true;
  const QStringList many = QString("a b c d e f g h i j k l m n o p q r s t u v w x y").split(' ');
  struct Case {
    FormField field;
    ControlKind kind;
    const char* name;
    QSize size;
  };
  const Case cases[] = {
      {formField("性别", FieldKind::String, listed({"男", "女"}, true)),
       ControlKind::RadioGroup,
       "DBRadioGroup0",
       {150, 40}},
      {formField("等级", FieldKind::String, listed(many, true)),
       ControlKind::RadioGroup,
       "DBRadioGroup1",
       {150, 88}},
      {formField("类型", FieldKind::String, listed({"台式"}), 5),
       ControlKind::ComboBox,
       "DBComboBox0",
       {88, 24}},
      {formField("部门", FieldKind::String, chosen, 20),
       ControlKind::ComboBox,
       "DBComboBox1",
       {200, 24}},
      {formField("数量", FieldKind::Integer, ranged), ControlKind::Edit, "DBEdit0", {180, 24}},
      {formField("日期", FieldKind::Date, listed({"今天"})),
       ControlKind::Edit,
       "DBEdit1",
       {180, 24}},
      {formField("合同", FieldKind::Blob, attached, 10),
       ControlKind::AttachmentEdit,
       "Edit0",
       {131, 24}},
      {formField("照片", FieldKind::Graphic), ControlKind::Image, "DBImage0", {121, 120}},
      {formField("对象", FieldKind::ParadoxOle),
       ControlKind::OleContainer,
       "OleContainer0",
       {100, 100}},
      {formField("说明", FieldKind::FmtMemo), ControlKind::Memo, "DBMemo0", {400, 120}},
  };
  QList<FormField> fields;
  for (const Case& c : cases) fields << c.field;
  // Stored bounds go by control name. DBImage0_Left moves the image. DBEdit7_Left uses the image
  // field's index 7 in an edit's name and must not move it.
  const forms::FormPlan plan = planOf(fields, {}, "DBImage0_Left=7\r\nDBEdit7_Left=9\r\n");
  for (const Case& c : cases) {
    const forms::ControlPlan& control = *controlOf(plan, c.field.field.name);
    EXPECT_EQ(control.kind, c.kind) << c.name;
    EXPECT_EQ(control.name, c.name);
    EXPECT_EQ(control.bounds.size(), c.size) << c.name;
  }
  EXPECT_EQ(controlOf(plan, "性别")->columns, 2);
  EXPECT_EQ(controlOf(plan, "等级")->columns, 5);
  EXPECT_TRUE(controlOf(plan, "部门")->pickList && controlOf(plan, "部门")->dropDownList);
  EXPECT_FALSE(controlOf(plan, "类型")->pickList || controlOf(plan, "类型")->dropDownList);
  EXPECT_EQ(controlOf(plan, "数量")->range, qMakePair(1.0, 9.0));
  EXPECT_TRUE(controlOf(plan, "日期")->dateEntry);
  EXPECT_EQ(controlOf(plan, "合同")->text, "包含附件双击打开,右键编辑附件!");
  EXPECT_EQ(controlOf(plan, "照片")->bounds.left(), 7)
      << "an image keeps its bounds under its own name";
  EXPECT_NE(controlOf(plan, "照片")->bounds.left(), 9);
  EXPECT_EQ(forms::sizeBucket(20, 12), 4 * 7 + 40)
      << "a font other than 16 pixels high widens the buckets";
}

TEST(FormControlPlan, HintsTellHowTheFieldIsEntered) {
  forms::FieldFacts document = captioned("资料");
  document.documentField = true;
  forms::FieldFacts attached = captioned("合同");
  attached.hasCompanionColumn = true;
  struct Case {
    FormField field;
    const char* hint;
  };
  // A date or date-time hint names the input format. A document field's hint says how to open it,
  // and a memo's hint points to the right-click menu. 名称 shows its caption, while the picture and
  // the attached blob show their field names.
  const Case cases[] = {
      {formField("名称", FieldKind::String, captioned("设备名称")), "设备名称"},
      {formField("购置日期", FieldKind::Date),
       "购置日期:日期型字段，输入格式:年-月-日(YYYY-MM-DD)\n"},
      {formField("登记时间", FieldKind::DateTime),
       "登记时间:日期型字段，输入格式:年-月-日(YYYY-MM-DD)\n"},
      {formField("资料", FieldKind::String, document),
       "资料:\"文件型\"字段，可对应文件、目录、Http、Email\n双击左键或单击右键菜单打开"},
      {formField("备注", FieldKind::Memo), "备注:右键快捷菜单"},
      {formField("照片", FieldKind::Graphic, captioned("设备照片")), "照片"},
      {formField("合同", FieldKind::Blob, attached), "合同"},
  };
  QList<FormField> fields;
  for (const Case& c : cases) fields << c.field;
  fields << formField("序号", FieldKind::String);
  const forms::FormPlan plan = planOf(fields);
  for (const Case& c : cases) EXPECT_EQ(controlOf(plan, c.field.field.name)->hint, c.hint);
}

TEST(FormControlPlan, RightsAndTheDictionaryMakeControlsReadOnlyOrEmpty) {
  forms::FieldFacts unwritable, dictionaryReadOnly, unreadable;
  unwritable.writable = false;
  dictionaryReadOnly.readOnly = true;
  unreadable.readable = false;
  const forms::FormPlan plan =
      planOf({formField("甲", FieldKind::String, unwritable),
              formField("乙", FieldKind::String, dictionaryReadOnly),
              formField("丙", FieldKind::String, unreadable), formField("丁", FieldKind::String)});
  // Without write rights a control stays bound but is read-only. Without read rights it is
  // unbound, and not read-only.
  EXPECT_TRUE(controlOf(plan, "甲")->readOnly && controlOf(plan, "甲")->bound);
  EXPECT_TRUE(controlOf(plan, "乙")->readOnly);
  EXPECT_FALSE(controlOf(plan, "丙")->bound);
  EXPECT_FALSE(controlOf(plan, "丙")->readOnly);
  EXPECT_FALSE(controlOf(plan, "丁")->readOnly);
}

TEST(FormControlPlan, LabelCaptionsTakeTheColonAndTheAccelerator) {
  struct Case {
    int index;
    bool shortCut;
    bool colon;
    const char* caption;
  };
  // The accelerator counts from index+1: digits up to 9, then letters from A at index 9.
  const Case cases[] = {{0, false, false, "名称"},    {0, false, true, "名称:"},
                        {0, true, true, "名称(&1):"}, {8, true, false, "名称(&9)"},
                        {9, true, true, "名称(&A):"}, {10, true, false, "名称(&B)"}};
  for (const Case& c : cases)
    EXPECT_EQ(forms::fieldLabelCaption("名称", c.index, c.shortCut, c.colon), c.caption) << c.index;
}

TEST(FormControlPlan, LabelsBesideTheirControlsWhenNotInAColumn) {
  forms::FormLookSettings look;
  look.colon = true;
  look.labelAlign = false;
  const forms::FormPlan plan =
      planOf({formField("名称", FieldKind::String, captioned("设备名称")),
              formField("ShareMemo", FieldKind::String), formField("型号", FieldKind::String)},
             {}, {}, look);
  EXPECT_EQ(controlOf(plan, "名称")->label->caption, "设备名称:");
  // The label sits just left of its control and is 5 characters of 8 pixels wide, four for the
  // caption and one for the colon: 160-40 = 120.
  EXPECT_EQ(controlOf(plan, "名称")->label->bounds.left(), 160 - 5 * 8)
      << "as wide as the caption and its colon";
  // A field named ShareMemo gets no label.
  EXPECT_FALSE(controlOf(plan, "ShareMemo")->label);
}

TEST(FormControlPlan, ALabelCaptionedLikeTheWindowIsItsTitle) {
  const forms::FormPlan plan = planOf({formField("名称", FieldKind::String, captioned("设备卡片")),
                                       formField("型号", FieldKind::String)});
  const forms::LabelPlan& title = *controlOf(plan, "名称")->label;
  EXPECT_TRUE(title.title);
  // The title label is placed at y 25, 150 pixels right of the label column.
  EXPECT_EQ(title.bounds.topLeft(), QPoint(80 + 150, 25));
  EXPECT_FALSE(controlOf(plan, "型号")->label->title);
}

}  // namespace
