#pragma once

#include <optional>

#include <QSize>
#include <QString>

#include "platform/data/FieldKind.h"

namespace qor::data {
struct Field;
}

namespace qor::forms {

struct FieldFacts;

// The control a data form creates for a field.
enum class ControlKind {
  RadioGroup,
  Edit,
  ComboBox,
  CheckBox,
  Memo,
  AttachmentEdit,
  Image,
  OleContainer
};

// The control for a field of this kind with these dictionary facts; none for a kind no
// control shows.
std::optional<ControlKind> controlKindFor(data::FieldKind kind, const FieldFacts& facts);

// The counter that numbers controls of a kind ("DBEdit", "DBComboBox", ...); check boxes
// are named after their field instead and count nothing.
QString kindCounterName(ControlKind kind);

// The width and height a new control of the kind takes before the layout is applied.
// fontHeight is the height of the controls' font in pixels.
QSize defaultControlSize(ControlKind kind, const data::Field& field, const FieldFacts& facts,
                         int fontHeight);

// The size bucket of the form's generated controls for an amount a: 40, 88 or 200 pixels
// (a up to 80, up to 168, beyond), grown by 7 pixels for every pixel the font's height
// differs from 16.
int sizeBucket(int amount, int fontHeight);

}  // namespace qor::forms
