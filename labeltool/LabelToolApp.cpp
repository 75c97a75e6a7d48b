#include "labeltool/LabelToolApp.h"

#include <QApplication>
#include <QDir>

#include "labeltool/LabelToolSettings.h"
#include "labeltool/windows/TfrmBarCode.h"
#include "platform/ui/ChineseQtTexts.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Skins.h"
#include "platform/ui/WindowsFonts.h"

namespace qor::labeltool {

int runLabelTool(QApplication& app) {
  QApplication::setApplicationName(QStringLiteral("qorlabel"));
  const ui::ChineseQtTexts chineseQtTexts;
  ui::substituteWindowsFonts();
  const LabelToolSettings settings = LabelToolSettings::read(LabelToolSettings::defaultPath());
  app.setStyleSheet(ui::skinStyleSheet(settings.skin));

  ui::WidgetPrompter prompter;
  TfrmBarCode window(QDir::currentPath(), settings.libraryPassword, prompter);
  window.show();
  return QApplication::exec();
}

}  // namespace qor::labeltool
