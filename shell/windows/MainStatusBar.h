#pragma once

#include <QStatusBar>

class QLabel;

namespace qor::shell {

// The main window's status bar of seven panels, each a label named "StatusPanel<n>":
// 0 settings icon, 1 messages and hints, 2 current user, 3 active window, 4 date and time,
// 5 weekday, 6 browser icon.
class MainStatusBar : public QStatusBar {
  Q_OBJECT
 public:
  enum Panel { Settings, Message, User, ActiveWindow, DateTime, Weekday, Browser, PanelCount };

  explicit MainStatusBar(QWidget* parent = nullptr);

  void setPanelText(Panel panel, const QString& text);
  QString panelText(Panel panel) const;

 private:
  QLabel* panels_[PanelCount] = {};
};

}  // namespace qor::shell
