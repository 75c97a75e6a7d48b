#include "forms/windows/TypeAheadList.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>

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
    narrow(text);
  });
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    box_.setEditText(item->text());
    list_->hide();
  });
  // The box is its edit's focus proxy and hands it the focus events directly: only the box's
  // own filter hears of the focus leaving.
  box_.installEventFilter(this);
}

bool TypeAheadList::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && !list_->hasFocus()) list_->hide();
  return QObject::eventFilter(watched, event);
}

void TypeAheadList::narrow(const QString& text) {
  QStringList matches;
  for (int i = 0; i < box_.count(); ++i)
    if (box_.itemText(i).contains(text, Qt::CaseInsensitive)) matches << box_.itemText(i);
  if (!text.isEmpty() && matches.size() <= 1) {
    if (!matches.isEmpty()) box_.setEditText(matches.first());
    list_->hide();
    return;
  }
  list_->clear();
  list_->addItems(matches);
  place(matches.size());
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
