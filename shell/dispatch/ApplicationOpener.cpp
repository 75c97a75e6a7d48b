#include "shell/dispatch/ApplicationOpener.h"

#include "core/library/AppContext.h"
#include "platform/data/Connection.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "shell/ActivityLog.h"
#include "shell/GuardedAction.h"
#include "shell/dispatch/ApplicationRow.h"
#include "shell/dispatch/ApplicationValues.h"
#include "shell/dispatch/DesktopShell.h"
#include "shell/dispatch/ExternalApplication.h"
#include "shell/dispatch/MainWindowControls.h"

namespace qor::shell {

namespace {

const QString kPrompt = QStringLiteral("系统提示");
const QString kFormFlag = QStringLiteral("0");
const QString kGridFlag = QStringLiteral("1");
const QString kExternalFlag = QStringLiteral("2");

// Images 5, 6 and 7 of the tree and the menu; kinds "2", "3" and "4" of open by title.
DataFormChild childOfImage(int image) {
  switch (image) {
    case 5:
      return DataFormChild::Statistics;
    case 6:
      return DataFormChild::ValueList;
    case 7:
      return DataFormChild::CodeTable;
    default:
      return DataFormChild::None;
  }
}

DataFormChild childOfKind(const QString& kind) {
  if (kind == QLatin1String("2")) return DataFormChild::Statistics;
  if (kind == QLatin1String("3")) return DataFormChild::CodeTable;
  if (kind == QLatin1String("4")) return DataFormChild::ValueList;
  return DataFormChild::None;
}

QString childSuffix(DataFormChild child) {
  switch (child) {
    case DataFormChild::Statistics:
      return QStringLiteral("统计");
    case DataFormChild::ValueList:
      return QStringLiteral("列表");
    case DataFormChild::CodeTable:
      return QStringLiteral("代码表");
    case DataFormChild::None:
      break;
  }
  return {};
}

// Shows the wait panel for the life of the object, so that a failure hides it too.
class WaitPanel {
 public:
  WaitPanel(MainWindowControls& mainWindow, const QString& text) : mainWindow_(mainWindow) {
    mainWindow_.showWaitPanel(text);
  }
  ~WaitPanel() { mainWindow_.hideWaitPanel(); }
  WaitPanel(const WaitPanel&) = delete;
  WaitPanel& operator=(const WaitPanel&) = delete;

 private:
  MainWindowControls& mainWindow_;
};

}  // namespace

ApplicationOpener::ApplicationOpener(core::AppContext& context, MainWindowControls& mainWindow,
                                     std::unique_ptr<DesktopShell> desktop, QObject* parent)
    : QObject(parent),
      context_(context),
      mainWindow_(mainWindow),
      desktop_(std::move(desktop)),
      targets_(*context.prompter) {}

ApplicationOpener::~ApplicationOpener() = default;

QString ApplicationOpener::titleOfCaption(const QString& caption) {
  const qsizetype accelerator = caption.indexOf(QLatin1String("(&"));
  return accelerator < 0 ? caption : caption.left(accelerator);
}

void ApplicationOpener::open(const NavigationEntry& entry) {
  runGuarded(context_, [&] {
    switch (entry.source) {
      case NavigationEntry::Source::TreeDoubleClick:
        treeDoubleClick(entry);
        break;
      case NavigationEntry::Source::TreeClick:
        treeClick(entry);
        break;
      case NavigationEntry::Source::BarButton:
        barButtonClick(entry);
        break;
      case NavigationEntry::Source::MenuItem:
        menuItemClick(entry);
        break;
    }
  });
}

void ApplicationOpener::openByTitle(const QString& title, const QString& kind, View view) {
  runGuarded(context_, [&] { runOpenByTitle(title, kind, view); });
}

void ApplicationOpener::runOpenByTitle(const QString& title, const QString& kind, View view) {
  if (!context_.connection->isOpen()) {
    context_.prompter->inform(kPrompt, QStringLiteral("请先登录业务系统，再使用本功能模块！"));
    mainWindow_.openStartupLibrary();
    return;
  }
  if (!context_.state.libraryOpen || context_.state.bareLibrary) return;
  context_.app.title = title;
  if (runBuiltinCommand(title)) return;
  if (startExternal(title) || openDataFormChild(childOfKind(kind), title) || refused(title)) return;
  const auto row = findApplication(*context_.connection, title,
                                   kind == kGridFlag ? kGridFlag : kFormFlag, kGridFlag);
  if (!row) {
    showMissingApplication();
    return;
  }
  take(title, *row);
  const bool formOrGrid = row->flag == kFormFlag || row->flag == kGridFlag;
  const QString loading = (formOrGrid ? QStringLiteral("正在加入") : QStringLiteral("正在装入")) +
                          title + QStringLiteral("，请稍等...");
  mainWindow_.setStatusText(MainWindowControls::StatusPanel::Message, loading);
  const WaitPanel wait(mainWindow_, loading);
  const bool asGrid =
      kind != QLatin1String("5") &&
      (row->flag == kGridFlag || (row->flag == kFormFlag && view == View::GridView));
  if (asGrid)
    openGridWindow(GridPlacement::OpenNew);
  else if (!mainWindow_.showChildWindow(title))
    openDataForm();
}

void ApplicationOpener::treeDoubleClick(const NavigationEntry& entry) {
  const QString& title = entry.caption;
  if (entry.image == 0 || targets_.recentGridTitle() == title) return;
  mainWindow_.setStatusText(MainWindowControls::StatusPanel::Application, title);
  if (openDataFormChild(childOfImage(entry.image), title)) return;
  // A built-in module opened on the click that came before.
  if (entry.image == 2) return;
  if (entry.image >= 8) {
    startExternal(title);
    return;
  }
  const bool gridNode = entry.image == 3 && entry.parentImage != 1;
  const auto row = findApplication(*context_.connection, title, gridNode ? kGridFlag : kFormFlag);
  if (!row) {
    showMissingApplication();
    return;
  }
  take(title, *row);
  const WaitPanel wait(mainWindow_, row->flag == kGridFlag
                                        ? QStringLiteral("正在加入表格信息，请稍等...")
                                        : QStringLiteral("正在装入窗体资源，请稍等..."));
  const bool grid = row->flag == kGridFlag || entry.image == 3;
  if (!grid) {
    openDataForm();
    mainWindow_.setStatusText(MainWindowControls::StatusPanel::Message, QStringLiteral("就绪"));
    return;
  }
  openGridWindow(GridPlacement::ReuseRecent);
  mainWindow_.setStatusText(MainWindowControls::StatusPanel::Message, QString());
}

void ApplicationOpener::treeClick(const NavigationEntry& entry) {
  if (entry.image == 2) openBuiltinModule(entry.caption);
}

void ApplicationOpener::barButtonClick(const NavigationEntry& entry) {
  const QString& title = entry.caption;
  if (entry.external) {
    startExternal(title);
    return;
  }
  context_.app = core::CurrentApp{};
  mainWindow_.setStatusText(MainWindowControls::StatusPanel::Application, title);
  const auto row = findApplication(*context_.connection, title, kGridFlag, kFormFlag);
  runOpenByTitle(title, row ? row->flag : QString(), View::GridView);
}

void ApplicationOpener::menuItemClick(const NavigationEntry& entry) {
  if (entry.image == 0) return;
  const QString title = titleOfCaption(entry.caption);
  if (openDataFormChild(childOfImage(entry.image), title)) return;
  if (entry.image > 7) {
    startExternal(title);
    return;
  }
  const auto row = findApplication(*context_.connection, title,
                                   entry.image == 3 ? kGridFlag : kFormFlag, kFormFlag);
  const bool gridView = entry.image == 3 || (row && row->flag == kGridFlag);
  runOpenByTitle(title, row ? row->flag : QString(), gridView ? View::GridView : View::DataForm);
}

bool ApplicationOpener::openDataFormChild(DataFormChild child, const QString& title) {
  if (child == DataFormChild::None) return false;
  const QString suffix = childSuffix(child);
  const QString form = title.endsWith(suffix) ? title.chopped(suffix.size()) : title;
  if (refused(form)) return true;
  switch (child) {
    case DataFormChild::Statistics:
      // The wizard counts under the form's filters.
      if (const auto row = findApplication(*context_.connection, form, kFormFlag, kGridFlag))
        take(form, *row);
      targets_.openStatisticsWizard(form);
      break;
    case DataFormChild::ValueList:
      targets_.openValueListEditor(form);
      break;
    case DataFormChild::CodeTable:
      targets_.openCodeTableEditor(form);
      break;
    case DataFormChild::None:
      break;
  }
  return true;
}

bool ApplicationOpener::startExternal(const QString& title) {
  const auto row = findApplication(*context_.connection, title);
  if (!row || row->flag != kExternalFlag || row->exeFileName.trimmed().isEmpty()) return false;
  startExternalApplication(title, row->exeFileName, context_.user.programFolder, targets_,
                           *desktop_);
  return true;
}

void ApplicationOpener::take(const QString& title, const ApplicationRow& row) {
  context_.app = core::CurrentApp{};
  context_.app.title = title;
  takeApplication(context_.app, row, *context_.connection, context_.user, *context_.settings);
}

void ApplicationOpener::openGridWindow(GridPlacement placement) {
  const core::CurrentApp& app = context_.app;
  const ui::WaitCursor cursor;
  targets_.openGrid({app.mainTable, app.title, app.baseFilter}, placement);
}

void ApplicationOpener::openDataForm() {
  core::CurrentApp& app = context_.app;
  writeLog(context_, QStringLiteral("进入"), app.title);
  if (app.pageCount == 0) app.pageCount = 1;
  if (app.mainTable.isEmpty()) {
    showMissingApplication();
    return;
  }
  targets_.openDataForm({app.mainTable, app.title, app.baseFilter});
}

bool ApplicationOpener::refused(const QString& title) {
  if (context_.applicationTitles.contains(title)) return false;
  showRightsMessage();
  return true;
}

void ApplicationOpener::showRightsMessage() {
  context_.prompter->error(kPrompt,
                           QStringLiteral("您没有权利使用本模块或打开发生错误,请与管理员联系！"));
}

void ApplicationOpener::showMissingApplication() {
  context_.prompter->error(kPrompt, QStringLiteral("程序不存在，或打开错误！"));
}

}  // namespace qor::shell
