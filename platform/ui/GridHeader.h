#pragma once

#include <QHeaderView>
#include <QSet>

#include "platform/ui/GridColumnKinds.h"

namespace qor::ui {

// The column titles of a DataGrid. A title "设备|名称" is drawn as stacked bands: "设备" in a
// band over "名称", and neighbouring columns whose titles start alike ("设备|型号") share that
// band, as in a grouped header; the header is as many bands high as the deepest title.
// Titles come from the model's horizontal header data.
//
// Columns given a sorting title button cycle their marker on a click (none or descending to
// ascending, ascending to descending) and ask for that sort; a Ctrl-click clears the marker
// and asks to drop the sort. One column carries the marker at a time.
class GridHeader : public QHeaderView {
  Q_OBJECT

 public:
  explicit GridHeader(QWidget* parent = nullptr);

  void setTitleButton(int column, TitleButton button);
  TitleButton titleButton(int column) const;
  void clearTitleButtons();
  void setSortMarker(int column, SortMarker marker);
  SortMarker sortMarker(int column) const;
  // The parts of a column's title, top band first.
  QStringList titleParts(int column) const;
  // Where band `level` (0 at the top) of the column is drawn, in viewport coordinates;
  // spans the neighbours sharing it. The last part of a title fills the rest of the height.
  QRect bandRect(int column, int level) const;
  int bandCount() const;

  QSize sizeHint() const override;

 signals:
  void sortRequested(int column, Qt::SortOrder order);
  void sortCleared(int column);

 protected:
  // Sized for the title's own last part with room for a sort marker; the bands above span
  // their columns.
  QSize sectionSizeFromContents(int logicalIndex) const override;
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void titleClicked(int column);
  int bandHeight() const;
  bool sharesBand(int column, int neighbour, int level) const;
  void drawTitle(QPainter* painter, const QRect& rect, int column, const QString& text,
                 bool isLeaf) const;

  QSet<int> sortingColumns_;
  int markedColumn_ = -1;
  SortMarker marker_ = SortMarker::None;
  Qt::KeyboardModifiers clickModifiers_;
};

}  // namespace qor::ui
