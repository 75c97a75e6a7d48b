#pragma once

class QApplication;

namespace qor::labeltool {

// Runs qorlabel: reads its settings, gives the window its look and font substitutes,
// shows the window over the library of the working folder and runs the event loop.
int runLabelTool(QApplication& app);

}  // namespace qor::labeltool
