/*
 * Keeps the chosen item in a hidden combo box and mirrors it both ways: checking a button sets the
 * combo's index to that button's id, and any change of the combo's index, including one made by
 * the record binder, checks the button with that id or, for an index with no button, clears them
 * all. The index guard in the toggle handler ends the round trip after one pass.
 */
#include "forms/windows/RadioGroupBox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QRadioButton>

namespace qor::forms {

RadioGroupBox::RadioGroupBox(const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(parent), value_(new QComboBox(this)), buttons_(new QButtonGroup(this)) {
  value_->setObjectName(QStringLiteral("value"));
  value_->addItems(items);
  // No item chosen at first, so no button is down until a value arrives.
  value_->setCurrentIndex(-1);
  value_->hide();
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 2, 4, 2);
  const int perRow = std::max(columns, 1);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    buttons_->addButton(button, i);
    // Fills row by row: with 3 columns, item 4 lands in row 1, column 1.
    grid->addWidget(button, i / perRow, i % perRow);
  }
  connect(buttons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked && value_->currentIndex() != id) value_->setCurrentIndex(id);
  });
  connect(value_, &QComboBox::currentIndexChanged, this, &RadioGroupBox::showChoice);
}

void RadioGroupBox::setReadOnly(bool readOnly) {
  for (QAbstractButton* button : buttons_->buttons()) button->setEnabled(!readOnly);
}

void RadioGroupBox::showChoice(int index) {
  if (QAbstractButton* button = buttons_->button(index)) {
    button->setChecked(true);
    return;
  }
  // A value that is none of the items: no button down.
  buttons_->setExclusive(false);
  for (QAbstractButton* button : buttons_->buttons()) button->setChecked(false);
  buttons_->setExclusive(true);
}

}  // namespace qor::forms
