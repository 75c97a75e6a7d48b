#pragma once

#include <QHash>
#include <QString>
#include <functional>

namespace qor::ui {
class Prompter;
}

namespace qor::shell {

// Where a grid application opens: the tree reuses the grid window opened last (or opens
// one when none is open), the bar and the menu always open another.
enum class GridPlacement { ReuseRecent, OpenNew };

// What a grid window or a data form is opened on.
struct WindowRequest {
  QString mainTable;
  QString title;
  QString baseFilter;
};

// The windows the dispatch opens. Each subsystem plugs its own windows in here when the
// program starts; a target nobody has plugged in says so to the user instead of doing
// nothing. Titles handed to the statistics, value-list and code-table targets carry no
// "统计", "列表" or "代码表" suffix.
class ApplicationTargets {
 public:
  using TitleAction = std::function<void(const QString& title)>;

  struct GridWindows {
    std::function<void(const WindowRequest& request, GridPlacement placement)> open;
    // The caption of the grid window opened last, empty when none is open.
    std::function<QString()> recentTitle;
  };

  struct BrowserPage {
    std::function<bool()> isOpen;
    // Brings the page to the front and shows the address in it.
    std::function<void(const QString& address)> show;
  };

  explicit ApplicationTargets(ui::Prompter& prompter);

  void setGridWindows(GridWindows windows) { gridWindows_ = std::move(windows); }
  void setDataForm(std::function<void(const WindowRequest&)> open) { dataForm_ = std::move(open); }
  void setStatisticsWizard(TitleAction open) { statisticsWizard_ = std::move(open); }
  void setValueListEditor(TitleAction open) { valueListEditor_ = std::move(open); }
  void setCodeTableEditor(TitleAction open) { codeTableEditor_ = std::move(open); }
  // A window opened by its title alone: built-in modules and the commands whose windows
  // live outside the main window ("数据字典", "用户管理", "在线用户" ...).
  void setModule(const QString& title, std::function<void()> open);
  void setBrowserPage(BrowserPage page) { browserPage_ = std::move(page); }
  void setMediaPlayer(std::function<void(const QString& file)> play) {
    mediaPlayer_ = std::move(play);
  }

  void openGrid(const WindowRequest& request, GridPlacement placement) const;
  QString recentGridTitle() const;
  void openDataForm(const WindowRequest& request) const;
  void openStatisticsWizard(const QString& title) const;
  void openValueListEditor(const QString& title) const;
  void openCodeTableEditor(const QString& title) const;
  void openModule(const QString& title) const;
  bool browserPageOpen() const;
  void showInBrowserPage(const QString& address) const;
  void playMedia(const QString& file) const;

 private:
  void notBuilt(const QString& what) const;

  ui::Prompter& prompter_;
  GridWindows gridWindows_;
  std::function<void(const WindowRequest&)> dataForm_;
  TitleAction statisticsWizard_;
  TitleAction valueListEditor_;
  TitleAction codeTableEditor_;
  QHash<QString, std::function<void()>> modules_;
  BrowserPage browserPage_;
  std::function<void(const QString&)> mediaPlayer_;
};

}  // namespace qor::shell
