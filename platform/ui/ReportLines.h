#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QVector>

namespace qor::ui {

// One printed column of a grid report: its title, its width on screen in pixels and how its
// titles and cells are aligned. A column too narrow to print gets width 1 and no text.
struct ReportColumn {
  QString title;
  int width = 0;
  Qt::Alignment alignment = Qt::AlignLeft;
  Qt::Alignment titleAlignment = Qt::AlignLeft;
  bool printed() const { return width > 1; }
};

// The report laid out as lines of text in columns: the wrapped column titles first (the
// header lines), then each record's wrapped cells. A line that starts a record (or the
// header) is marked; the lines after it continue the record's wrapped cells.
class ReportLines {
 public:
  struct Line {
    bool startsRecord = false;
    QStringList cells;  // one per column, empty for a column not printed
  };

  // Columns narrower than three widths of "X" in `font` are not printed.
  ReportLines(QVector<ReportColumn> columns, const QFont& font);

  // Lays out the titles; call once, before the first record.
  void addHeader();
  // Lays out one record's cell texts (one per column), each wrapped inside its column.
  void addRecord(const QStringList& cells);

  const QVector<ReportColumn>& columns() const { return columns_; }
  const QVector<Line>& lines() const { return lines_; }
  int headerLineCount() const { return headerLines_; }
  int bodyLineCount() const { return int(lines_.size()) - headerLines_; }
  // Body lines divided by the lines a page holds, rounded up, and at least 1.
  int pageCount(int linesPerPage) const;

 private:
  void addWrapped(const QStringList& cells);
  QStringList wrap(const QString& text, int width) const;

  QVector<ReportColumn> columns_;
  QFont font_;
  QVector<Line> lines_;
  int headerLines_ = 0;
};

}  // namespace qor::ui
