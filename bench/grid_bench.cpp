// Measures the grid window on the demo library's register grown to 1,000,000 rows: open to
// first screen, record counter and footers over every row, scrolling to the last row, the
// post of one edited row and peak memory, each beside a raw sqlite3 scan of the same table
// in the same run. Runs on the offscreen platform. Usage: grid_bench [rows]
#include <QApplication>
#include <QEventLoop>
#include <cstdio>

#include "RegisterGrid.h"
#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"

using namespace qor;
using bench::secondsOf;

int main(int argc, char** argv) {
  bench::RegisterGrid register_(argc, argv, argc > 1 ? std::atoi(argv[1]) : 1000000);
  const QString& path = register_.path();
  const QString everyRow = QStringLiteral("select * from ") + bench::kRegisterTable;
  bench::rawScan(path, everyRow);  // warm the file cache so every read below comes from memory
  qint64 checksum = 0;
  const double raw = secondsOf([&] { checksum = bench::rawScan(path, everyRow); });

  grid::TfrmDBGrid& window = register_.window();
  ui::DataGrid& grid = *window.grid();

  const double firstScreen = secondsOf([&] {
    register_.showApplication();
    bench::paint(grid);
  });
  const int firstRows = window.records()->loadedRecordCount();
  const QString firstCounter = register_.counter();

  const double postWhileLoading = secondsOf([&] {
    data::Recordset& records = *window.records();
    records.setRecNo(firstRows / 2);
    records.edit();
    records.setValue(QStringLiteral("单价"), 1234.5);
    records.post();
  });

  const double wholeLoad = secondsOf([&] {
    QEventLoop loop;
    QObject::connect(window.records(), &data::Recordset::loadFinished, &loop, &QEventLoop::quit);
    if (window.records()->isLoading()) loop.exec();
    bench::paint(grid);
  });
  const int priceColumn = [&] {
    const auto& model = static_cast<const data::RecordsetModel&>(*grid.model());
    for (int column = 0; column < model.columnCount(); ++column)
      if (model.fieldIndexOfColumn(column) == window.records()->fieldIndex(QStringLiteral("单价")))
        return column;
    return -1;
  }();

  const double scrollToLast = secondsOf([&] {
    grid.scrollToBottom();
    bench::paint(grid);
  });
  const double postAfterLoad = secondsOf([&] {
    data::Recordset& records = *window.records();
    records.last();
    records.edit();
    records.setValue(QStringLiteral("单价"), 99.5);
    records.post();
    bench::paint(grid);
  });

  const auto line = [&](const char* what, double seconds, const QString& note) {
    std::printf("%-34s %7.3f s  %5.2fx (a)  %s\n", what, seconds, seconds / raw, qPrintable(note));
  };
  std::printf("%-34s %7.3f s  (checksum %lld)\n", "(a) raw sqlite3 scan of the table", raw,
              static_cast<long long>(checksum));
  line("(b) open to first screen", firstScreen,
       QStringLiteral("%1 rows, counter \"%2\", target <= 0.2 s").arg(firstRows).arg(firstCounter));
  line("(c) whole load, counter and footers", firstScreen + postWhileLoading + wholeLoad,
       QStringLiteral("counter \"%1\", footer \"%2\", target <= 1.5x (a)")
           .arg(register_.counter(), priceColumn < 0 ? QStringLiteral("none") : grid.footerText(0, priceColumn)));
  line("(d) scroll to the last row", scrollToLast, QStringLiteral("painted"));
  line("(e) post of one row, loading", postWhileLoading, QStringLiteral("target < 20 ms"));
  line("(f) post of the last row", postAfterLoad, QStringLiteral("target < 20 ms"));
  std::printf("peak memory (VmHWM)                %7.1f MB  target < 600 MB\n", bench::peakMemoryKb() / 1024.0);
  return 0;
}
