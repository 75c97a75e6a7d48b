/*
 * Places a read-only, unfocusable edit for each calculated field plan on its page and keeps the
 * edit's text equal to its expression's result for the current record. The constructor creates the
 * edits and then connects the record set's scroll, reset, state, post and field-change signals to
 * a single refresh. Each refresh recomputes every edit.
 */
#include "forms/windows/FormCalculatedFields.h"

#include <QLineEdit>
#include <QTabWidget>

#include "grid/CalculatedColumns.h"
#include "platform/data/Recordset.h"

namespace qor::forms {

FormCalculatedFields::FormCalculatedFields(const QList<CalculatedFieldPlan>& plans,
                                           QTabWidget& pageControl, const QFont& font,
                                           data::Recordset& records)
    : QObject(&pageControl), records_(records) {
  for (const CalculatedFieldPlan& plan : plans) {
    // Pages are found by the object name buildFormPages gives them: SizerPanel followed by the
    // one-based page number.
    QWidget* page = pageControl.findChild<QWidget*>(QStringLiteral("SizerPanel%1").arg(plan.page));
    if (!page) continue;  // the layout names a page the form no longer has
    auto* edit = new QLineEdit(page);
    edit->setObjectName(plan.name);
    edit->setFont(font);
    edit->setGeometry(plan.bounds);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setToolTip(plan.caption + QLatin1Char(':') + plan.expression);
    // The page scrolls to the edit as to the field controls.
    page->setMinimumSize(
        page->minimumSize().expandedTo(QSize(plan.bounds.right() + 10, plan.bounds.bottom() + 10)));
    edits_.append({edit, plan.expression});
  }
  // With no edit placed, no signal is connected and the record set goes unwatched.
  if (edits_.isEmpty()) return;
  for (auto signal : {&data::Recordset::afterScroll, &data::Recordset::rowsReset,
                      &data::Recordset::stateChanged, &data::Recordset::afterPost})
    connect(&records_, signal, this, &FormCalculatedFields::refresh);
  connect(&records_, &data::Recordset::fieldChanged, this, &FormCalculatedFields::refresh);
  refresh();
}

void FormCalculatedFields::refresh() {
  // A closed or empty record set blanks every edit instead of evaluating the expressions.
  const bool shown = records_.isOpen() && !records_.isEmpty();
  const grid::ColumnLookup valueOf = [this](const QString& name) -> std::optional<QVariant> {
    // A name that is not a field of the record set yields no value rather than being read.
    if (records_.fieldIndex(name) < 0) return std::nullopt;
    return records_.value(name);
  };
  for (const auto& [edit, expression] : edits_)
    edit->setText(shown ? grid::calculatedText(expression, records_.recNo(), valueOf) : QString());
}

}  // namespace qor::forms
