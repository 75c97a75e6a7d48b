#pragma once

#include <QDesktopServices>
#include <QString>
#include <QUrl>
#include <functional>

class QMdiArea;
class QWidget;

namespace qor::grid {

// What a grid window needs of the main window: where MDI children go, the owner of the
// stay-on-top windows, the status panel that shows the record counter, the skins and the
// desktop that opens links and attachments.
struct GridHost {
  QWidget* mainWindow = nullptr;
  QMdiArea* mdiArea = nullptr;
  std::function<void(const QString& text)> showRecordCounter;
  std::function<void(int skin)> applySkin;
  std::function<void(const QUrl& url)> openUrl = [](const QUrl& url) {
    QDesktopServices::openUrl(url);
  };
};

}  // namespace qor::grid
