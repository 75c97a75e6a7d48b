/*
 * Tests the bounds and maximized state a data form window opens with from its stored layout, and
 * the user labels a form plan gets. Each case feeds stored key text under a [设备-1] section header
 * and compares the result against a current rectangle of 800×600 at (10,10) and a 1920×1040
 * screen.
 */
#include <gtest/gtest.h>

#include "FormPlanFixture.h"
#include "forms/FormWindowGeometry.h"

using namespace qor;

namespace {

TEST(FormWindowGeometry, StoredBoundsOpenTheWindowWhereTheScreenShowsIt) {
  const QRect current(10, 10, 800, 600);
  const QRect screen(0, 0, 1920, 1040);
  struct Case {
    const char* stored;
    QRect bounds;
    bool maximized;
  };
  // Expected results: empty text keeps the current bounds, and key names match in any letter case.
  // A negative top or left means maximized. Left 3000 and top 900 are pulled back to 1920−800=1120
  // and 1040−600=440. A 2500×1200 size shrinks to the screen at (0,0).
  const Case cases[] = {
      {"", current, false},
      {"Formwidth=700\r\nFormHeight=500\r\nFormLeft=40\r\nFormtop=30\r\n", QRect(40, 30, 700, 500),
       false},
      {"formtop=-4\r\nformLeft=40\r\n", QRect(40, -4, 800, 600), true},
      {"FORMLEFT=-8\r\n", QRect(-8, 10, 800, 600), true},
      {"FormLeft=3000\r\nFormtop=900\r\n", QRect(1120, 440, 800, 600), false},
      {"Formwidth=2500\r\nFormHeight=1200\r\nFormLeft=100\r\n", QRect(0, 0, 1920, 1040), false},
  };
  for (const Case& c : cases) {
    const forms::FormLayout layout(QStringLiteral("[设备-1]\r\n") + c.stored, 1, "设备");
    const forms::FormWindowGeometry geometry = forms::formWindowGeometry(layout, current, screen);
    EXPECT_EQ(geometry.maximized, c.maximized) << c.stored;
    // Bounds are compared only when the window is not maximized.
    if (!c.maximized) {
      EXPECT_EQ(geometry.bounds, c.bounds) << c.stored;
    }
  }
}

TEST(FormUserLabels, UserLabelsComeByPageOrInAllAndATitleWhenTheLayoutHasNone) {
  forms::FormOptions twoPages;
  twoPages.pageCount = 2;
  struct Case {
    forms::FormOptions options;
    const char* stored;
    QStringList captions;
    QList<int> pages;
  };
  // With no stored labels, the form's title 设备卡片 becomes the only label, on page 1. NewLabel=2
  // gives two labels: the stored 说明 and the default caption 标签. With two pages, the stored page
  // numbers 0 and 2 both give page 2.
  const Case cases[] = {
      {{}, "", {"设备卡片"}, {1}},
      {{}, "NewLabel=2\r\nNewLabel1=1\r\nUserDefineLabel1=说明\r\n", {"说明", "标签"}, {1, 1}},
      {twoPages,
       "NewLabel=2\r\nNewLabel1=0\r\nNewLabel2=2\r\nUserDefineLabel1=说明\r\n",
       {"说明", "标签"},
       {2, 2}},
  };
  for (const Case& c : cases) {
    const forms::FormPlan plan =
        test::planOf({test::formField("名称", data::FieldKind::String)}, c.options, c.stored);
    QStringList captions;
    QList<int> pages;
    for (const forms::LabelPlan& label : plan.userLabels) {
      captions << label.caption;
      pages << label.page;
    }
    EXPECT_EQ(captions, c.captions) << c.stored;
    EXPECT_EQ(pages, c.pages) << c.stored;
  }
  // With no stored text at all, the title label is named UserDefineLabel1, flagged as title, and
  // placed at (150,25).
  const forms::FormPlan first = test::planOf({test::formField("名称", data::FieldKind::String)});
  EXPECT_EQ(first.userLabels[0].name, "UserDefineLabel1");
  EXPECT_TRUE(first.userLabels[0].title);
  EXPECT_EQ(first.userLabels[0].bounds.topLeft(), QPoint(150, 25));

  forms::FormOptions fromWizard;
  // The expected control position (120,40) shows that the first WizardStart value is the top and
  // the second the left.
  fromWizard.wizardStart = forms::WizardStart{40, 120};
  const forms::FormPlan wizard =
      test::planOf({test::formField("名称", data::FieldKind::String)}, fromWizard,
                   "NewLabel=1\r\nUserDefineLabel1=说明\r\n");
  // A form started from the wizard gets the title as an extra label after the stored one, hence
  // two labels.
  ASSERT_EQ(wizard.userLabels.size(), 2);
  EXPECT_EQ(wizard.userLabels[1].caption, "设备卡片") << "a form just created gets its title";
  EXPECT_EQ(wizard.controls[0].bounds.topLeft(), QPoint(120, 40))
      << "where the wizard starts the flow";
}

}  // namespace
