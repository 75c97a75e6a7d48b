#pragma once

#include <QObject>

class QComboBox;
class QListWidget;

namespace qor::forms {

// The type-ahead list of a value-list combo box that also takes other texts: typing shows
// under the box the items that contain the text ("SearchList", as wide as the box, 100
// pixels high for more than 5 items); once at most one item is left for a text, that item
// replaces the text and the list goes. The part of the item after the typed text stays
// selected, so that typing on overwrites it, and deleting never completes again. Clicking
// an item takes it; leaving the box hides the list.
class TypeAheadList : public QObject {
  Q_OBJECT

 public:
  explicit TypeAheadList(QComboBox& box);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // `completing`: the text was typed, not deleted from.
  void narrow(const QString& text, bool completing);
  void complete(const QString& typed, const QString& item);
  void place(int itemCount);

  QComboBox& box_;
  QListWidget* list_;
  bool typed_ = false;
  bool deleting_ = false;  // the key last pressed deletes
};

}  // namespace qor::forms
