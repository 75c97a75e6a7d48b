#include "platform/ui/TDBExpress.h"

#include <QHeaderView>
#include <QTableView>

#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/ReportLines.h"
#include "platform/ui/ShownColumns.h"
#include "platform/ui/TfrmPreviewDbGrid.h"

namespace qor::ui {
namespace {

const QString kCheckCaption = QStringLiteral("DBExpress Version 1.01");

// The rules follow the grid's own lines.
ReportOptions withGridLines(ReportOptions options, const QTableView& grid) {
  bool rows = grid.showGrid(), columns = grid.showGrid();
  if (const auto* dataGrid = qobject_cast<const DataGrid*>(&grid)) {
    const GridLines lines = dataGrid->gridLines();
    rows = lines == GridLines::Both || lines == GridLines::Horizontal;
    columns = lines == GridLines::Both || lines == GridLines::Vertical;
  }
  options.setFlag(ReportOption::HLine, rows);
  options.setFlag(ReportOption::VLine, columns);
  return options;
}

Qt::Alignment horizontalPart(const QVariant& alignment) {
  return Qt::Alignment(alignment.toInt()) & Qt::AlignHorizontal_Mask;
}

}  // namespace

TDBExpress::TDBExpress(QObject* owner, Prompter& prompter) : QObject(owner), prompter_(prompter) {
  titleFont.setPointSize(12);
  titleFont.setBold(true);
}

void TDBExpress::setActiveDbGrid(QTableView* grid) { grid_ = grid; }

QTableView* TDBExpress::activeDbGrid() const {
  if (grid_) return grid_;
  return qobject_cast<QTableView*>(parent());
}

void TDBExpress::setOffsetX(int pixels) {
  if (pixels >= 1 && pixels <= 100) offsetX_ = pixels;
}

bool TDBExpress::gridIsReady() const {
  const QTableView* grid = activeDbGrid();
  QString problem;
  if (!grid) {
    problem = QStringLiteral("DBGird未指定错误！");
  } else if (!grid->model()) {
    problem = QStringLiteral("DBGrid 数据源未指定错误！");
  } else if (const auto* records = qobject_cast<const data::RecordsetModel*>(grid->model());
             records && !records->recordset().isOpen()) {
    problem = QStringLiteral("数据源未打开错误！");
  }
  if (problem.isEmpty()) return true;
  prompter_.message(kCheckCaption, problem, Icon::Warning);
  return false;
}

void TDBExpress::preview() {
  if (!gridIsReady()) return;
  TfrmPreviewDbGrid window(*this, qobject_cast<QWidget*>(parent()));
  window.exec();
}

ReportLook TDBExpress::look(int linesPerPage) const {
  const QTableView& grid = *activeDbGrid();
  ReportLook look;
  look.title = title;
  look.titleFont = titleFont;
  look.font = grid.font();
  look.offsetX = offsetX_;
  look.position = position;
  look.options = withGridLines(options, grid);
  look.linesPerPage = linesPerPage;
  return look;
}

int TDBExpress::recordCount() const {
  const QTableView& grid = *activeDbGrid();
  // A grid still loading in the background is printed whole.
  if (const auto* records = qobject_cast<const data::RecordsetModel*>(grid.model()))
    records->recordset().recordCount();
  return grid.model()->rowCount();
}

ReportLines TDBExpress::headerLines() const {
  const QTableView& grid = *activeDbGrid();
  const QAbstractItemModel& model = *grid.model();
  const Qt::Alignment titleAlignment =
      horizontalPart(int(grid.horizontalHeader()->defaultAlignment()));
  QVector<ReportColumn> shapes;
  for (int column : shownColumns(*grid.horizontalHeader())) {
    ReportColumn shape;
    shape.title = model.headerData(column, Qt::Horizontal).toString();
    shape.width = grid.columnWidth(column);
    shape.titleAlignment = titleAlignment;
    if (model.rowCount() > 0)
      shape.alignment = horizontalPart(model.index(0, column).data(Qt::TextAlignmentRole));
    shapes.append(shape);
  }
  ReportLines lines(shapes, grid.font());
  lines.addHeader();
  return lines;
}

void TDBExpress::layOutRecords(ReportLines& lines, int first, int end) const {
  const QTableView& grid = *activeDbGrid();
  const QAbstractItemModel& model = *grid.model();
  const QVector<int> columns = shownColumns(*grid.horizontalHeader());
  for (int row = first; row < end; ++row) {
    QStringList cells;
    for (int column : columns) cells.append(model.index(row, column).data().toString());
    lines.addRecord(cells);
  }
}

}  // namespace qor::ui
