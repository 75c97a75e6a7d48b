#include "labeltool/LabelToolApp.h"

#include <QApplication>
#include <QDir>
#include <QFont>

#include "labeltool/LabelToolSettings.h"
#include "labeltool/TfrmBarCode.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Skins.h"

namespace qor::labeltool {

int runLabelTool(QApplication& app) {
  QApplication::setApplicationName(QStringLiteral("qorlabel"));
  // The window asks for the Windows font 宋体; show Chinese through the installed CJK fonts.
  QFont::insertSubstitutions(QStringLiteral("宋体"),
                             {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC")});
  const LabelToolSettings settings = LabelToolSettings::read(LabelToolSettings::defaultPath());
  app.setStyleSheet(ui::skinStyleSheet(settings.skin));

  ui::WidgetPrompter prompter;
  TfrmBarCode window(QDir::currentPath(), settings.libraryPassword, prompter);
  window.show();
  return QApplication::exec();
}

}  // namespace qor::labeltool
