#pragma once

#include <QDialog>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace qor::ui {
class Prompter;
}

namespace qor::core {

// The sources the data-link dialog can describe, by their list index.
enum class DataLinkKind { SQLiteFile = 0, PostgreSQL = 1, SqlServer = 2, OdbcDsn = 3 };

// The fields of the data-link dialog.
struct DataLinkFields {
  DataLinkKind kind = DataLinkKind::SQLiteFile;
  QString file;    // SQLite file
  QString server;  // "host" or "host:port"
  QString database;
  QString user;
  QString password;
  QString dsn;     // a DSN name, or a file DSN (a path ending in ".dsn")
};

QString dataLinkConnectionString(const DataLinkFields& fields);

// The data-link dialog of "其他数据源...": describes a data source and returns its
// connection string.
class TfrmDataLink : public QDialog {
  Q_OBJECT
 public:
  TfrmDataLink(ui::Prompter& prompter, QWidget* parent = nullptr);

  // Shows the dialog modally; no value when cancelled.
  static std::optional<QString> choose(ui::Prompter& prompter, QWidget* parent = nullptr);

  DataLinkFields fields() const;
  QString connectionString() const { return dataLinkConnectionString(fields()); }

 private slots:
  void cboKindChange();
  void btnBrowseClick();

 private:
  ui::Prompter& prompter_;
  QComboBox* cboKind_;
  QLineEdit* edtFile_;
  QPushButton* btnBrowse_;
  QLineEdit* edtServer_;
  QLineEdit* edtDatabase_;
  QLineEdit* edtUser_;
  QLineEdit* edtPassword_;
  QLineEdit* edtDsn_;
};

}  // namespace qor::core
