// Measures the data form on the demo library's register grown to 1,000,000 rows: the
// equipment card opened to its first record painted, moving to the next record, and saving a
// change of one record with 保存. Beside them, in the same run and in turns: the grid
// window's open to its first screen over the same register and a raw sqlite3 step to the
// first row of the form's statement. Runs on the offscreen platform. Usage: form_bench [rows]
#include <QToolButton>
#include <cstdio>
#include <memory>

#include "RegisterGrid.h"
#include "forms/windows/TfrmMdiChildNew.h"
#include "platform/data/Recordset.h"

using namespace qor;
using bench::secondsOf;
using bench::Spread;
using bench::spreadOf;

namespace {

constexpr int kRounds = 5;
constexpr int kSteps = 200;
constexpr int kPosts = 20;
const QString kCard = QStringLiteral("设备卡片");

void click(QWidget& window, const char* button) {
  QToolButton* found = window.findChild<QToolButton*>(QLatin1String(button));
  if (!found) {
    std::fprintf(stderr, "the form has no button %s\n", button);
    std::exit(1);
  }
  found->click();
}

void printSpread(const char* what, const Spread& spread, const QString& note) {
  std::printf("%-44s median %8.4f s  worst %8.4f s  %s\n", what, spread.median, spread.worst,
              qPrintable(note));
}

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
  bench::RegisterGrid register_(argc, argv, rows);
  const QString& path = register_.path();
  register_.window();  // connects and logs admin in
  core::AppContext& context = register_.context();
  const core::CurrentApp gridApp = context.app;
  const std::optional<shell::ApplicationRow> card =
      shell::findApplication(*context.connection, kCard, QStringLiteral("0"));
  if (!card) {
    std::fprintf(stderr, "the demo library has no data form %s\n", qPrintable(kCard));
    std::exit(1);
  }
  core::CurrentApp cardApp;
  shell::takeApplication(cardApp, *card, *context.connection, context.user, register_.settings());
  const QString statement = QStringLiteral("select ") + cardApp.fieldList +
                            QStringLiteral(" from ") + bench::kRegisterTable;
  bench::rawScan(path, QStringLiteral("select * from ") + bench::kRegisterTable);  // warm cache

  std::vector<double> rawFirst, gridFirst, formFirst;
  std::unique_ptr<forms::TfrmMdiChildNew> form;
  qint64 checksum = 0;
  for (int round = 0; round < kRounds; ++round) {
    rawFirst.push_back(secondsOf([&] { checksum = bench::RawDatabase(path).firstRow(statement); }));
    register_.closeWindow();
    context.app = gridApp;
    grid::TfrmDBGrid& window = register_.window();
    gridFirst.push_back(secondsOf([&] {
      register_.showApplication();
      bench::paint(*window.grid());
    }));
    register_.closeWindow();
    form.reset();
    context.app = cardApp;
    formFirst.push_back(secondsOf([&] {
      form = std::make_unique<forms::TfrmMdiChildNew>(context, card->mainTable, kCard, QString(),
                                                      cardApp.baseFilter, nullptr);
      form->show();
      form->grab();
    }));
  }
  if (!form->isReady()) return 1;

  std::vector<double> next;
  for (int step = 0; step < kSteps; ++step)
    next.push_back(secondsOf([&] {
      click(*form, "btnNext");
      form->grab();
    }));
  std::vector<double> posts;
  data::Recordset& records = *form->records();
  for (int round = 0; round < kPosts; ++round) {
    records.edit();
    records.setValue(QStringLiteral("备注"), QStringLiteral("盘点 %1").arg(round));
    posts.push_back(secondsOf([&] { click(*form, "btnSave"); }));
  }

  std::printf("%d register rows (%d read behind the form when measured), %d rounds of opening\n",
              rows, records.loadedRecordCount(), kRounds);
  printSpread("(a) raw sqlite3: prepare, step to row 1", spreadOf(rawFirst),
              QStringLiteral("(checksum %1)").arg(checksum));
  printSpread("(b) grid window, open to first screen", spreadOf(gridFirst),
              QStringLiteral("as grid_bench (b)"));
  printSpread("(c) data form, open to first record", spreadOf(formFirst),
              QStringLiteral("target < 0.2 s"));
  printSpread("(d) next record, painted", spreadOf(next),
              QStringLiteral("%1 steps, target < 10 ms").arg(kSteps));
  printSpread("(e) 保存 of a changed record", spreadOf(posts),
              QStringLiteral("%1 saves, target < 20 ms").arg(kPosts));
  std::printf("peak memory (VmHWM)                          %7.1f MB\n",
              bench::peakMemoryKb() / 1024.0);
  return 0;
}
