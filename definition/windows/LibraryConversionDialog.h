#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace qor::data {
class Connection;
}
namespace qor::ui {
class Prompter;
}

namespace qor::definition {

// Offers to convert an Access file that "打开" connected into a library file of our own
// beside it, asks for the new file's name (never an existing file), copies every table with
// a progress bar and a cancel button, and reports the rows of each table.
class LibraryConversionDialog : public QDialog {
 public:
  // The converted library's path; empty when the user declined, cancelled or the
  // conversion failed (each told to the user).
  static QString offerConversion(data::Connection& source, const QString& sourcePath,
                                 ui::Prompter& prompter, QWidget* parent = nullptr);

 private:
  LibraryConversionDialog(data::Connection& source, const QString& target, ui::Prompter& prompter,
                          QWidget* parent);
  // Copies the tables; true when the file was made.
  bool convert();
  bool showProgress(int done, int count, const QString& table, int rows);

  data::Connection& source_;
  QString target_;
  ui::Prompter& prompter_;
  QLabel* tableLabel_ = nullptr;
  QProgressBar* progress_ = nullptr;
  bool cancelRequested_ = false;
};

}  // namespace qor::definition
