#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ui/ChineseQtTexts.h"

// Every test program runs with a real QApplication on the offscreen platform, so that
// windows can be created, shown and driven through their named components.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  qor::ui::useChineseLocale();  // as the programs run, whatever the machine's locale
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
