#pragma once

#include <QString>
#include <functional>

class QMdiArea;
class QWidget;

namespace qor::grid {

// What a grid window needs of the main window: where MDI children go, the owner of the
// stay-on-top windows, the status panel that shows the record counter and the skins.
struct GridHost {
  QWidget* mainWindow = nullptr;
  QMdiArea* mdiArea = nullptr;
  std::function<void(const QString& text)> showRecordCounter;
  std::function<void(int skin)> applySkin;
};

}  // namespace qor::grid
