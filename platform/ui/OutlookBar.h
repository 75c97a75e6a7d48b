#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

class QToolButton;
class QVBoxLayout;

namespace qor::ui {

class BarButton;
class OutlookBarGroup;

// An outlook-style navigation bar: a close button, then groups under clickable headers,
// each holding a column of icon buttons. Icons are indexes into two image lists, one for
// the group headers and one for the buttons, so that a chosen icon can be stored as a
// number. Buttons carry an integer tag for their owner's use.
class OutlookBar : public QWidget {
  Q_OBJECT
 public:
  // Outlook: one group open at a time, large icons above the captions.
  // Office2000: one group open at a time, small icons beside the captions.
  // OfficeXP: each group opens and closes on its own, small icons beside the captions.
  enum class Style { Outlook = 0, Office2000 = 1, OfficeXP = 2 };
  // Picture: the background picture tiled behind the groups, navy captions.
  // Colour: a solid half-transparent white behind the groups.
  enum class Background { Picture, Colour };
  enum class Wrap { NoWrap, WordWrap };

  explicit OutlookBar(QWidget* parent = nullptr);
  ~OutlookBar() override;

  void setCloseCaption(const QString& caption);
  void setImageLists(const QList<QIcon>& groupImages, const QList<QIcon>& buttonImages);
  int groupImageCount() const { return int(groupImages_.size()); }
  int buttonImageCount() const { return int(buttonImages_.size()); }

  void clear();
  // Adds a closed group at the end; returns its index.
  int addGroup(const QString& caption, int imageIndex);
  // Adds a button at the end of the group; returns its index in the group.
  int addButton(int group, const QString& caption, int imageIndex, int tag, Wrap wrap);

  int groupCount() const { return int(groups_.size()); }
  QString groupCaption(int group) const;
  int groupImage(int group) const;
  void setGroupImage(int group, int imageIndex);
  bool isGroupOpen(int group) const;
  // Opens the group; in the Outlook and 2000 styles every other group closes.
  void openGroup(int group);
  void closeGroup(int group);

  int buttonCount(int group) const;
  QString buttonCaption(int group, int button) const;
  int buttonImage(int group, int button) const;
  int buttonTag(int group, int button) const;
  void setButtonImage(int group, int button, int imageIndex);
  QToolButton* buttonWidget(int group, int button) const;
  QToolButton* groupHeader(int group) const;

  Style style() const { return style_; }
  void setStyle(Style style);

  Background background() const { return background_; }
  void setBackground(Background background);
  void setBackgroundPicture(const QPixmap& picture);

 signals:
  void buttonClicked(int group, int button);
  void buttonRightClicked(int group, int button, const QPoint& globalPos);
  void groupRightClicked(int group, const QPoint& globalPos);
  void closeClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void applyStyle(OutlookBarGroup& group) const;
  void applyBackground();
  QIcon groupIcon(int index) const;
  QIcon buttonIcon(int index) const;

  QToolButton* closeButton_ = nullptr;
  QWidget* content_ = nullptr;
  QVBoxLayout* contentLayout_ = nullptr;
  QList<OutlookBarGroup*> groups_;
  QList<QIcon> groupImages_;
  QList<QIcon> buttonImages_;
  Style style_ = Style::Outlook;
  Background background_ = Background::Colour;
  QPixmap picture_;
};

}  // namespace qor::ui
