#include "labeltool/LabelToolApp.h"

int main(int argc, char** argv) { return qor::labeltool::runLabelTool(argc, argv); }
