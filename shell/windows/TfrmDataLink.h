#pragma once

#include <QDialog>
#include <optional>

#include "core/library/DataLink.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace qor::ui {
class Prompter;
}

namespace qor::shell {

// The data-link dialog of "其他数据源...": describes a data source and returns its
// connection string.
class TfrmDataLink : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmDataLink(ui::Prompter& prompter, QWidget* parent = nullptr);

  // Shows the dialog modally; no value when cancelled.
  static std::optional<QString> choose(ui::Prompter& prompter, QWidget* parent = nullptr);

  core::DataLinkFields fields() const;
  QString connectionString() const { return core::dataLinkConnectionString(fields()); }

 private slots:
  void cboKindChange();
  void btnBrowseClick();
  void btnOkClick();

 private:
  ui::Prompter& prompter_;
  QComboBox* kindBox_;
  QLineEdit* fileEdit_;
  QPushButton* browseButton_;
  QLineEdit* serverEdit_;
  QLineEdit* databaseEdit_;
  QLineEdit* userEdit_;
  QLineEdit* passwordEdit_;
  QLineEdit* dsnEdit_;
};

}  // namespace qor::shell
