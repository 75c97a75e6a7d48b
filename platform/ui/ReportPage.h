#pragma once

#include <QFlags>
#include <QFont>
#include <QPointF>
#include <QSize>
#include <QString>

class QPainter;

namespace qor::ui {

class ReportLines;

enum class ReportOption {
  GridTitle = 0x1,
  HLine = 0x2,     // a rule above every record and below the table
  VLine = 0x4,     // column rules and the outer frame
  PageCode = 0x8,  // the page number at the foot of the page
  ExpTitle = 0x10,
  NullValueOutput = 0x20,
};
Q_DECLARE_FLAGS(ReportOptions, ReportOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(ReportOptions)

enum class ReportPosition { Default, PaperCenter };

// How a grid report's pages look.
struct ReportLook {
  QString title;  // printed at the top of every page; empty prints none
  QFont titleFont;
  QFont font;        // of the grid: titles and cells
  int offsetX = 30;  // left margin in screen pixels unless centred
  ReportPosition position = ReportPosition::Default;
  ReportOptions options;
  int linesPerPage = 1;  // body lines
};

// The body lines a page holds when the report does not say: from the page's height in screen
// pixels and the grid font's line height (on the screen the preview shows).
int linesPerPageOf(int pageHeight, const QFont& font);

// Draws page `page` (from 1) of the report on `painter`, whose device holds a page of
// `pageSize` pixels. `scale` turns the screen's pixels into the device's (1 on screen).
void drawReportPage(QPainter& painter, const ReportLines& lines, const ReportLook& look, int page,
                    QSize pageSize, QPointF scale);

}  // namespace qor::ui
