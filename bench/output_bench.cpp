// Measures the output of the grid window on the demo library's register grown to many rows
// (1,000,000 by default), each beside a raw baseline of the same work in the same run:
// (a) the CSV export of the window's data set beside a sqlite3 scan writing the same text
//     (the same quoting, GB18030 through iconv) with stdio;
// (b) the .xlsx export of the grid beside a libxlsxwriter constant-memory loop fed straight
//     from sqlite3_step;
// both with the peak memory each export adds to the open window.
// With "preview", the grid window's print preview and the grid report's preview: the time
// from the command until the first page is painted and until every page is known, and a PDF
// of every page (run with 10,000, 100,000 and 1,000,000 rows to see how they grow).
// Runs on the offscreen platform. Usage: output_bench [rows] [preview]
#include <iconv.h>
#include <xlsxwriter.h>
#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "RegisterGrid.h"
#include "platform/data/DataText.h"
#include "platform/data/DataTextFormat.h"
#include "platform/data/Recordset.h"
#include "platform/office/XlsxTableWriter.h"
#include "platform/ui/GridExportTable.h"
#include "platform/ui/GridPrintPreview.h"
#include "platform/ui/TDBExpress.h"
#include "platform/ui/TfrmPreviewDbGrid.h"

using namespace qor;
using bench::secondsOf;

namespace {

constexpr int kRounds = 3;

long statusKb(const char* key) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(key)) return line.mid(qstrlen(key)).trimmed().split(' ').first().toLong();
  return -1;
}

// The peak memory a piece of work adds to what the process holds before it, in MB: the
// kernel's high-water mark is reset first.
double addedPeakMb(const std::function<void()>& work) {
  QFile reset(QStringLiteral("/proc/self/clear_refs"));
  if (reset.open(QIODevice::WriteOnly)) reset.write("5");
  reset.close();
  const long before = statusKb("VmRSS:");
  work();
  return (statusKb("VmHWM:") - before) / 1024.0;
}

// Every row of the library's register, stepped through the C API.
struct RegisterScan {
  explicit RegisterScan(const QString& library) {
    bench::check(sqlite3_open(library.toUtf8().constData(), &db), db);
    const QByteArray sql = (QStringLiteral("select * from ") + bench::kRegisterTable).toUtf8();
    bench::check(sqlite3_prepare_v2(db, sql.constData(), -1, &rows, nullptr), db);
  }
  ~RegisterScan() {
    sqlite3_finalize(rows);
    sqlite3_close(db);
  }
  RegisterScan(const RegisterScan&) = delete;
  RegisterScan& operator=(const RegisterScan&) = delete;

  sqlite3* db = nullptr;
  sqlite3_stmt* rows = nullptr;
};

// The register's rows as the CSV export writes them, straight from the engine: the header
// line given, then each row's texts quoted as a data text file quotes them, CR LF line
// ends, GB18030 through iconv, written with stdio.
void rawCsv(const QString& library, const QString& header, const QString& path) {
  RegisterScan scan(library);
  sqlite3_stmt* rows = scan.rows;
  FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
  iconv_t toGb = iconv_open("GB18030", "UTF-8");
  QByteArray encoded(1 << 17, '\0');
  const auto write = [&](const QByteArray& utf8) {
    char* in = const_cast<char*>(utf8.constData());
    size_t inLeft = size_t(utf8.size());
    while (inLeft > 0) {
      char* outPointer = encoded.data();
      size_t outLeft = size_t(encoded.size());
      iconv(toGb, &in, &inLeft, &outPointer, &outLeft);
      std::fwrite(encoded.constData(), 1, size_t(encoded.size()) - outLeft, out);
    }
  };
  write((header + QStringLiteral("\r\n")).toUtf8());
  const int columns = sqlite3_column_count(rows);
  QByteArray chunk;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
    for (int i = 0; i < columns; ++i) {
      if (i > 0) chunk += ',';
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, i));
      if (!text) continue;
      const QByteArray value(text, sqlite3_column_bytes(rows, i));
      if (value.contains(',') || value.contains('"') || value.contains('\n'))
        chunk += data::dataTextField(QString::fromUtf8(value), false).toUtf8();
      else
        chunk += value;
    }
    chunk += "\r\n";
    if (chunk.size() >= (1 << 16)) {
      write(chunk);
      chunk.clear();
    }
  }
  write(chunk);
  bench::check(rc, scan.db);
  iconv_close(toGb);
  std::fclose(out);
}

// The register's rows into a constant-memory workbook, straight from the engine: numbers as
// numbers, everything else as text, a title row of the column names.
void rawXlsx(const QString& library, const QString& path) {
  RegisterScan scan(library);
  sqlite3_stmt* rows = scan.rows;
  lxw_workbook_options options = {};
  options.constant_memory = LXW_TRUE;
  lxw_workbook* workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "sheet1");
  const int columns = sqlite3_column_count(rows);
  for (int i = 0; i < columns; ++i)
    worksheet_write_string(sheet, 0, lxw_col_t(i), sqlite3_column_name(rows, i), nullptr);
  lxw_row_t row = 1;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
    for (int i = 0; i < columns; ++i) {
      switch (sqlite3_column_type(rows, i)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
          worksheet_write_number(sheet, row, lxw_col_t(i), sqlite3_column_double(rows, i), nullptr);
          break;
        case SQLITE_TEXT:
          worksheet_write_string(sheet, row, lxw_col_t(i),
                                 reinterpret_cast<const char*>(sqlite3_column_text(rows, i)),
                                 nullptr);
          break;
        default:
          break;
      }
    }
    ++row;
  }
  bench::check(rc, scan.db);
  workbook_close(workbook);
}

QString headerLine(const data::Recordset& records) {
  QStringList names;
  for (int i = 0; i < records.fieldCount(); ++i) {
    const data::Field& field = records.field(i);
    names << data::dataTextField(field.displayLabel.isEmpty() ? field.name : field.displayLabel,
                                 false);
  }
  return names.join(u',');
}

double megabytes(const QString& path) { return QFile(path).size() / 1048576.0; }

void printLine(const char* what, double seconds, double baseline, double peakMb,
               double baselinePeakMb, const QString& note) {
  std::printf("%-34s %8.3f s  raw %8.3f s  %5.2fx  peak +%6.1f MB (raw +%5.1f MB)  %s\n", what,
              seconds, baseline, seconds / baseline, peakMb, baselinePeakMb, qPrintable(note));
}

int compareExports(bench::RegisterGrid& register_) {
  register_.showApplication();
  grid::TfrmDBGrid& window = register_.window();
  data::Recordset& records = *window.records();
  const int rows = records.recordCount();  // every row read, as the export commands wait for
  QTemporaryDir out;
  const QString csv = out.filePath(QStringLiteral("grid.csv"));
  const QString rawCsvPath = out.filePath(QStringLiteral("raw.csv"));
  const QString xlsx = out.filePath(QStringLiteral("grid.xlsx"));
  const QString rawXlsxPath = out.filePath(QStringLiteral("raw.xlsx"));
  const QString header = headerLine(records);

  std::vector<double> csvTimes, rawCsvTimes, xlsxTimes, rawXlsxTimes;
  double csvPeak = 0, rawCsvPeak = 0, xlsxPeak = 0, rawXlsxPeak = 0;
  for (int round = 0; round < kRounds; ++round) {
    rawCsvPeak = addedPeakMb([&] {
      rawCsvTimes.push_back(secondsOf([&] { rawCsv(register_.path(), header, rawCsvPath); }));
    });
    csvPeak = addedPeakMb(
        [&] { csvTimes.push_back(secondsOf([&] { data::ExportDataText(records, csv); })); });
    rawXlsxPeak = addedPeakMb([&] {
      rawXlsxTimes.push_back(secondsOf([&] { rawXlsx(register_.path(), rawXlsxPath); }));
    });
    xlsxPeak = addedPeakMb([&] {
      xlsxTimes.push_back(secondsOf([&] {
        office::writeXlsxTable(ui::GridExportTable(*window.grid(), ui::GridPart::Whole), xlsx);
      }));
    });
  }
  const auto median = [](std::vector<double> times) { return bench::spreadOf(times).median; };
  std::printf("%d rows, %d rounds in turn, medians; window open: %.1f MB resident\n", rows, kRounds,
              statusKb("VmRSS:") / 1024.0);
  printLine("(a) CSV export of the data set", median(csvTimes), median(rawCsvTimes), csvPeak,
            rawCsvPeak,
            QStringLiteral("%1 MB beside %2 MB, target <= 1.3x")
                .arg(megabytes(csv), 0, 'f', 1)
                .arg(megabytes(rawCsvPath), 0, 'f', 1));
  printLine("(b) .xlsx export of the grid", median(xlsxTimes), median(rawXlsxTimes), xlsxPeak,
            rawXlsxPeak,
            QStringLiteral("%1 MB beside %2 MB, target <= 1.3x")
                .arg(megabytes(xlsx), 0, 'f', 1)
                .arg(megabytes(rawXlsxPath), 0, 'f', 1));
  return 0;
}

// Runs `command`, which opens a modal window, and `work` on that window once it is shown.
void onModal(const std::function<void()>& command, const std::function<void(QWidget&)>& work) {
  QTimer::singleShot(0, [work] { work(*QApplication::activeModalWidget()); });
  command();
}

void waitUntil(const std::function<bool()>& done) {
  while (!done()) QCoreApplication::processEvents();
}

// The grid window's 打印预览 and the grid report's preview, each timed from the command until
// its first page is painted, and until every page is known; then a PDF of every page.
int measurePrinting(bench::RegisterGrid& register_) {
  register_.showApplication();
  grid::TfrmDBGrid& window = register_.window();
  const int rows = window.records()->recordCount();
  QElapsedTimer clock;

  onModal(
      [&] {
        clock.start();
        window.findChild<QAction*>(QStringLiteral("printview"))->trigger();
      },
      [&](QWidget& modal) {
        auto& preview = dynamic_cast<ui::GridPrintPreview&>(modal);
        waitUntil([&] { return preview.currentPage() == 1; });
        preview.grab();
        const double firstPage = clock.nsecsElapsed() / 1e9;
        waitUntil([&] { return preview.allPagesKnown(); });
        std::printf(
            "%d rows: grid preview's first page painted after %.3f s (target < 0.5 s), "
            "all %d pages known after %.3f s\n",
            rows, firstPage, preview.pageCount(), clock.nsecsElapsed() / 1e9);
        QTemporaryDir out;
        const QString pdfPath = out.filePath(QStringLiteral("grid.pdf"));
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(pdfPath);
        pdf.setPageLayout(preview.printer().pageLayout());
        int printed = 0;
        const double pdfSeconds =
            secondsOf([&] { printed = preview.printPages(pdf, 1, preview.pageCount()); });
        std::printf("%d rows: PDF of every page (%d) in one job in %.3f s, %.1f MB\n", rows,
                    printed, pdfSeconds, megabytes(pdfPath));
        preview.close();
      });

  ui::TDBExpress report(&window, *register_.context().prompter);
  report.setActiveDbGrid(window.grid());
  onModal(
      [&] {
        clock.start();
        report.preview();
      },
      [&](QWidget& modal) {
        auto& preview = dynamic_cast<ui::TfrmPreviewDbGrid&>(modal);
        waitUntil([&] { return preview.currentPage() == 1; });
        preview.grab();
        const double firstPage = clock.nsecsElapsed() / 1e9;
        waitUntil([&] { return preview.layoutEnded(); });
        std::printf(
            "%d rows: report preview's first page painted after %.3f s, all %d pages known "
            "after %.3f s\n",
            rows, firstPage, preview.pageCount(), clock.nsecsElapsed() / 1e9);
        preview.close();
      });
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool preview = argc > 2 && qstrcmp(argv[2], "preview") == 0;
  bench::RegisterGrid register_(argc, argv,
                                argc > 1 ? std::atoi(argv[1]) : (preview ? 100000 : 1000000));
  return preview ? measurePrinting(register_) : compareExports(register_);
}
