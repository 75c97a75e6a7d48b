#pragma once

// Pieces the window benchmarks share: timing a step, and a prompter that ends the run at
// the first question, since a benchmark that gets one has gone wrong.
#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/ui/Prompter.h"

namespace qor::bench {

inline double secondsOf(const std::function<void()>& work) {
  QElapsedTimer timer;
  timer.start();
  work();
  return timer.nsecsElapsed() / 1e9;
}

// The median and the worst of repeated timings.
struct Spread {
  double median = 0;
  double worst = 0;
};

inline Spread spreadOf(std::vector<double> seconds) {
  std::sort(seconds.begin(), seconds.end());
  return {seconds[seconds.size() / 2], seconds.back()};
}

class StoppingPrompter : public ui::Prompter {
 public:
  ui::Button message(const QString& caption, const QString& text, ui::Icon, ui::Buttons,
                     const QString& detail) override {
    stop(caption + ": " + text + " " + detail);
  }
  std::optional<QString> inputText(const QString& caption, const QString&, const QString&,
                                   ui::Echo) override {
    stop(caption);
  }
  std::optional<ui::FileChoice> openFile(const QString& caption, const QString&, const QString&,
                                         int) override {
    stop(caption);
  }
  std::optional<ui::FileChoice> saveFile(const QString& caption, const QString&, const QString&,
                                         int, const QString&, ui::ExistingFile) override {
    stop(caption);
  }
  std::optional<QString> chooseFolder(const QString& caption, const QString&) override {
    stop(caption);
  }

 private:
  [[noreturn]] static void stop(const QString& what) {
    std::fprintf(stderr, "unexpected prompt: %s\n", qPrintable(what));
    std::exit(1);
  }
};

}  // namespace qor::bench
