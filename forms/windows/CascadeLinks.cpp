/*
 * Fills a child control when a parent field of the recordset changes. parentChanged finds the
 * cascade for that field, asks childValues for the values, and offer puts them into the target's
 * combo box or line edit and into the target field. Writing the target emits fieldChanged again,
 * so chains of cascades run on; active_ stops one from re-entering a field still being handled.
 */
#include "forms/windows/CascadeLinks.h"

#include <algorithm>

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWidget>

#include "platform/data/Recordset.h"
#include "platform/ui/CommandErrors.h"

namespace qor::forms {

CascadeLinks::CascadeLinks(QList<Cascade> cascades, QHash<QString, QWidget*> controls,
                           data::Recordset& records, data::Connection& connection,
                           ui::Prompter& prompter, QString caption, QObject* parent)
    : QObject(parent),
      cascades_(std::move(cascades)),
      controls_(std::move(controls)),
      records_(records),
      connection_(connection),
      prompter_(prompter),
      caption_(std::move(caption)) {
  connect(&records_, &data::Recordset::fieldChanged, this, &CascadeLinks::parentChanged);
}

void CascadeLinks::parentChanged(int field) {
  const QString name = records_.field(field).name;
  // Parent names are compared without case, and only the first matching cascade runs.
  const auto cascade = std::find_if(cascades_.cbegin(), cascades_.cend(), [&](const Cascade& c) {
    return c.parentField.compare(name, Qt::CaseInsensitive) == 0;
  });
  // A field already in active_ ends the chain, so a cycle of cascades cannot recurse without end.
  if (cascade == cascades_.cend() || active_.contains(name.toLower())) return;
  active_.insert(name.toLower());
  QStringList values;
  ui::runCommand(prompter_, caption_, [&] {
    values = childValues(connection_, *cascade, records_.value(field).toString());
    offer(*cascade, values);
  });
  active_.remove(name.toLower());
}

void CascadeLinks::offer(const Cascade& cascade, const QStringList& values) {
  // controls_ is looked up by the lowercased target name, so its keys must be lowercase.
  QWidget* control = controls_.value(cascade.targetField.toLower());
  const bool hasField = records_.fieldIndex(cascade.targetField) >= 0;
  if (auto* box = qobject_cast<QComboBox*>(control)) {
    // Only a single value is chosen; none or several leave the target null for the user to pick.
    const QVariant chosen = values.size() == 1 ? QVariant(values.first()) : QVariant();
    {
      // The box shows the target's new value; its binding need not write it back.
      const QSignalBlocker blocker(box);
      box->clear();
      box->addItems(values);
      box->setCurrentIndex(values.size() == 1 ? 0 : -1);
      if (box->isEditable()) box->setEditText(chosen.toString());
    }
    // The field is written only when the recordset has it, and always after the blocker is
    // released.
    if (hasField) records_.setValue(cascade.targetField, chosen);
  } else if (auto* edit = qobject_cast<QLineEdit*>(control); edit && !values.isEmpty()) {
    {
      const QSignalBlocker blocker(edit);
      edit->setText(values.first());
    }
    // An empty list leaves both the line edit and the field unchanged; with several values, the
    // first is taken.
    if (hasField) records_.setValue(cascade.targetField, values.first());
  }
}

}  // namespace qor::forms
