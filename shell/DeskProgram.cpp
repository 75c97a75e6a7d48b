#include "shell/DeskProgram.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

#include "core/library/AppContext.h"
#include "core/library/ProgramSettings.h"
#include "core/library/TDModule.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/ui/ChineseQtTexts.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WindowsFonts.h"
#include "shell/SingleInstance.h"
#include "shell/windows/TfrmMain.h"
#include "stats/commands/StatisticsCommands.h"

namespace qor::shell {

int runDesk(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("qordesk"));
  const ui::ChineseQtTexts chineseQtTexts;
  const QString programFolder = settings::programFolder();
  settings::IniFile settings(settings::settingsFilePath(programFolder));

  std::unique_ptr<SingleInstance> instance;
  if (core::readProgramSettings(settings).singleInstance) {
    instance = std::make_unique<SingleInstance>(QStringLiteral("QOR2000_TOOLS"));
    if (!instance->acquired()) return 0;
  }
  const QIcon icon(QDir(programFolder).filePath(QStringLiteral("qor.ico")));
  if (!icon.availableSizes().isEmpty()) QApplication::setWindowIcon(icon);
  ui::substituteWindowsFonts();

  core::TDModule dataModule;
  ui::WidgetPrompter prompter;
  core::AppContext context;
  context.applicationTitle = QStringLiteral("QOR2005通用信息管理平台");
  context.connection = &dataModule.ADOConnection();
  context.settings = &settings;
  context.prompter = &prompter;
  context.user.programFolder = programFolder;
  context.arguments = QApplication::arguments().mid(1);

  stats::installStatistics();
  TfrmMain window(context);
  QObject::connect(&window, &TfrmMain::programEndRequested, &application,
                   [] { QCoreApplication::exit(0); });
  window.show();
  window.activateWindow();
  return QApplication::exec();
}

}  // namespace qor::shell
