/*
 * Tests the week arithmetic, the storage of each day's morning and afternoon plan, and the
 * TfrmWorkPlan window that edits, prints and exports one week. The WeekPlan fixture fills 一周工作安排
 * with three days of week 51 of 2026. The window fixture opens the window on 15 December 2026 with
 * a callback that records the path of any file the window opens. Printed output is read back with
 * pdftotext, and the workbook is read both with libzip and through readXlsWithLibreOffice.
 */
#include <zip.h>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "collab/WeekDays.h"
#include "collab/WeekPlan.h"
#include "collab/windows/TfrmWorkPlan.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/ui/TfrmPreviewDbGrid.h"
#include "support/Child.h"
#include "support/DictionaryFixture.h"
#include "support/ModalDialog.h"
#include "support/TempDir.h"
#include "support/XlsReadBack.h"

using namespace qor;
using test::child;
using ui::Button;
using ui::Icon;

namespace {

// Week 1 holds 1 January, so a year has 53 or 54 weeks: 2012 starts on a Sunday, which forms week
// 1 alone, and as a leap year it ends on Monday 31 December, in week 54.
TEST(WeekDays, WeeksRunMondayToSundayWithoutGapsThroughTheYear) {
  const struct {
    int year;
    int weeks;
  } years[] = {{2024, 53} /* begins on a Monday */,
               {2026, 53} /* on a Thursday */,
               {2012, 54} /* a leap year beginning on a Sunday */};
  for (const auto& y : years) {
    SCOPED_TRACE(y.year);
    EXPECT_EQ(collab::weeksInYear(y.year), y.weeks);
    EXPECT_TRUE(collab::weekDays(y.year, 1).contains(QDate(y.year, 1, 1)));
    EXPECT_TRUE(collab::weekDays(y.year, y.weeks).contains(QDate(y.year, 12, 31)));
    for (int week = 1; week <= y.weeks; ++week) {
      const QList<QDate> days = collab::weekDays(y.year, week);
      ASSERT_EQ(days.size(), 7);
      EXPECT_EQ(days.first().dayOfWeek(), 1);
      EXPECT_EQ(days.first().daysTo(days.last()), 6);
      if (week > 1) {
        // Each week starts on the day after the previous week ends, so no day is skipped or
        // repeated.
        EXPECT_EQ(collab::weekDays(y.year, week - 1).last().addDays(1), days.first());
      }
    }
  }
}

class WeekPlan : public test::DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    if (IsSkipped()) return;
    dict->createTable("一周工作安排",
                      {{"日期", "DateTime"}, {"上午", "varchar(200)"}, {"下午", "varchar(200)"}},
                      {{QDate(2026, 12, 14), "例会", "巡检"},
                       {QDate(2026, 12, 15), "培训", ""},
                       {QDate(2026, 12, 20), "", "值班"}});
  }
  // Lists the stored rows by date, each as day:morning/afternoon.
  QStringList storedDays() {
    QStringList days;
    const auto rows = data::openRecordset(db(), "select * from 一周工作安排 order by 日期");
    for (rows->first(); !rows->eof(); rows->next())
      days << rows->value("日期").toDate().toString("dd") + ":" + rows->value("上午").toString() +
                  "/" + rows->value("下午").toString();
    return days;
  }
};

// Saving replaces the stored week: the 14th is rewritten, the 15th is removed because its morning
// holds only blanks, the 17th is added and the 20th stays, while the empty days get no row.
TEST_P(WeekPlan, SavingWritesChangedDaysAndDeletesEmptiedOnes) {
  EXPECT_EQ(collab::readDayPlan(db(), QDate(2026, 12, 14)).morning, "例会");
  QList<collab::DayPlan> week;
  for (const QDate& day : collab::weekDays(2026, 51)) week << collab::DayPlan{day, {}, {}};
  week[0].morning = "例会改期";
  week[0].afternoon = "巡检";
  week[1].morning = "  ";  // blank: the day's row goes
  week[3].afternoon = "外出";
  week[6].afternoon = "值班";
  collab::saveWeekPlan(db(), week);
  EXPECT_EQ(storedDays(), (QStringList{"14:例会改期/巡检", "17:/外出", "20:/值班"}));
}

// Two rows for one date make that day read as blank instead of picking one of them.
TEST_P(WeekPlan, ADateWithSeveralRowsReadsBlank) {
  dict->insertRows("一周工作安排", {{QDate(2026, 12, 14), "重复", ""}});
  EXPECT_TRUE(collab::readDayPlan(db(), QDate(2026, 12, 14)).isBlank());
}

INSTANTIATE_TEST_SUITE_P(Engines, WeekPlan, test::kLibraryKinds, test::libraryKindName);

// The text of one part of a zip package.
QByteArray zipPart(const QString& path, const char* part) {
  // Returns an empty array when the package or the part cannot be opened; the part's stat size
  // sizes the buffer for a single read.
  int error = 0;
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
  if (!archive) return {};
  QByteArray contents;
  zip_stat_t stat;
  if (zip_stat(archive, part, 0, &stat) == 0) {
    contents.resize(qsizetype(stat.size));
    zip_file_t* file = zip_fopen(archive, part, 0);
    zip_fread(file, contents.data(), stat.size);
    zip_fclose(file);
  }
  zip_close(archive);
  return contents;
}

class WeekPlanWindow : public WeekPlan {
 protected:
  void SetUp() override {
    WeekPlan::SetUp();
    if (IsSkipped()) return;
    dict->logIn("admin", 0, "");
    // The callback keeps the path of any file the window opens, and the fixed date makes week 51
    // the current week.
    window = std::make_unique<collab::TfrmWorkPlan>(
        dict->context(), [this](const QString& path) { opened = path; }, nullptr,
        QDate(2026, 12, 15));
    // The test stops here if the current week cannot be loaded.
    ASSERT_TRUE(window->loadCurrentWeek());
    window->show();
    grid = child<QTableWidget>(*window, "StringGrid1");
    editor = child<QPlainTextEdit>(*window, "Memo1");
  }
  // Cells as the window numbers them: row 1 morning, row 2 afternoon; column 1 Monday.
  void clickCell(int row, int column) {
    // Rows are numbered from 1 here but from 0 in the QTableWidget, while columns pass through
    // unchanged, with Monday in column 1.
    const QRect cell = grid->visualItemRect(grid->item(row - 1, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  }
  QString cellText(int row, int column) { return grid->item(row - 1, column)->text(); }

  std::unique_ptr<collab::TfrmWorkPlan> window;
  QTableWidget* grid = nullptr;
  QPlainTextEdit* editor = nullptr;
  QString opened;
};

// Five days are shown by default, so Saturday's column 6 is hidden; the editor opens over the
// clicked cell, and typing enables Save.
TEST_P(WeekPlanWindow, ShowsTheCurrentWeekAndSavesWhatIsTypedIntoTheCells) {
  EXPECT_EQ(child<QComboBox>(*window, "cbWeek")->currentText(), "第51周");
  EXPECT_EQ(window->titleText(), "2026年第51周一周工作安排(12月14日-12月18日)");
  EXPECT_EQ(grid->horizontalHeaderItem(6)->text(), "星期六");
  EXPECT_TRUE(grid->isColumnHidden(6));
  EXPECT_EQ(cellText(1, 1), "例会");
  EXPECT_EQ(cellText(1, 2), "培训");

  auto* save = child<QPushButton>(*window, "btnSave");
  EXPECT_FALSE(save->isEnabled());
  clickCell(1, 3);  // Wednesday morning
  ASSERT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->geometry(), grid->visualItemRect(grid->item(0, 3)));
  QTest::keyClicks(editor, "purchase");
  EXPECT_TRUE(save->isEnabled());
  clickCell(1, 1);  // the typed text stays in its cell
  EXPECT_EQ(cellText(1, 3), "purchase");
  // Ctrl+A followed by Delete empties Monday morning, and the same keys then empty Monday
  // afternoon.
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(editor, Qt::Key_Delete);
  clickCell(2, 1);
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(editor, Qt::Key_Delete);
  QTest::mouseClick(save, Qt::LeftButton);

  // Saving disables Save again and hides the editor.
  EXPECT_FALSE(save->isEnabled());
  EXPECT_FALSE(editor->isVisible());
  // Monday emptied, Wednesday added, Sunday (not shown) kept.
  EXPECT_EQ(storedDays(), (QStringList{"15:培训/", "16:purchase/", "20:/值班"}));

  // Showing seven days widens the title range to 20 December and reveals Sunday's column 7.
  QTest::mouseClick(child<QRadioButton>(*window, "rbDays7"), Qt::LeftButton);
  EXPECT_EQ(window->titleText(), "2026年第51周一周工作安排(12月14日-12月20日)");
  EXPECT_FALSE(grid->isColumnHidden(7));
  // Toggling chkShowDate adds the date to the header on a second line after CRLF.
  child<QCheckBox>(*window, "chkShowDate")->click();
  EXPECT_TRUE(grid->horizontalHeaderItem(7)->text().startsWith("星期日\r\n"));
}

// Cancel keeps week 51 selected with Save still enabled; No drops the note and moves to week 52,
// which runs from 21 to 25 December.
TEST_P(WeekPlanWindow, ChangingTheWeekWithUnsavedNotesAsksFirst) {
  auto* weeks = child<QComboBox>(*window, "cbWeek");
  clickCell(1, 4);
  QTest::keyClicks(editor, "unsaved");

  prompter()
      .expectMessage("系统提示", "本周工作安排已修改，是否保存？", Icon::Question, Button::Cancel)
      .offering(Button::Yes | Button::No | Button::Cancel);
  // The combo is given focus so the Down key reaches it.
  weeks->setFocus();
  QTest::keyClick(weeks, Qt::Key_Down);
  EXPECT_EQ(weeks->currentText(), "第51周");
  EXPECT_TRUE(child<QPushButton>(*window, "btnSave")->isEnabled());

  prompter().expectMessage("系统提示", "本周工作安排已修改，是否保存？", Icon::Question,
                           Button::No);
  QTest::keyClick(weeks, Qt::Key_Down);
  EXPECT_EQ(weeks->currentText(), "第52周");
  EXPECT_EQ(window->titleText(), "2026年第52周一周工作安排(12月21日-12月25日)");
  EXPECT_EQ(cellText(1, 1), "");
  clickCell(1, 1);
  EXPECT_EQ(cellText(1, 4), "") << "the dropped note stays out of the new week";
  // The three stored days are untouched, so the dropped note was never saved.
  EXPECT_EQ(storedDays().size(), 3);
}

TEST_P(WeekPlanWindow, PrintsThePlanThroughTheReportPreview) {
  test::TempDir dir;
  const QString file = dir.path() + "/plan.pdf";
  // The handler waits for the preview to lay out pages before printing; with no printer installed,
  // printing asks for a PDF file.
  test::whenModalShown([&](QWidget& preview) {
    EXPECT_EQ(preview.windowTitle(), "打印预览");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return dynamic_cast<ui::TfrmPreviewDbGrid&>(preview).pageCount() > 0; }));
    prompter().expectSaveFile("没有安装打印机，打印到PDF文件", ui::FileChoice{file, 1});
    QTest::mouseClick(child<QToolButton>(preview, "PrintBtn"), Qt::LeftButton);
    QTest::mouseClick(child<QToolButton>(preview, "CloseBtn"), Qt::LeftButton);
  });
  QTest::mouseClick(child<QPushButton>(*window, "btnPrint"), Qt::LeftButton);
  QProcess text;
  text.start("pdftotext", {"-layout", file, "-"});
  ASSERT_TRUE(text.waitForFinished());
  // NFKC normalization folds compatibility forms in the extracted text so the plain strings
  // compare equal.
  const QString printed =
      QString::fromUtf8(text.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
  for (const char* expected : {"2026年第51周一周工作安排", "星期一", "星期五", "例会", "巡检"})
    EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected;
  // Only five days print, so the name of Saturday is absent.
  EXPECT_FALSE(printed.contains("星期六")) << "five days are shown";
}

// With six days shown, the title merges across A1:G1, one column of row titles plus six days; the
// sheet is checked both as raw XML and as read back through LibreOffice.
TEST_P(WeekPlanWindow, ExportsAWorkbookWithTheTitleMergedOverTheShownDays) {
  QTest::mouseClick(child<QRadioButton>(*window, "rbDays6"), Qt::LeftButton);
  QTest::mouseClick(child<QPushButton>(*window, "btnExcel"), Qt::LeftButton);
  ASSERT_FALSE(opened.isEmpty());
  EXPECT_TRUE(zipPart(opened, "xl/worksheets/sheet1.xml").contains("<mergeCell ref=\"A1:G1\"/>"));
  const test::XlsSheet sheet = test::readXlsWithLibreOffice(opened);
  ASSERT_GE(sheet.rows.size(), 4);
  EXPECT_EQ(sheet.rows[0].value(0), "2026年第51周一周工作安排(12月14日-12月19日)");
  EXPECT_EQ(sheet.rows[1].mid(1, 6),
            (QStringList{"星期一", "星期二", "星期三", "星期四", "星期五", "星期六"}));
  // The row title is exported with blanks between its two characters.
  EXPECT_EQ(sheet.rows[2].mid(0, 3), (QStringList{"上        午", "例会", "培训"}));
  QFile::remove(opened);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, WeekPlanWindow, test::kSqliteLibrary, test::libraryKindName);

}  // namespace
