#include "core/library/TfrmConnectdb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/library/AppContext.h"
#include "core/library/ConnectDriver.h"
#include "core/library/DatabaseSettings.h"
#include "core/library/LibraryFile.h"
#include "core/library/ProgramFolder.h"
#include "core/library/RegistryFile.h"
#include "core/library/ServerAddress.h"
#include "core/library/TfrmDataLink.h"
#include "core/schema/SystemTableCreator.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/Named.h"
#include "platform/ui/Prompter.h"

namespace qor::core {

using ui::named;

namespace {

const QString kPrompt = QStringLiteral("系统提示");

bool isFileDriver(ConnectDriver driver) {
  return driver == ConnectDriver::Access || driver == ConnectDriver::DBase;
}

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

QString registryKeyOf(ConnectDriver driver) {
  switch (driver) {
    case ConnectDriver::SqlServer: return QStringLiteral("SQLSERVER");
    case ConnectDriver::PostgreSQL: return QStringLiteral("PostgreSQL");
    default: return QStringLiteral("Access");
  }
}

}  // namespace

TfrmConnectdb::TfrmConnectdb(AppContext& context, bool bareLibraryMode, QWidget* parent)
    : QDialog(parent),
      context_(context),
      bareLibraryMode_(bareLibraryMode),
      serverArgument_(context.arguments.value(0).toLower() == QLatin1String("sqlserver")),
      dataLinkPrompt_([&context](QWidget* owner) {
        return TfrmDataLink::choose(*context.prompter, owner);
      }) {
  setObjectName("frmConnectdb");
  setWindowTitle("用户登录");
  auto* group = named(new QGroupBox("选择数据源", this), "GroupBox1");
  Driver_ = named(new QComboBox(group), "Driver");
  Driver_->addItems({"SQL Server", "MS Access", "Dbase 文件", "其他数据源...", "PostgreSQL"});
  edtServer_ = named(new QLineEdit(group), "edtServer");
  edtdatabase_ = named(new QLineEdit(group), "edtdatabase");
  edtUsername_ = named(new QLineEdit(group), "edtUsername");
  edtPassword_ = named(new QLineEdit(group), "edtPassword");
  edtPassword_->setEchoMode(QLineEdit::Password);
  btnFile_ = named(new QPushButton("...", group), "btnFile");
  chkDB_ = named(new QCheckBox("建立数据库应用", group), "chkDB");
  auto* btnOk = named(new QPushButton("确定(&O)", this), "btnOk");
  auto* btnCancel = named(new QPushButton("取消(&C)", this), "btnCancel");
  btnOk->setDefault(true);

  auto* databaseRow = new QHBoxLayout;
  databaseRow->addWidget(edtdatabase_);
  databaseRow->addWidget(btnFile_);
  auto* form = new QFormLayout(group);
  form->addRow("驱动程序:", Driver_);
  form->addRow("服务器:", edtServer_);
  form->addRow("数据库:", databaseRow);
  form->addRow("用户名:", edtUsername_);
  form->addRow("密码:", edtPassword_);
  form->addRow(chkDB_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(buttons);

  const DatabaseSettings remembered = readDatabaseSettings(*context.settings);
  edtServer_->setText(remembered.serverName);
  edtdatabase_->setText(remembered.databaseName);
  edtUsername_->setText(remembered.userName);
  const bool storedValid = remembered.serverId >= 0 && remembered.serverId < Driver_->count();
  Driver_->setCurrentIndex(bareLibraryMode && storedValid ? remembered.serverId : 0);
  Driver_->setEnabled(bareLibraryMode);
  btnFile_->setVisible(isFileDriver(driver()));
  chkDB_->setVisible((serverArgument_ && !bareLibraryMode) || context.state.serverMode);

  edtdatabase_->installEventFilter(this);
  connect(Driver_, &QComboBox::currentIndexChanged, this, &TfrmConnectdb::DriverChange);
  connect(Driver_, &QComboBox::activated, this, &TfrmConnectdb::DriverSelect);
  connect(btnFile_, &QPushButton::clicked, this, &TfrmConnectdb::btnFileClick);
  connect(btnOk, &QPushButton::clicked, this, &TfrmConnectdb::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmConnectdb::~TfrmConnectdb() = default;

bool TfrmConnectdb::connectDatabase(AppContext& context, bool bareLibraryMode, QWidget* parent) {
  TfrmConnectdb dialog(context, bareLibraryMode, parent);
  return dialog.exec() == QDialog::Accepted;
}

ConnectDriver TfrmConnectdb::driver() const { return ConnectDriver(Driver_->currentIndex()); }

bool TfrmConnectdb::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edtdatabase_ && event->type() == QEvent::MouseButtonDblClick) btnFileClick();
  return QDialog::eventFilter(watched, event);
}

void TfrmConnectdb::DriverChange() {
  btnFile_->setVisible(isFileDriver(driver()));
  chkDB_->setVisible(isServerDriver(driver()) && serverArgument_);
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
  if (!isFileDriver(driver())) return;
  const int filterIndex = driver() == ConnectDriver::Access ? 1 : 2;
  const auto choice = context_.prompter->openFile(
      "选择数据文件", {}, "MS Access(*.mdb)|*.mdb|Dbase(*.dbf)|*.dbf", filterIndex);
  if (!choice) return;
  edtdatabase_->setText(driver() == ConnectDriver::Access
                            ? choice->path
                            : QDir::toNativeSeparators(QFileInfo(choice->path).absolutePath()));
}

// The file or folder of a file driver, on the server when one is named.
QString TfrmConnectdb::fileSourcePath() const {
  const QString server = edtServer_->text();
  const QString database = edtdatabase_->text();
  return server.isEmpty() ? database : "\\\\" + server + "\\" + database;
}

QString TfrmConnectdb::connectionString() const {
  const QString server = edtServer_->text();
  const QString database = edtdatabase_->text();
  const QString onServer = fileSourcePath();
  switch (driver()) {
    case ConnectDriver::SqlServer:
      return data::ConnectionString::sqlServer(server, database, edtUsername_->text(),
                                               edtPassword_->text());
    case ConnectDriver::Access:
      return data::ConnectionString::libraryFile(onServer, edtPassword_->text());
    case ConnectDriver::DBase:
      return data::ConnectionString::dBaseDialogFolder(onServer);
    case ConnectDriver::OtherSource: return dataLinkString_;
    case ConnectDriver::PostgreSQL: {
      const ServerAddress address = parseServerAddress(server, kPostgresDefaultPort);
      return data::ConnectionString::postgres(address.host, address.port, database,
                                              edtUsername_->text(), edtPassword_->text());
    }
  }
  return {};
}

bool TfrmConnectdb::connectTo(const QString& connectionString, const QString& requiredFile) {
  try {
    context_.connection->close();
    if (!requiredFile.isEmpty()) requireExistingFile(requiredFile);
    context_.connection->open(connectionString);
    return true;
  } catch (const data::DataError& error) {
    context_.prompter->error(kPrompt, error.message());
    return false;
  }
}

// Server mode follows what was connected: SQL Server or PostgreSQL, whichever way chosen.
void TfrmConnectdb::noteServerMode() {
  const data::Engine engine = context_.connection->engine();
  context_.state.serverMode =
      engine == data::Engine::SqlServer || engine == data::Engine::PostgreSQL;
}

// The connection is remembered for the next time: settings file and registry.
void TfrmConnectdb::remember() {
  settings::IniFile& ini = *context_.settings;
  const bool saved = writeDatabaseSettings(
      ini, {edtServer_->text(), edtdatabase_->text(), edtUsername_->text(), edtPassword_->text(),
            Driver_->currentIndex()});
  if (!saved) context_.prompter->warn(kPrompt, ini.errorString());
  RegistryFile registry(registryFilePath(context_.user.programFolder));
  if (!registry.writeLastConnection(registryKeyOf(driver()), edtServer_->text(),
                                    edtdatabase_->text(), edtUsername_->text(),
                                    edtPassword_->text()))
    context_.prompter->warn(kPrompt, registry.ini().errorString());
}

void TfrmConnectdb::btnOkClick() {
  if (isFileDriver(driver()) && !edtServer_->text().isEmpty())
    connectShare(edtServer_->text(), edtPassword_->text(), edtUsername_->text());
  const bool accessFile = driver() == ConnectDriver::Access;
  if (!connectTo(connectionString(), accessFile ? fileSourcePath() : QString())) return;
  remember();
  if (isServerDriver(driver()) && chkDB_->isChecked()) {
    // An existing library stops the script at its first table, which is expected.
    try {
      createSystemTables(*context_.connection);
    } catch (const data::DataError&) {
    }
  }
  noteServerMode();
  accept();
}

}  // namespace qor::core
