#include "core/library/TfrmDataLink.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/library/ServerAddress.h"
#include "platform/data/ConnectionString.h"
#include "platform/ui/Named.h"
#include "platform/ui/Prompter.h"

namespace qor::core {

QString dataLinkConnectionString(const DataLinkFields& f) {
  switch (f.kind) {
    case DataLinkKind::SQLiteFile: return data::ConnectionString::libraryFile(f.file, {});
    case DataLinkKind::PostgreSQL: {
      const ServerAddress address = parseServerAddress(f.server, kPostgresDefaultPort);
      return data::ConnectionString::postgres(address.host, address.port, f.database, f.user,
                                              f.password);
    }
    case DataLinkKind::SqlServer:
      return data::ConnectionString::sqlServer(f.server, f.database, f.user, f.password);
    case DataLinkKind::OdbcDsn: {
      if (f.dsn.endsWith(QLatin1String(".dsn"), Qt::CaseInsensitive)) return "filedsn=" + f.dsn;
      QString text = "DSN=" + f.dsn;
      if (!f.user.isEmpty()) text += ";UID=" + f.user;
      if (!f.password.isEmpty()) text += ";PWD=" + f.password;
      return text;
    }
  }
  return {};
}

using ui::named;

TfrmDataLink::TfrmDataLink(ui::Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter) {
  setObjectName("frmDataLink");
  setWindowTitle("数据链接属性");
  cboKind_ = named(new QComboBox(this), "cboKind");
  cboKind_->addItems({"SQLite 数据库文件", "PostgreSQL", "SQL Server", "ODBC 数据源"});
  edtFile_ = named(new QLineEdit(this), "edtFile");
  btnBrowse_ = named(new QPushButton("...", this), "btnBrowse");
  edtServer_ = named(new QLineEdit(this), "edtServer");
  edtServer_->setPlaceholderText("主机 或 主机:端口");
  edtDatabase_ = named(new QLineEdit(this), "edtDatabase");
  edtUser_ = named(new QLineEdit(this), "edtUser");
  edtPassword_ = named(new QLineEdit(this), "edtPassword");
  edtPassword_->setEchoMode(QLineEdit::Password);
  edtDsn_ = named(new QLineEdit(this), "edtDsn");

  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(edtFile_);
  fileRow->addWidget(btnBrowse_);
  auto* form = new QFormLayout;
  form->addRow("数据源类型:", cboKind_);
  form->addRow("数据库文件:", fileRow);
  form->addRow("服务器:", edtServer_);
  form->addRow("数据库:", edtDatabase_);
  form->addRow("数据源名称:", edtDsn_);
  form->addRow("用户名:", edtUser_);
  form->addRow("密码:", edtPassword_);
  auto* buttons = new QDialogButtonBox(this);
  named(buttons->addButton("确定", QDialogButtonBox::AcceptRole), "btnOk");
  named(buttons->addButton("取消", QDialogButtonBox::RejectRole), "btnCancel");
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);

  connect(cboKind_, &QComboBox::currentIndexChanged, this, &TfrmDataLink::cboKindChange);
  connect(btnBrowse_, &QPushButton::clicked, this, &TfrmDataLink::btnBrowseClick);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  cboKindChange();
}

std::optional<QString> TfrmDataLink::choose(ui::Prompter& prompter, QWidget* parent) {
  TfrmDataLink dialog(prompter, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.connectionString();
}

DataLinkFields TfrmDataLink::fields() const {
  return {DataLinkKind(cboKind_->currentIndex()), edtFile_->text(), edtServer_->text(),
          edtDatabase_->text(), edtUser_->text(), edtPassword_->text(), edtDsn_->text()};
}

void TfrmDataLink::cboKindChange() {
  const auto kind = DataLinkKind(cboKind_->currentIndex());
  const bool file = kind == DataLinkKind::SQLiteFile;
  const bool server = kind == DataLinkKind::PostgreSQL || kind == DataLinkKind::SqlServer;
  const bool dsn = kind == DataLinkKind::OdbcDsn;
  edtFile_->setEnabled(file);
  btnBrowse_->setEnabled(file);
  edtServer_->setEnabled(server);
  edtDatabase_->setEnabled(server);
  edtDsn_->setEnabled(dsn);
  edtUser_->setEnabled(server || dsn);
  edtPassword_->setEnabled(server || dsn);
}

void TfrmDataLink::btnBrowseClick() {
  const auto choice = prompter_.openFile(
      "选择数据文件", {}, "SQLite 数据库(*.qor;*.db;*.sqlite)|*.qor;*.db;*.sqlite|所有文件(*.*)|*.*");
  if (choice) edtFile_->setText(choice->path);
}

}  // namespace qor::core
