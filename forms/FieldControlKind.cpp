/*
 * Chooses the control for a field from its kind and its dictionary facts, names the counter that
 * numbers it, and sizes it. controlKindFor sends text-entered kinds to textEntryKind, which picks
 * a radio group, edit or combo box from the value list, the radio flag, the range and the date
 * kinds. Other kinds map straight to a control or to none. defaultControlSize uses sizeBucket for
 * the controls whose extent depends on their content.
 */
#include "forms/FieldControlKind.h"

#include <cstdlib>

#include "forms/FieldFacts.h"
#include "platform/data/Field.h"

namespace qor::forms {
namespace {

using data::FieldKind;

// The kinds entered through an edit, a combo box or radio buttons. Large integers are
// entered like the other integers.
bool isEnteredAsText(FieldKind kind) {
  switch (kind) {
    case FieldKind::String:
    case FieldKind::Smallint:
    case FieldKind::Integer:
    case FieldKind::Word:
    case FieldKind::Largeint:
    case FieldKind::Float:
    case FieldKind::Currency:
    case FieldKind::BCD:
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime:
    case FieldKind::Bytes:
    case FieldKind::VarBytes:
    case FieldKind::FixedChar:
    case FieldKind::WideString:
      return true;
    default:
      return false;
  }
}

ControlKind textEntryKind(FieldKind kind, const FieldFacts& facts) {
  const bool hasList = !facts.valueList.isEmpty();
  // The radio flag wins: a listed field with it is a radio group even when it has a range or is a
  // date.
  if (hasList && facts.radio) return ControlKind::RadioGroup;
  // An unlisted field, a range or a date kind makes an edit, so such a field's value list is never
  // offered as a combo box.
  if (!hasList || facts.hasRange || kind == FieldKind::Date || kind == FieldKind::DateTime)
    return ControlKind::Edit;
  return ControlKind::ComboBox;
}

}  // namespace

std::optional<ControlKind> controlKindFor(FieldKind kind, const FieldFacts& facts) {
  if (isEnteredAsText(kind)) return textEntryKind(kind, facts);
  switch (kind) {
    case FieldKind::Boolean:
      return ControlKind::CheckBox;
    case FieldKind::Memo:
    case FieldKind::FmtMemo:
      return ControlKind::Memo;
    case FieldKind::Blob:
    case FieldKind::Graphic:
    case FieldKind::TypedBinary:
      // Binary kinds become an attachment edit only when the table has the companion "kzm" column,
      // otherwise an image.
      return facts.hasCompanionColumn ? ControlKind::AttachmentEdit : ControlKind::Image;
    case FieldKind::ParadoxOle:
    case FieldKind::DBaseOle:
      return ControlKind::OleContainer;
    default:
      // Kinds in neither list, AutoInc among them, get no control.
      return std::nullopt;
  }
}

QString kindCounterName(ControlKind kind) {
  switch (kind) {
    case ControlKind::RadioGroup:
      return QStringLiteral("DBRadioGroup");
    case ControlKind::Edit:
      return QStringLiteral("DBEdit");
    case ControlKind::ComboBox:
      return QStringLiteral("DBComboBox");
    case ControlKind::CheckBox:
      return QStringLiteral("DBCheckBox");
    case ControlKind::Memo:
      return QStringLiteral("DBMemo");
    case ControlKind::AttachmentEdit:
      // Attachment edits are counted under "Edit", apart from the other kinds' "DB" names.
      return QStringLiteral("Edit");
    case ControlKind::Image:
      return QStringLiteral("DBImage");
    case ControlKind::OleContainer:
      return QStringLiteral("OleContainer");
  }
  // Reached only for a value outside the enumerators; the name is then empty.
  return {};
}

int sizeBucket(int amount, int fontHeight) {
  // Example: amount 100 with a 12-pixel font picks step 88 and adds |16-12|*7 = 28, giving 116.
  const int step = amount <= 80 ? 40 : amount <= 168 ? 88 : 200;
  return std::abs(16 - fontHeight) * 7 + step;
}

QSize defaultControlSize(ControlKind kind, const data::Field& field, const FieldFacts& facts,
                         int fontHeight) {
  const int lineHeight = fontHeight + 8;
  switch (kind) {
    case ControlKind::RadioGroup:
      // The amount is 20 per whole six values plus 20, by integer division: 13 values give
      // 13/6*20+20 = 60, which falls in the 40 bucket.
      return {150, sizeBucket(int(facts.valueList.size()) / 6 * 20 + 20, fontHeight)};
    case ControlKind::Edit:
      return {180, lineHeight};
    case ControlKind::ComboBox:
      // The width follows the field size but stops at 400: a size of 10 gives amount 200, the 200
      // bucket, plus the font term.
      return {qMin(sizeBucket(field.size * 10 + 100, fontHeight), 400), lineHeight};
    case ControlKind::CheckBox:
      return {14, lineHeight};
    case ControlKind::Memo:
      return {400, 120};
    // An attachment shows as one line of text.
    case ControlKind::AttachmentEdit:
      // The width grows one pixel per unit of field size on top of 121.
      return {field.size + 121, lineHeight};
    case ControlKind::Image:
      return {121, 120};
    case ControlKind::OleContainer:
      return {100, 100};
  }
  return {};
}

}  // namespace qor::forms
