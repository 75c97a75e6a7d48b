#include "forms/windows/PickListBox.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

#include "core/dictionary/ChoiceList.h"
#include "forms/PickLists.h"
#include "grid/windows/TfrmDisplayRecord.h"
#include "platform/data/Recordset.h"
#include "platform/ui/CommandErrors.h"

namespace qor::forms {
namespace {

// The user moved into the box; the focus coming back from its list or from another window
// is no entry.
bool enteredByUser(Qt::FocusReason reason) {
  return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
         reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

// Keys that write into a text; those that move through a list stay with the list.
bool typesText(const QKeyEvent& key) {
  if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete) return true;
  return !key.text().isEmpty() && key.text().front().isPrint() &&
         !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace

PickListBox::PickListBox(QComboBox& box, QString field, data::Recordset& records,
                         data::Connection& connection, ui::Prompter& prompter,
                         core::LookupSource source)
    : QObject(&box),
      box_(box),
      field_(std::move(field)),
      records_(records),
      connection_(connection),
      prompter_(prompter),
      source_(std::move(source)) {
  // The drop-down shows every item whole, however narrow the box.
  int widest = 0;
  for (const QString& item : items())
    widest = qMax(widest, box_.fontMetrics().horizontalAdvance(item));
  box_.view()->setMinimumWidth(widest + 2);

  for (auto signal : {&data::Recordset::afterScroll, &data::Recordset::rowsReset,
                      &data::Recordset::stateChanged, &data::Recordset::afterOpen})
    connect(&records_, signal, this, &PickListBox::showValue);
  connect(&records_, &data::Recordset::fieldChanged, this, [this](int field) {
    if (field == records_.fieldIndex(field_)) showValue();
  });
  connect(&box_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    if (!showing_) takeText(text);
  });
  // The box is its edit's focus proxy: it hears of the focus coming and leaving.
  box_.installEventFilter(this);
  box_.view()->installEventFilter(this);
  showValue();
}

QStringList PickListBox::items() const {
  QStringList texts;
  for (int i = 0; i < box_.count(); ++i)
    if (box_.itemText(i) != core::kPickGridEntry) texts << box_.itemText(i);
  return texts;
}

bool PickListBox::eventFilter(QObject* watched, QEvent* event) {
  // A box being destroyed (its combo box part already gone) still hears of losing the focus.
  if (!qobject_cast<QComboBox*>(&box_)) return false;
  if (watched == box_.view()) {
    if (event->type() == QEvent::KeyPress && typesText(*static_cast<QKeyEvent*>(event))) {
      // Typing goes on in the box, not in the dropped list.
      box_.hidePopup();
      QApplication::sendEvent(box_.lineEdit() ? static_cast<QObject*>(box_.lineEdit()) : &box_,
                              event);
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
  if (event->type() == QEvent::FocusIn && enteredByUser(static_cast<QFocusEvent*>(event)->reason()))
    // Once the box has the focus and its text is selected.
    QMetaObject::invokeMethod(this, &PickListBox::dropDown, Qt::QueuedConnection);
  // Leaving the box shows the name of the item typed or chosen; its own list opening
  // leaves the text as typed.
  if (event->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
    showValue();
  return QObject::eventFilter(watched, event);
}

void PickListBox::dropDown() {
  if (!box_.hasFocus() || box_.view()->isVisible()) return;
  // The list opening takes the edit's selection; what the entry selected is typed over.
  QLineEdit* edit = box_.lineEdit();
  const int start = edit ? edit->selectionStart() : -1;
  const int length = edit ? int(edit->selectedText().size()) : 0;
  box_.showPopup();
  if (start >= 0) edit->setSelection(start, length);
}

void PickListBox::showValue() {
  // Nothing to show in a box that is being destroyed (its combo box part already gone).
  if (writing_ || !qobject_cast<QComboBox*>(&box_)) return;
  const bool hasRecord =
      records_.isOpen() && (!records_.isEmpty() || data::isEditing(records_.state()));
  const QString value = hasRecord ? records_.value(field_).toString() : QString();
  const QString item = value.isEmpty() ? QString() : pickItemOf(items(), value);
  const bool named = item.contains(u'|');
  box_.setToolTip(named ? field_ + u':' + pickCode(item) : field_);
  showing_ = true;
  if (box_.isEditable())
    box_.setEditText(named ? pickDescription(item) : value);
  else
    box_.setCurrentIndex(box_.findText(item.isEmpty() ? value : item));
  showing_ = false;
}

void PickListBox::change(const std::function<void()>& action) {
  writing_ = true;
  ui::runCommand(prompter_, box_.window()->windowTitle(), [&] {
    if (!data::isEditing(records_.state())) records_.edit();
    action();
  });
  writing_ = false;
}

void PickListBox::takeText(const QString& text) {
  if (text == core::kPickGridEntry) {
    // The chooser opens once the box has closed its list.
    QMetaObject::invokeMethod(this, &PickListBox::chooseFromRecords, Qt::QueuedConnection);
    return;
  }
  if (!records_.isOpen() || (records_.isEmpty() && !data::isEditing(records_.state()))) return;
  // What is stored is a code, an item's or typed: "03|后勤科" stores "03".
  const QString code = pickCode(text);
  const bool isItem = !code.isEmpty() && !pickItemOf(items(), code).isEmpty();
  change([&] {
    records_.setValue(field_, code.isEmpty() ? QVariant() : QVariant(code));
    if (source_.fromTable.isEmpty()) return;
    const auto coded = openCodedRecords(connection_, source_, code);
    if (!isItem)
      clearSameNamedFields(*coded, records_, field_);
    else if (!coded->isEmpty())
      copySameNamedFields(*coded, records_);
  });
}

void PickListBox::chooseFromRecords() {
  showing_ = true;
  box_.setCurrentIndex(-1);
  if (box_.isEditable()) box_.setEditText(QString());
  showing_ = false;
  std::shared_ptr<data::Recordset> records;
  // A list written out in the dictionary has no records behind it.
  if (source_.fromTable.isEmpty() || !ui::runCommand(prompter_, box_.window()->windowTitle(), [&] {
        records = openPickRecords(connection_, source_);
      })) {
    showValue();
    return;
  }
  grid::TfrmDisplayRecord chooser(records, box_.window());
  // Only "选中" takes a record; "关闭" leaves the form's record as it was.
  if (chooser.exec() == QDialog::Accepted && !records->isEmpty()) {
    change([&] {
      copySameNamedFields(*records, records_);
      const int code = records->fieldIndex(pickCodeColumn(source_));
      if (code >= 0) records_.setValue(field_, pickCode(records->value(code).toString()));
    });
  }
  showValue();
}

}  // namespace qor::forms
