#include "forms/windows/TypeAheadList.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <utility>

namespace qor::forms {

TypeAheadList::TypeAheadList(QComboBox& box)
    : QObject(&box), box_(box), list_(new QListWidget(box.parentWidget())) {
  list_->setObjectName(QStringLiteral("SearchList"));
  list_->setFocusPolicy(Qt::NoFocus);
  list_->hide();
  // The list follows what is typed only, and only once the box has shown the typed text
  // (textEdited comes before the box and its field hear of it).
  connect(box_.lineEdit(), &QLineEdit::textEdited, this, [this] { typed_ = true; });
  connect(box_.lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!typed_) return;
    typed_ = false;
    narrow(text, !std::exchange(deleting_, false));
  });
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    box_.setEditText(item->text());
    list_->hide();
  });
  // The box is its edit's focus proxy and hands it the focus events directly: only the box's
  // own filter hears of the focus leaving.
  box_.installEventFilter(this);
  box_.lineEdit()->installEventFilter(this);
}

bool TypeAheadList::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && !list_->hasFocus()) list_->hide();
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    deleting_ = key == Qt::Key_Backspace || key == Qt::Key_Delete;
  }
  return QObject::eventFilter(watched, event);
}

void TypeAheadList::narrow(const QString& text, bool completing) {
  QStringList matches;
  for (int i = 0; i < box_.count(); ++i)
    if (box_.itemText(i).contains(text, Qt::CaseInsensitive)) matches << box_.itemText(i);
  if (!text.isEmpty() && matches.size() <= 1) {
    if (!matches.isEmpty() && completing) complete(text, matches.first());
    list_->hide();
    return;
  }
  list_->clear();
  list_->addItems(matches);
  place(matches.size());
}

void TypeAheadList::complete(const QString& typed, const QString& item) {
  box_.setEditText(item);
  // What the item adds after the typed text stays selected: typing on overwrites it.
  const int typedEnd = int(item.indexOf(typed, 0, Qt::CaseInsensitive) + typed.size());
  box_.lineEdit()->setSelection(typedEnd, int(item.size()) - typedEnd);
}

void TypeAheadList::place(int itemCount) {
  list_->setFont(box_.font());
  const int rowHeight =
      list_->sizeHintForRow(0) > 0 ? list_->sizeHintForRow(0) : box_.fontMetrics().height();
  const int height = box_.count() > 5 ? 100 : itemCount * rowHeight + 5;
  list_->setGeometry(box_.x(), box_.y() + box_.height(), box_.width(), height);
  list_->raise();
  list_->show();
}

}  // namespace qor::forms
