#include "labeltool/LabelToolApp.h"

#include <QApplication>
#include <QDir>

#include "labeltool/LabelToolSettings.h"
#include "labeltool/windows/TfrmBarCode.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/ui/ChineseQtTexts.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Skins.h"
#include "platform/ui/WindowsFonts.h"

namespace qor::labeltool {

int runLabelTool(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("qorlabel"));
  const ui::ChineseQtTexts chineseQtTexts;
  ui::substituteWindowsFonts();
  const LabelToolSettings labelSettings = LabelToolSettings::read(settings::programFolder());
  application.setStyleSheet(ui::skinStyleSheet(labelSettings.skin));

  ui::WidgetPrompter prompter;
  TfrmBarCode window(QDir::currentPath(), labelSettings.libraryPassword, prompter);
  window.show();
  return QApplication::exec();
}

}  // namespace qor::labeltool
