#pragma once

#include <QObject>

class QComboBox;
class QListWidget;

namespace qor::forms {

// The type-ahead list of a value-list combo box that also takes other texts: typing shows
// under the box the items that contain the text ("SearchList", as wide as the box, 100
// pixels high for more than 5 items); once at most one item is left for a text, that item
// replaces the text and the list goes. Clicking an item takes it; leaving the box hides
// the list.
class TypeAheadList : public QObject {
  Q_OBJECT

 public:
  explicit TypeAheadList(QComboBox& box);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void narrow(const QString& text);
  void place(int itemCount);

  QComboBox& box_;
  QListWidget* list_;
  bool typed_ = false;
};

}  // namespace qor::forms
