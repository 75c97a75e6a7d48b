#pragma once

#include <QFont>
#include <QObject>
#include <QPageLayout>
#include <QPointer>
#include <QString>

#include "platform/ui/ReportPage.h"

class QTableView;

namespace qor::ui {

class Prompter;
class ReportLines;

// The grid report printer: lays a grid's rows out as lines of text in its columns (long cells
// wrapped inside their column, the titles repeated on every page, rules, page numbers) and
// shows them in its preview window, which prints a chosen range of pages. The caller sets
// the grid and the settings, then calls preview(); the component belongs to its owner.
class TDBExpress : public QObject {
  Q_OBJECT

 public:
  TDBExpress(QObject* owner, Prompter& prompter);

  // The grid to print; when none is set and the owner is a grid, the owner.
  void setActiveDbGrid(QTableView* grid);
  QTableView* activeDbGrid() const;

  QString title = QStringLiteral("qordesk 数据报表");
  QFont titleFont;  // 12 points, bold
  // Left margin in screen pixels when not centred; values outside 1..100 are ignored.
  void setOffsetX(int pixels);
  int offsetX() const { return offsetX_; }
  // Body lines per page; kLinesFromPaper works them out from the paper and the grid font.
  static constexpr int kLinesFromPaper = 1000;
  int pageRecord = kLinesFromPaper;
  ReportPosition position = ReportPosition::Default;
  ReportOptions options = ReportOption::GridTitle | ReportOption::VLine | ReportOption::PageCode |
                          ReportOption::ExpTitle | ReportOption::NullValueOutput;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  QString iniFileName = QStringLiteral("tyreport.ini");  // kept; nothing is read from it

  // Checks the grid and shows the preview window modally.
  void preview();

  // For the preview window: the report's look and its lines, laid out from the grid's rows
  // in runs: the columns and header lines first, then the records a run at a time.
  ReportLook look(int linesPerPage) const;
  int recordCount() const;
  ReportLines headerLines() const;
  // Adds records `first` up to (not including) `end` to `lines`.
  void layOutRecords(ReportLines& lines, int first, int end) const;
  Prompter& prompter() const { return prompter_; }

 private:
  bool gridIsReady() const;

  Prompter& prompter_;
  QPointer<QTableView> grid_;
  int offsetX_ = 30;
};

}  // namespace qor::ui
