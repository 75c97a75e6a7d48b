#pragma once

#include <QDialog>
#include <QFont>
#include <functional>
#include <optional>

#include "platform/ui/GridPrintTexts.h"

class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace qor::ui {
class Prompter;
}

namespace qor::grid {

// Lets the user pick a font starting from the given one; no value when cancelled.
using FontPicker = std::function<std::optional<QFont>(const QFont& current, QWidget* parent)>;
// The system's font dialog.
std::optional<QFont> pickFontWithDialog(const QFont& current, QWidget* parent);

// "表格打印设置": the page header and footer texts with their fonts, and the rich text
// printed before and after the grid.
class TfrmPrintSet : public QDialog {
  Q_OBJECT
 public:
  TfrmPrintSet(const ui::GridPrintTexts& texts, ui::Prompter& prompter,
               FontPicker pickFont = pickFontWithDialog, QWidget* parent = nullptr);

  // What the boxes and font panels hold.
  ui::GridPrintTexts texts() const;

 private slots:
  void btnPageNumberClick();
  void btnInsertFileClick();

 private:
  QWidget* pageTextsTab(QPlainTextEdit* (&boxes)[3], QPushButton*& fontPanel,
                        const char* const names[4]);
  QWidget* richTextTab(QTextEdit*& box, const QString& caption, const char* name);
  void showFont(QPushButton& panel, const QFont& font);
  void chooseFont(QPushButton& panel);

  ui::Prompter& prompter_;
  FontPicker pickFont_;
  QTabWidget* pages_ = nullptr;
  QPlainTextEdit* headerBoxes_[3] = {};
  QPlainTextEdit* footerBoxes_[3] = {};
  QPushButton* headerFontPanel_ = nullptr;
  QPushButton* footerFontPanel_ = nullptr;
  QTextEdit* beforeGridBox_ = nullptr;
  QTextEdit* afterGridBox_ = nullptr;
  QPushButton* insertFileButton_ = nullptr;
};

// Shows the dialog modally; on "确认" the texts take the dialog's and true is answered.
bool editGridPrintTexts(ui::GridPrintTexts& texts, ui::Prompter& prompter,
                        QWidget* parent = nullptr);

}  // namespace qor::grid
