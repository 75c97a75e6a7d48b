/*
 * Two lists, available and selected fields, with four buttons and double-clicks that move entries
 * between them through the list mover helpers. Every move, and every new offer, ends in afterMove.
 * That call enables each button only when its source list has entries, then emits moved. available
 * and selected read the lists back in their shown order.
 */
#include "definition/windows/FieldPicker.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "definition/windows/HintedButton.h"
#include "definition/windows/ListMover.h"
#include "platform/ui/Named.h"

namespace qor::definition {

FieldPicker::FieldPicker(QWidget* parent)
    : QWidget(parent),
      availableList_(ui::named(new QListWidget(this), "lstAvailableFields")),
      selectedList_(ui::named(new QListWidget(this), "lstSelectedFields")),
      addButton_(
          hintedButton(QStringLiteral(">"), QStringLiteral("追加字段"), "btnAddField", this)),
      removeButton_(
          hintedButton(QStringLiteral("<"), QStringLiteral("删除字段"), "btnRemoveField", this)),
      addAllButton_(
          hintedButton(QStringLiteral(">>"), QStringLiteral("全部字段"), "btnAddAllFields", this)),
      removeAllButton_(hintedButton(QStringLiteral("<<"), QStringLiteral("删除全部字段"),
                                    "btnRemoveAllFields", this)) {
  auto* buttons = new QVBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {addButton_, removeButton_, addAllButton_, removeAllButton_})
    buttons->addWidget(button);
  buttons->addStretch();
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("可用字段："), this), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("选定字段："), this), 0, 2);
  grid->addWidget(availableList_, 1, 0);
  grid->addLayout(buttons, 1, 1);
  grid->addWidget(selectedList_, 1, 2);

  // Each handler moves first and then calls afterMove, so the buttons and the moved signal reflect
  // the lists after the move.
  connect(addButton_, &QPushButton::clicked, this, [this] {
    moveCurrent(*availableList_, *selectedList_);
    afterMove();
  });
  connect(removeButton_, &QPushButton::clicked, this, [this] {
    moveCurrent(*selectedList_, *availableList_);
    afterMove();
  });
  connect(addAllButton_, &QPushButton::clicked, this, [this] {
    moveAll(*availableList_, *selectedList_);
    afterMove();
  });
  connect(removeAllButton_, &QPushButton::clicked, this, [this] {
    moveAll(*selectedList_, *availableList_);
    afterMove();
  });
  // A double-click moves the clicked entry itself, whatever the current row.
  connect(availableList_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    moveItem(*availableList_, item, *selectedList_);
    afterMove();
  });
  connect(selectedList_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    moveItem(*selectedList_, item, *availableList_);
    afterMove();
  });
  // Sets the four buttons for the empty lists. The moved signal emitted here reaches no one, since
  // nothing can connect before construction ends.
  afterMove();
}

void FieldPicker::offer(const QStringList& fields) {
  // Offering clears both lists, so earlier choices are lost and every field starts as available.
  selectedList_->clear();
  availableList_->clear();
  availableList_->addItems(fields);
  // The first field becomes current so that ">" works at once, without a click.
  availableList_->setCurrentRow(0);
  afterMove();
}

QStringList FieldPicker::available() const { return listEntries(*availableList_); }

QStringList FieldPicker::selected() const { return listEntries(*selectedList_); }

void FieldPicker::afterMove() {
  const bool anyAvailable = availableList_->count() > 0;
  const bool anySelected = selectedList_->count() > 0;
  addButton_->setEnabled(anyAvailable);
  addAllButton_->setEnabled(anyAvailable);
  removeButton_->setEnabled(anySelected);
  removeAllButton_->setEnabled(anySelected);
  emit moved();
}

// Returns each entry's text from top to bottom; an empty widget gives an empty list.
QStringList listEntries(const QListWidget& list) {
  QStringList names;
  for (int i = 0; i < list.count(); ++i) names.append(list.item(i)->text());
  return names;
}

}  // namespace qor::definition
