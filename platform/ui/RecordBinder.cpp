#include "platform/ui/RecordBinder.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/ui/MemoText.h"
#include "platform/ui/Prompter.h"

namespace qor::ui {
namespace {

// An emptied text box stores nothing rather than an empty text, as a DB edit does.
QVariant typedText(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

}  // namespace

RecordBinder::RecordBinder(data::Recordset& records, Prompter& prompter, QObject* parent)
    : QObject(parent), records_(records), prompter_(prompter) {
  connect(&records_, &data::Recordset::afterScroll, this, &RecordBinder::refresh);
  connect(&records_, &data::Recordset::rowsReset, this, &RecordBinder::refresh);
  connect(&records_, &data::Recordset::stateChanged, this, &RecordBinder::refresh);
  connect(&records_, &data::Recordset::afterOpen, this, &RecordBinder::refresh);
  connect(&records_, &data::Recordset::afterClose, this, &RecordBinder::refresh);
  // Values set by the program (a new record's defaults) show as well.
  connect(&records_, &data::Recordset::fieldChanged, this, &RecordBinder::refresh);
}

bool RecordBinder::add(QObject* control, QWidget* widget, const QString& field,
                       std::function<void(const QVariant&)> show) {
  if (!records_.isOpen() || records_.fieldIndex(field) < 0) {
    widget->setEnabled(false);
    return false;
  }
  bindings_.append({control, field, std::move(show)});
  return true;
}

bool RecordBinder::bind(QLineEdit* edit, const QString& field) {
  // Shown as it is typed: a date as "yyyy-MM-dd" (with the time when it has one).
  const auto show = [this, edit, field](const QVariant& v) {
    edit->setText(data::formatFieldValue(records_.field(records_.fieldIndex(field)), v, true));
  };
  if (!add(edit, edit, field, show)) return false;
  // A number is not one while it is typed ("-", "1."): what the field refuses is reported
  // when the box is left.
  connect(edit, &QLineEdit::textChanged, this, [this, field](const QString& text) {
    write(field, typedText(text), Refusal::ReportLater);
  });
  connect(edit, &QLineEdit::editingFinished, this, [this, edit, field] {
    if (refused_.contains(field)) write(field, typedText(edit->text()), Refusal::ReportNow);
  });
  return true;
}

bool RecordBinder::bind(QPlainTextEdit* edit, const QString& field) {
  if (!add(edit, edit, field, [edit](const QVariant& v) { showMemoText(*edit, v.toString()); }))
    return false;
  connect(edit, &QPlainTextEdit::textChanged, this,
          [this, edit, field] { write(field, typedText(memoText(*edit))); });
  return true;
}

bool RecordBinder::bind(QCheckBox* box, const QString& field) {
  if (!add(box, box, field, [box](const QVariant& v) { box->setChecked(v.toBool()); }))
    return false;
  connect(box, &QCheckBox::toggled, this, [this, field](bool on) { write(field, on); });
  return true;
}

bool RecordBinder::bind(QComboBox* box, const QString& field) {
  const auto show = [box](const QVariant& v) {
    if (box->isEditable()) {
      box->setEditText(v.toString());
      return;
    }
    box->setCurrentIndex(box->findText(v.toString()));
  };
  if (!add(box, box, field, show)) return false;
  connect(box, &QComboBox::currentTextChanged, this,
          [this, field](const QString& text) { write(field, typedText(text)); });
  return true;
}

bool RecordBinder::bind(QButtonGroup* group, const QString& field) {
  const auto show = [group](const QVariant& v) {
    bool ok = false;
    const int id = v.toInt(&ok);
    QAbstractButton* button = ok ? group->button(id) : nullptr;
    if (button) {
      button->setChecked(true);
      return;
    }
    // No stored choice: no button down.
    const bool exclusive = group->exclusive();
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) b->setChecked(false);
    group->setExclusive(exclusive);
  };
  if (!records_.isOpen() || records_.fieldIndex(field) < 0) {
    for (QAbstractButton* b : group->buttons()) b->setEnabled(false);
    return false;
  }
  bindings_.append({group, field, show});
  connect(group, &QButtonGroup::idToggled, this, [this, field](int id, bool checked) {
    if (checked) write(field, id);
  });
  return true;
}

void RecordBinder::refresh() {
  // Entering Edit while a control writes must not put the old value back into it.
  if (writing_) return;
  refused_.clear();
  showing_ = true;
  const bool hasRecord = records_.isOpen() && !records_.isEmpty();
  for (const Binding& binding : bindings_)
    binding.show(hasRecord || data::isEditing(records_.state()) ? records_.value(binding.field)
                                                                : QVariant());
  showing_ = false;
}

void RecordBinder::write(const QString& field, const QVariant& value, Refusal refusal) {
  if (showing_ || !records_.isOpen()) return;
  if (records_.isEmpty() && !data::isEditing(records_.state())) return;
  try {
    writing_ = true;
    if (!data::isEditing(records_.state())) records_.edit();
    if (data::isEditing(records_.state())) records_.setValue(field, value);
    writing_ = false;
    refused_.remove(field);
  } catch (const data::DataError& error) {
    writing_ = false;
    if (refusal == Refusal::ReportLater) {
      refused_.insert(field);
      return;
    }
    prompter_.message(QStringLiteral("系统提示"), error.message(), Icon::Error);
    refresh();
  }
}

}  // namespace qor::ui
