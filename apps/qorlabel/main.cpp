#include <QApplication>

#include "labeltool/LabelToolApp.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return qor::labeltool::runLabelTool(app);
}
