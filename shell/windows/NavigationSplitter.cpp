#include "shell/windows/NavigationSplitter.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace qor::shell {

namespace {
constexpr int kCollapsedWidth = 1;
constexpr int kRestoredWidth = 180;
}  // namespace

NavigationSplitter::NavigationSplitter(QWidget* panel, QWidget* windowArea, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent) {
  setObjectName(QStringLiteral("Splitter1"));
  setChildrenCollapsible(false);
  panel->setMinimumWidth(kCollapsedWidth);
  auto* right = new QWidget(this);
  auto* row = new QHBoxLayout(right);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  restoreButton_ = new QToolButton(right);
  restoreButton_->setObjectName(QStringLiteral("btnSize1"));
  restoreButton_->setToolTip(QStringLiteral("显示分类窗口"));
  restoreButton_->setStatusTip(QStringLiteral("显示分类窗口"));
  restoreButton_->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
  restoreButton_->setAutoRaise(true);
  restoreButton_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  restoreButton_->hide();
  row->addWidget(restoreButton_);
  row->addWidget(windowArea, 1);
  addWidget(panel);
  addWidget(right);
  setStretchFactor(1, 1);
  connect(restoreButton_, &QToolButton::clicked, this, &NavigationSplitter::restorePanel);
}

int NavigationSplitter::panelWidth() const { return sizes().value(0); }

void NavigationSplitter::collapsePanel() {
  rememberedWidth_ = panelWidth();
  const int total = panelWidth() + sizes().value(1);
  setSizes({kCollapsedWidth, total - kCollapsedWidth});
  restoreButton_->show();
}

void NavigationSplitter::restorePanel() {
  const int width = rememberedWidth_ <= 9 ? kRestoredWidth : rememberedWidth_;
  const int total = panelWidth() + sizes().value(1);
  setSizes({width, total - width});
  restoreButton_->hide();
}

}  // namespace qor::shell
