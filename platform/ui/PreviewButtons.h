#pragma once

#include <QStyle>
#include <QToolButton>

#include "platform/ui/Named.h"

namespace qor::ui {

// A named tool button showing one of the style's icons, its hint as the tooltip.
inline QToolButton* hintedToolButton(QWidget* parent, const char* name, const QString& hint,
                                     QStyle::StandardPixmap icon) {
  auto* button = named(new QToolButton(parent), name);
  button->setToolTip(hint);
  button->setIcon(parent->style()->standardIcon(icon));
  return button;
}

// The page navigation of a print preview: 第一页, 上一页, 下一页, 最后一页.
struct PageButtons {
  QToolButton* first;
  QToolButton* prior;
  QToolButton* next;
  QToolButton* last;
};

inline PageButtons pageButtons(QWidget* parent) {
  return {
      hintedToolButton(parent, "btnFirst", QStringLiteral("第一页"), QStyle::SP_MediaSkipBackward),
      hintedToolButton(parent, "btnPrior", QStringLiteral("上一页"), QStyle::SP_MediaSeekBackward),
      hintedToolButton(parent, "btnNext", QStringLiteral("下一页"), QStyle::SP_MediaSeekForward),
      hintedToolButton(parent, "btnLast", QStringLiteral("最后一页"), QStyle::SP_MediaSkipForward)};
}

// The button that closes a print preview.
inline QToolButton* closePreviewButton(QWidget* parent) {
  return hintedToolButton(parent, "CloseBtn", QStringLiteral("关闭预览窗口"),
                          QStyle::SP_DialogCloseButton);
}

}  // namespace qor::ui
