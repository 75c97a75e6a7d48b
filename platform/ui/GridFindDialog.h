#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableView;

namespace qor::ui {

class Prompter;

// The find dialog of a read-only grid: finds the next row whose shown text contains
// (or equals) the wanted text, in one column or in all, moving down from the current
// row and wrapping once round the list.
class GridFindDialog : public QDialog {
  Q_OBJECT

 public:
  GridFindDialog(QTableView& grid, Prompter& prompter, QWidget* parent = nullptr);

  // Selects the next match; false (after saying so) when there is none.
  bool findNext();

 private:
  bool matches(int row, int column) const;

  QTableView& grid_;
  Prompter& prompter_;
  QLineEdit* findText_;
  QComboBox* columnList_;
  QCheckBox* wholeValue_;
  QCheckBox* matchCase_;
};

}  // namespace qor::ui
