#include "shell/windows/MainStatusBar.h"

#include <QLabel>
#include <QStyle>

namespace qor::shell {

namespace {

QLabel* iconLabel(QStyle* style, QStyle::StandardPixmap pixmap, const QString& tip) {
  auto* label = new QLabel;
  label->setPixmap(style->standardIcon(pixmap).pixmap(16, 16));
  label->setToolTip(tip);
  return label;
}

}  // namespace

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("StatusBar1"));
  setSizeGripEnabled(false);
  panels_[Settings] = iconLabel(style(), QStyle::SP_FileDialogDetailedView, QString());
  panels_[Browser] = iconLabel(style(), QStyle::SP_DirHomeIcon, QStringLiteral("浏览器"));
  for (int i = 0; i < PanelCount; ++i) {
    if (!panels_[i]) panels_[i] = new QLabel;
    panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    panels_[i]->setFrameShape(QFrame::Panel);
    panels_[i]->setFrameShadow(QFrame::Sunken);
  }
  panels_[User]->setToolTip(QStringLiteral("当前用户"));
  panels_[User]->setMinimumWidth(140);
  panels_[DateTime]->setMinimumWidth(170);
  addWidget(panels_[Settings]);
  addWidget(panels_[Message], 1);
  for (int i = User; i < PanelCount; ++i) addPermanentWidget(panels_[i]);
}

void MainStatusBar::setPanelText(Panel panel, const QString& text) {
  panels_[panel]->setText(text);
}

QString MainStatusBar::panelText(Panel panel) const { return panels_[panel]->text(); }

}  // namespace qor::shell
