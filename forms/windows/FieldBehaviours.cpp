/*
 * Walks the form plan and its built controls side by side, creating a behaviour object for each
 * bound control according to its kind, and then links cascades across the whole form. The
 * behaviours are created with new and not kept. DocumentOpener takes its edit as Qt parent and
 * CascadeLinks takes `owner`, so each lives as long as that object.
 */
#include "forms/windows/FieldBehaviours.h"

#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>

#include "core/dictionary/FieldDescriptionServices.h"
#include "forms/Cascades.h"
#include "forms/windows/AttachmentField.h"
#include "forms/windows/CascadeLinks.h"
#include "forms/windows/DocumentOpener.h"
#include "forms/windows/OleContainer.h"
#include "forms/windows/PickListBox.h"
#include "forms/windows/PictureFieldMenu.h"

namespace qor::forms {

void attachFieldBehaviours(const FormPlan& plan, const QList<QWidget*>& controls,
                           const FieldBehaviourContext& context, QObject& owner) {
  QHash<QString, QWidget*> controlOfField;
  // Pairing stops at the shorter list, so plan entries beyond the last control get no behaviour.
  for (qsizetype i = 0; i < plan.controls.size() && i < controls.size(); ++i) {
    const ControlPlan& control = plan.controls[i];
    QWidget* widget = controls[i];
    // Every control, bound or not, is recorded for the cascades by lower-case field name. A later
    // control with the same field name replaces an earlier one.
    controlOfField.insert(control.fieldName.toLower(), widget);
    if (!control.bound) continue;
    switch (control.kind) {
      case ControlKind::ComboBox:
        // A combo box gets a pick list only when the plan marks one and a dictionary exists. Its
        // lookup source is read here, so a database error leaves from this point.
        if (control.pickList && context.dictionary)
          new PickListBox(
              *qobject_cast<QComboBox*>(widget), control.fieldName, context.records,
              context.connection, context.prompter,
              core::GetLookupSource(context.connection, context.appTitle, control.fieldName));
        break;
      case ControlKind::Image:
        new PictureFieldMenu(*qobject_cast<QLabel*>(widget), control.fieldName, context.records,
                             context.prompter);
        break;
      case ControlKind::AttachmentEdit:
        new AttachmentField(*qobject_cast<QLineEdit*>(widget), control.fieldName, context.records,
                            context.prompter);
        break;
      case ControlKind::OleContainer:
        // An OLE container gets the same attachment handling as an attachment edit.
        new AttachmentField(*qobject_cast<OleContainer*>(widget), control.fieldName,
                            context.records, context.prompter);
        break;
      case ControlKind::Edit:
        if (control.documentField)
          new DocumentOpener(*qobject_cast<QLineEdit*>(widget), context.prompter,
                             context.programFolder);
        break;
      default:
        break;
    }
  }
  // A bare library has no dictionary, so no cascades are read.
  if (!context.dictionary) return;
  QList<Cascade> cascades = readCascades(context.connection, context.appTitle);
  // When the application defines no cascades, nothing is created. Otherwise the field-to-control
  // map moves into CascadeLinks.
  if (!cascades.isEmpty())
    new CascadeLinks(std::move(cascades), std::move(controlOfField), context.records,
                     context.connection, context.prompter, context.appTitle, &owner);
}

}  // namespace qor::forms
