#pragma once

namespace qor::labeltool {

// The life of qorlabel from process start to exit: reads its settings, gives the window
// its look and font substitutes, shows the window over the library of the working folder
// and runs the event loop; returns the exit code.
int runLabelTool(int argc, char** argv);

}  // namespace qor::labeltool
