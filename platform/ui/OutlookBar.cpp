#include "platform/ui/OutlookBar.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace qor::ui {

namespace {

struct StylePreset {
  int iconSize;
  Qt::ToolButtonStyle buttonStyle;
  bool oneGroupOpen;
  int headerHeight;
};

StylePreset presetOf(OutlookBar::Style style) {
  switch (style) {
    case OutlookBar::Style::Office2000:
      return {16, Qt::ToolButtonTextBesideIcon, true, 22};
    case OutlookBar::Style::OfficeXP:
      return {16, Qt::ToolButtonTextBesideIcon, false, 24};
    case OutlookBar::Style::Outlook:
      break;
  }
  return {32, Qt::ToolButtonTextUnderIcon, true, 22};
}

const QColor kNavy(0, 0, 128);

// The caption broken into lines no wider than width (Chinese captions have no blanks to
// break at, so any character may start a new line).
QString wrapped(const QString& caption, const QFontMetrics& metrics, int width) {
  if (width <= 0) return caption;
  QString text;
  QString line;
  for (const QChar c : caption) {
    if (!line.isEmpty() && metrics.horizontalAdvance(line + c) > width) {
      text += line + u'\n';
      line.clear();
    }
    line += c;
  }
  return text + line;
}

// Paints the tiled picture or the solid colour behind the groups.
class BarCanvas : public QWidget {
 public:
  using QWidget::QWidget;
  OutlookBar::Background background = OutlookBar::Background::Colour;
  QPixmap picture;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (background == OutlookBar::Background::Picture && !picture.isNull())
      painter.drawTiledPixmap(rect(), picture);
    else
      painter.fillRect(rect(), QColor(255, 255, 255, 150));
  }
};

}  // namespace

// One button of a group: caption, image index, tag and word wrap.
class BarButton : public QToolButton {
 public:
  BarButton(const QString& caption, int imageIndex, int tag, OutlookBar::Wrap wrap, QWidget* parent)
      : QToolButton(parent), caption_(caption), imageIndex_(imageIndex), tag_(tag), wrap_(wrap) {
    setAutoRaise(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setText(caption);
  }
  const QString& caption() const { return caption_; }
  int imageIndex() const { return imageIndex_; }
  void setImageIndex(int index) { imageIndex_ = index; }
  int tag() const { return tag_; }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QToolButton::resizeEvent(event);
    if (wrap_ == OutlookBar::Wrap::NoWrap) return;
    const int room = toolButtonStyle() == Qt::ToolButtonTextBesideIcon
                         ? width() - iconSize().width() - 12
                         : width() - 8;
    const QString text = wrapped(caption_, fontMetrics(), room);
    if (text != this->text()) setText(text);
  }

 private:
  QString caption_;
  int imageIndex_;
  int tag_;
  OutlookBar::Wrap wrap_;
};

// A group: its header and the page of buttons under it.
class OutlookBarGroup {
 public:
  QToolButton* header = nullptr;
  QWidget* page = nullptr;
  QVBoxLayout* pageLayout = nullptr;
  QList<BarButton*> buttons;
  QString caption;
  int imageIndex = 0;
};

OutlookBar::OutlookBar(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  closeButton_ = new QToolButton(this);
  closeButton_->setObjectName(QStringLiteral("OutlookBarClose"));
  closeButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(closeButton_, &QToolButton::clicked, this, &OutlookBar::closeClicked);
  layout->addWidget(closeButton_);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  content_ = new BarCanvas(scroll);
  contentLayout_ = new QVBoxLayout(content_);
  contentLayout_->setContentsMargins(0, 0, 0, 0);
  contentLayout_->setSpacing(1);
  contentLayout_->addStretch(1);
  scroll->setWidget(content_);
  layout->addWidget(scroll, 1);
  applyBackground();
}

OutlookBar::~OutlookBar() { qDeleteAll(groups_); }

void OutlookBar::setCloseCaption(const QString& caption) { closeButton_->setText(caption); }

void OutlookBar::setImageLists(const QList<QIcon>& groupImages, const QList<QIcon>& buttonImages) {
  groupImages_ = groupImages;
  buttonImages_ = buttonImages;
}

QIcon OutlookBar::groupIcon(int index) const { return groupImages_.value(index); }

QIcon OutlookBar::buttonIcon(int index) const { return buttonImages_.value(index); }

void OutlookBar::clear() {
  for (OutlookBarGroup* group : std::as_const(groups_)) {
    delete group->header;
    delete group->page;
  }
  qDeleteAll(groups_);
  groups_.clear();
}

int OutlookBar::addGroup(const QString& caption, int imageIndex) {
  const int index = int(groups_.size());
  auto* group = new OutlookBarGroup;
  group->caption = caption;
  group->imageIndex = imageIndex;
  group->header = new QToolButton(content_);
  group->header->setText(caption);
  group->header->setIcon(groupIcon(imageIndex));
  group->header->setCheckable(true);
  group->header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  group->header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  group->header->installEventFilter(this);
  group->page = new QWidget(content_);
  group->pageLayout = new QVBoxLayout(group->page);
  group->pageLayout->setContentsMargins(2, 2, 2, 2);
  group->page->hide();
  const int position = contentLayout_->count() - 1;  // before the stretch
  contentLayout_->insertWidget(position, group->header);
  contentLayout_->insertWidget(position + 1, group->page);
  connect(group->header, &QToolButton::clicked, this, [this, group](bool checked) {
    const int at = int(groups_.indexOf(group));
    if (checked)
      openGroup(at);
    else if (style_ == Style::OfficeXP)
      closeGroup(at);
    else
      group->header->setChecked(true);  // one group is always open in these styles
  });
  groups_.append(group);
  applyStyle(*group);
  return index;
}

int OutlookBar::addButton(int groupIndex, const QString& caption, int imageIndex, int tag,
                          Wrap wrap) {
  OutlookBarGroup* group = groups_.at(groupIndex);
  auto* button = new BarButton(caption, imageIndex, tag, wrap, group->page);
  button->setIcon(buttonIcon(imageIndex));
  button->installEventFilter(this);
  connect(button, &QToolButton::clicked, this, [this, group, button] {
    emit buttonClicked(int(groups_.indexOf(group)), int(group->buttons.indexOf(button)));
  });
  group->pageLayout->addWidget(button);
  group->buttons.append(button);
  applyStyle(*group);
  return int(group->buttons.size()) - 1;
}

QString OutlookBar::groupCaption(int group) const { return groups_.at(group)->caption; }

int OutlookBar::groupImage(int group) const { return groups_.at(group)->imageIndex; }

void OutlookBar::setGroupImage(int group, int imageIndex) {
  groups_.at(group)->imageIndex = imageIndex;
  groups_.at(group)->header->setIcon(groupIcon(imageIndex));
}

bool OutlookBar::isGroupOpen(int group) const { return groups_.at(group)->header->isChecked(); }

void OutlookBar::openGroup(int group) {
  if (presetOf(style_).oneGroupOpen) {
    for (int i = 0; i < groups_.size(); ++i)
      if (i != group) closeGroup(i);
  }
  groups_.at(group)->header->setChecked(true);
  groups_.at(group)->page->show();
}

void OutlookBar::closeGroup(int group) {
  groups_.at(group)->header->setChecked(false);
  groups_.at(group)->page->hide();
}

int OutlookBar::buttonCount(int group) const { return int(groups_.at(group)->buttons.size()); }

QString OutlookBar::buttonCaption(int group, int button) const {
  return groups_.at(group)->buttons.at(button)->caption();
}

int OutlookBar::buttonImage(int group, int button) const {
  return groups_.at(group)->buttons.at(button)->imageIndex();
}

int OutlookBar::buttonTag(int group, int button) const {
  return groups_.at(group)->buttons.at(button)->tag();
}

void OutlookBar::setButtonImage(int group, int button, int imageIndex) {
  BarButton* widget = groups_.at(group)->buttons.at(button);
  widget->setImageIndex(imageIndex);
  widget->setIcon(buttonIcon(imageIndex));
}

QToolButton* OutlookBar::buttonWidget(int group, int button) const {
  return groups_.at(group)->buttons.at(button);
}

QToolButton* OutlookBar::groupHeader(int group) const { return groups_.at(group)->header; }

void OutlookBar::setStyle(Style style) {
  style_ = style;
  for (OutlookBarGroup* group : std::as_const(groups_)) applyStyle(*group);
  if (!presetOf(style).oneGroupOpen) return;
  // Going back to a one-open style keeps only the first open group open.
  for (int i = 0; i < groups_.size(); ++i) {
    if (isGroupOpen(i)) {
      openGroup(i);
      return;
    }
  }
}

void OutlookBar::applyStyle(OutlookBarGroup& group) const {
  const StylePreset preset = presetOf(style_);
  group.header->setFixedHeight(preset.headerHeight);
  for (BarButton* button : std::as_const(group.buttons)) {
    button->setIconSize(QSize(preset.iconSize, preset.iconSize));
    button->setToolButtonStyle(preset.buttonStyle);
  }
}

void OutlookBar::setBackground(Background background) {
  background_ = background;
  applyBackground();
}

void OutlookBar::setBackgroundPicture(const QPixmap& picture) {
  picture_ = picture;
  applyBackground();
}

void OutlookBar::applyBackground() {
  auto* canvas = static_cast<BarCanvas*>(content_);
  canvas->background = background_;
  canvas->picture = picture_;
  QPalette palette = content_->palette();
  palette.setColor(QPalette::ButtonText,
                   background_ == Background::Picture ? kNavy : QColor(Qt::black));
  content_->setPalette(palette);
  content_->update();
}

bool OutlookBar::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ContextMenu) return QWidget::eventFilter(watched, event);
  const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
  for (int g = 0; g < groups_.size(); ++g) {
    if (watched == groups_[g]->header) {
      emit groupRightClicked(g, at);
      return true;
    }
    const int b = int(groups_[g]->buttons.indexOf(dynamic_cast<BarButton*>(watched)));
    if (b >= 0) {
      emit buttonRightClicked(g, b, at);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qor::ui
