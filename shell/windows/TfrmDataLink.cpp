#include "shell/windows/TfrmDataLink.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/Named.h"
#include "platform/ui/Prompter.h"

namespace qor::shell {

using core::DataLinkKind;
using ui::named;

TfrmDataLink::TfrmDataLink(ui::Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter) {
  setObjectName("frmDataLink");
  setWindowTitle(QStringLiteral("数据链接属性"));
  kindBox_ = named(new QComboBox(this), "cboKind");
  kindBox_->addItems({QStringLiteral("SQLite 数据库文件"), QStringLiteral("PostgreSQL"),
                      QStringLiteral("SQL Server"), QStringLiteral("ODBC 数据源")});
  fileEdit_ = named(new QLineEdit(this), "edtFile");
  browseButton_ = named(new QPushButton(QStringLiteral("..."), this), "btnBrowse");
  serverEdit_ = named(new QLineEdit(this), "edtServer");
  serverEdit_->setPlaceholderText(QStringLiteral("主机 或 主机:端口"));
  databaseEdit_ = named(new QLineEdit(this), "edtDatabase");
  userEdit_ = named(new QLineEdit(this), "edtUser");
  passwordEdit_ = named(new QLineEdit(this), "edtPassword");
  passwordEdit_->setEchoMode(QLineEdit::Password);
  dsnEdit_ = named(new QLineEdit(this), "edtDsn");

  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(fileEdit_);
  fileRow->addWidget(browseButton_);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("数据源类型:"), kindBox_);
  form->addRow(QStringLiteral("数据库文件:"), fileRow);
  form->addRow(QStringLiteral("服务器:"), serverEdit_);
  form->addRow(QStringLiteral("数据库:"), databaseEdit_);
  form->addRow(QStringLiteral("数据源名称:"), dsnEdit_);
  form->addRow(QStringLiteral("用户名:"), userEdit_);
  form->addRow(QStringLiteral("密码:"), passwordEdit_);
  auto* buttons = new QDialogButtonBox(this);
  auto* okButton =
      named(buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole), "btnOk");
  named(buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole), "btnCancel");
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);

  connect(kindBox_, &QComboBox::currentIndexChanged, this, &TfrmDataLink::cboKindChange);
  connect(browseButton_, &QPushButton::clicked, this, &TfrmDataLink::btnBrowseClick);
  connect(okButton, &QPushButton::clicked, this, &TfrmDataLink::btnOkClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  cboKindChange();
}

std::optional<QString> TfrmDataLink::choose(ui::Prompter& prompter, QWidget* parent) {
  TfrmDataLink dialog(prompter, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.connectionString();
}

core::DataLinkFields TfrmDataLink::fields() const {
  return {DataLinkKind(kindBox_->currentIndex()),
          fileEdit_->text(),
          serverEdit_->text(),
          databaseEdit_->text(),
          userEdit_->text(),
          passwordEdit_->text(),
          dsnEdit_->text()};
}

void TfrmDataLink::cboKindChange() {
  const auto kind = DataLinkKind(kindBox_->currentIndex());
  const bool file = kind == DataLinkKind::SQLiteFile;
  const bool server = kind == DataLinkKind::PostgreSQL || kind == DataLinkKind::SqlServer;
  const bool dsn = kind == DataLinkKind::OdbcDsn;
  fileEdit_->setEnabled(file);
  browseButton_->setEnabled(file);
  serverEdit_->setEnabled(server);
  databaseEdit_->setEnabled(server);
  dsnEdit_->setEnabled(dsn);
  userEdit_->setEnabled(server || dsn);
  passwordEdit_->setEnabled(server || dsn);
}

void TfrmDataLink::btnBrowseClick() {
  const auto choice = prompter_.openFile(
      QStringLiteral("选择数据文件"), {},
      QStringLiteral("SQLite 数据库(*.qor;*.db;*.sqlite)|*.qor;*.db;*.sqlite|所有文件(*.*)|*.*"));
  if (choice) fileEdit_->setText(choice->path);
}

// A source that cannot be used as described is refused here, so the user can correct it.
void TfrmDataLink::btnOkClick() {
  const QString problem = core::dataLinkProblem(fields());
  if (!problem.isEmpty()) {
    prompter_.error(QStringLiteral("系统提示"), problem);
    fileEdit_->setFocus();
    return;
  }
  accept();
}

}  // namespace qor::shell
