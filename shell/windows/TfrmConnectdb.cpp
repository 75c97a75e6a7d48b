#include "shell/windows/TfrmConnectdb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "core/library/AppContext.h"
#include "core/library/ConnectionChoice.h"
#include "core/library/DatabaseSettings.h"
#include "core/library/LibraryFile.h"
#include "core/library/ServerLibraryTables.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/ui/Named.h"
#include "platform/ui/Prompter.h"
#include "shell/windows/TfrmDataLink.h"

namespace qor::shell {

using core::ConnectDriver;
using ui::named;

namespace {

const QString kPrompt = QStringLiteral("系统提示");

// The share of a file source on another computer is opened with the typed password and
// user first; only Windows has "net use". A failure is not reported: the connection that
// follows reports the real error.
void connectShare(const QString& server, const QString& password, const QString& user) {
#ifdef Q_OS_WIN
  const QStringList arguments = {"use", "\\\\" + server, password, "/user:" + user};
  const QString windows = qEnvironmentVariable("SystemRoot");
  if (!QProcess::startDetached(windows + "\\system32\\net", arguments))
    QProcess::startDetached(windows + "\\system\\net", arguments);
#else
  Q_UNUSED(server);
  Q_UNUSED(password);
  Q_UNUSED(user);
#endif
}

}  // namespace

TfrmConnectdb::TfrmConnectdb(core::AppContext& context, Mode mode, QWidget* parent)
    : QDialog(parent),
      context_(context),
      mode_(mode),
      serverArgument_(context.arguments.value(0).toLower() == QLatin1String("sqlserver")),
      dataLinkPrompt_(
          [&context](QWidget* owner) { return TfrmDataLink::choose(*context.prompter, owner); }) {
  setObjectName("frmConnectdb");
  setWindowTitle(QStringLiteral("用户登录"));
  auto* group = named(new QGroupBox(QStringLiteral("选择数据源"), this), "GroupBox1");
  driverBox_ = named(new QComboBox(group), "Driver");
  serverEdit_ = named(new QLineEdit(group), "edtServer");
  databaseEdit_ = named(new QLineEdit(group), "edtdatabase");
  userEdit_ = named(new QLineEdit(group), "edtUsername");
  passwordEdit_ = named(new QLineEdit(group), "edtPassword");
  passwordEdit_->setEchoMode(QLineEdit::Password);
  fileButton_ = named(new QPushButton(QStringLiteral("..."), group), "btnFile");
  createLibraryBox_ = named(new QCheckBox(QStringLiteral("建立数据库应用"), group), "chkDB");
  auto* buttons = new QDialogButtonBox(this);
  auto* okButton =
      named(buttons->addButton(QStringLiteral("确定(&O)"), QDialogButtonBox::AcceptRole), "btnOk");
  named(buttons->addButton(QStringLiteral("取消(&C)"), QDialogButtonBox::RejectRole), "btnCancel");
  okButton->setDefault(true);

  auto* databaseRow = new QHBoxLayout;
  databaseRow->addWidget(databaseEdit_);
  databaseRow->addWidget(fileButton_);
  auto* form = new QFormLayout(group);
  form->addRow(QStringLiteral("驱动程序:"), driverBox_);
  form->addRow(QStringLiteral("服务器:"), serverEdit_);
  form->addRow(QStringLiteral("数据库:"), databaseRow);
  form->addRow(QStringLiteral("用户名:"), userEdit_);
  form->addRow(QStringLiteral("密码:"), passwordEdit_);
  form->addRow(createLibraryBox_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(buttons);

  const core::DatabaseSettings remembered = core::readDatabaseSettings(*context.settings);
  serverEdit_->setText(remembered.serverName);
  databaseEdit_->setText(remembered.databaseName);
  userEdit_->setText(remembered.userName);
  offerDrivers(remembered.serverId);
  DriverChange();

  databaseEdit_->installEventFilter(this);
  connect(driverBox_, &QComboBox::currentIndexChanged, this, &TfrmConnectdb::DriverChange);
  connect(driverBox_, &QComboBox::activated, this, &TfrmConnectdb::DriverSelect);
  connect(fileButton_, &QPushButton::clicked, this, &TfrmConnectdb::btnFileClick);
  connect(okButton, &QPushButton::clicked, this, &TfrmConnectdb::btnOkClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

TfrmConnectdb::~TfrmConnectdb() = default;

bool TfrmConnectdb::connectDatabase(core::AppContext& context, Mode mode, QWidget* parent) {
  TfrmConnectdb dialog(context, mode, parent);
  return dialog.exec() == QDialog::Accepted;
}

// The list keeps every driver at its stored index; a server library can only be on a
// server driver, so the others are greyed out there.
void TfrmConnectdb::offerDrivers(int remembered) {
  driverBox_->addItems({QStringLiteral("SQL Server"), QStringLiteral("MS Access"),
                        QStringLiteral("Dbase 文件"), QStringLiteral("其他数据源..."),
                        QStringLiteral("PostgreSQL")});
  const bool valid = remembered >= 0 && remembered < driverBox_->count();
  if (mode_ == Mode::AnySource) {
    driverBox_->setCurrentIndex(valid ? remembered : 0);
    return;
  }
  auto* items = qobject_cast<QStandardItemModel*>(driverBox_->model());
  for (int i = 0; i < driverBox_->count(); ++i)
    items->item(i)->setEnabled(core::isServerDriver(ConnectDriver(i)));
  const bool rememberedServer = valid && core::isServerDriver(ConnectDriver(remembered));
  driverBox_->setCurrentIndex(rememberedServer ? remembered : int(ConnectDriver::SqlServer));
}

ConnectDriver TfrmConnectdb::driver() const { return ConnectDriver(driverBox_->currentIndex()); }

core::ConnectionChoice TfrmConnectdb::choice() const {
  return {driver(), serverEdit_->text(), databaseEdit_->text(), userEdit_->text(),
          passwordEdit_->text()};
}

// A server library is built where one is opened or built ("打开或建立网络应用..."), or by a
// program started for server libraries ("sqlserver").
bool TfrmConnectdb::offersLibraryCreation() const {
  return core::isServerDriver(driver()) && (mode_ == Mode::ServerLibrary || serverArgument_);
}

bool TfrmConnectdb::eventFilter(QObject* watched, QEvent* event) {
  if (watched == databaseEdit_ && event->type() == QEvent::MouseButtonDblClick) btnFileClick();
  return QDialog::eventFilter(watched, event);
}

void TfrmConnectdb::DriverChange() {
  fileButton_->setVisible(core::isFileDriver(driver()));
  createLibraryBox_->setVisible(offersLibraryCreation());
}

// A data source the dialog's fields cannot describe is asked for at once.
void TfrmConnectdb::DriverSelect() {
  if (driver() != ConnectDriver::OtherSource) return;
  const std::optional<QString> chosen = dataLinkPrompt_(this);
  if (!chosen) return;
  dataLinkString_ = *chosen;
  if (!connectTo(dataLinkString_) || dataLinkString_.isEmpty()) return;
  noteServerMode();
  accept();
}

void TfrmConnectdb::btnFileClick() {
  if (!core::isFileDriver(driver())) return;
  const bool access = driver() == ConnectDriver::Access;
  const auto file = context_.prompter->openFile(
      QStringLiteral("选择数据文件"), {},
      QStringLiteral("MS Access(*.mdb)|*.mdb|Dbase(*.dbf)|*.dbf"), access ? 1 : 2);
  if (!file) return;
  databaseEdit_->setText(access ? file->path
                                : QDir::toNativeSeparators(QFileInfo(file->path).absolutePath()));
}

bool TfrmConnectdb::connectTo(const QString& connectionString, const QString& requiredFile) {
  try {
    context_.connection->close();
    if (!requiredFile.isEmpty()) core::requireExistingFile(requiredFile);
    context_.connection->open(connectionString);
    return true;
  } catch (const data::DataError& error) {
    context_.prompter->error(kPrompt, error.message());
    return false;
  }
}

// A library that cannot be built is not connected: the user corrects the server, the user
// or the database, or clears "建立数据库应用" to connect the database as it is.
bool TfrmConnectdb::createLibraryTables() {
  try {
    core::createServerLibraryTables(*context_.connection);
    return true;
  } catch (const data::DataError& error) {
    context_.connection->close();
    context_.prompter->message(kPrompt, QStringLiteral("建立数据库应用失败!"), ui::Icon::Error,
                               ui::Button::Ok, error.message());
    return false;
  }
}

// Server mode follows what was connected: SQL Server or PostgreSQL, whichever way chosen.
void TfrmConnectdb::noteServerMode() {
  context_.state.serverMode = context_.connection->isServer();
}

// The connection is remembered for the next time: settings file and registry.
void TfrmConnectdb::remember() {
  const QStringList failures =
      core::rememberConnection(choice(), *context_.settings, context_.user.programFolder);
  for (const QString& failure : failures) context_.prompter->warn(kPrompt, failure);
}

void TfrmConnectdb::btnOkClick() {
  const core::ConnectionChoice chosen = choice();
  if (core::isFileDriver(chosen.driver) && !chosen.server.isEmpty())
    connectShare(chosen.server, chosen.password, chosen.user);
  const QString requiredFile =
      chosen.driver == ConnectDriver::Access ? core::sourcePathOf(chosen) : QString();
  const QString connectionString = chosen.driver == ConnectDriver::OtherSource
                                       ? dataLinkString_
                                       : core::connectionStringOf(chosen);
  if (!connectTo(connectionString, requiredFile)) return;
  if (offersLibraryCreation() && createLibraryBox_->isChecked() && !createLibraryTables()) return;
  remember();
  noteServerMode();
  accept();
}

}  // namespace qor::shell
