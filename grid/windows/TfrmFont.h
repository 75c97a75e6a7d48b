#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

#include "grid/GridFontSettings.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace qor::settings {
class IniFile;
}

namespace qor::grid {

// "字体设置": face, style, size and colour of a grid's title or cell font; "确认" writes
// them to the settings file for the caller to apply.
class TfrmFont : public QDialog {
  Q_OBJECT
 public:
  TfrmFont(settings::IniFile& settings, QString appTitle, GridFontPart part,
           const QFont& currentFont, const QColor& currentColor, QWidget* parent = nullptr);

  // What the boxes hold.
  GridFontChoice choice() const;

 private slots:
  void btnOKClick();
  void lbFontNameClick(QListWidgetItem* item);

 private:
  void buildWidgets();
  void showFont(const QFont& font, const QColor& color);
  void fillSizes(const QString& family);

  settings::IniFile& settings_;
  QString appTitle_;
  GridFontPart part_;
  QLineEdit* nameBox_ = nullptr;
  QListWidget* nameList_ = nullptr;
  QLineEdit* styleBox_ = nullptr;
  QListWidget* styleList_ = nullptr;
  QLineEdit* sizeBox_ = nullptr;
  QListWidget* sizeList_ = nullptr;
  QComboBox* colorBox_ = nullptr;
};

// Shows the dialog modally; true when the font was confirmed and written.
bool chooseGridFont(settings::IniFile& settings, const QString& appTitle, GridFontPart part,
                    const QFont& currentFont, const QColor& currentColor,
                    QWidget* parent = nullptr);

}  // namespace qor::grid
