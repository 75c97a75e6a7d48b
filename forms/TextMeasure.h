#pragma once

#include <QFont>
#include <QString>

namespace qor::forms {

struct FormLookSettings;

// The text sizes the form's flow layout is computed from.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual int textWidth(const QString& text) const = 0;
  // The font's height in pixels (the character height a point size gives on the screen).
  virtual int fontHeight() const = 0;
};

// The sizes of the generated controls' font on the screen.
class FontMeasure : public TextMeasure {
 public:
  explicit FontMeasure(QFont font);
  int textWidth(const QString& text) const override;
  int fontHeight() const override;
  const QFont& font() const { return font_; }

 private:
  QFont font_;
};

// The font of the generated controls.
QFont formFont(const FormLookSettings& look);

}  // namespace qor::forms
