#pragma once

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace qor::core {
struct AppContext;
struct ConnectionChoice;
enum class ConnectDriver;
}  // namespace qor::core

namespace qor::shell {

// The connection dialog ("连接数据库...", "打开或建立网络应用...", and the fallback of the
// start-up server connection): connects the shared connection to a server library or a
// data source and remembers the connection in the settings file and the registry.
class TfrmConnectdb : public QDialog {
  Q_OBJECT
 public:
  enum class Mode {
    AnySource,      // every driver; the one connected last time is preselected
    ServerLibrary,  // SQL Server or PostgreSQL, whose library may be built here
  };

  TfrmConnectdb(core::AppContext& context, Mode mode, QWidget* parent = nullptr);
  ~TfrmConnectdb() override;

  // Creates the dialog, shows it modally and frees it; true when it connected.
  static bool connectDatabase(core::AppContext& context, Mode mode, QWidget* parent = nullptr);

  // The data-link dialog behind "其他数据源..." (TfrmDataLink unless replaced): returns a
  // connection string, or nothing when cancelled.
  using DataLinkPrompt = std::function<std::optional<QString>(QWidget* parent)>;
  void setDataLinkPrompt(DataLinkPrompt prompt) { dataLinkPrompt_ = std::move(prompt); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  void DriverChange();
  void DriverSelect();
  void btnFileClick();
  void btnOkClick();

 private:
  void offerDrivers(int remembered);
  core::ConnectDriver driver() const;
  core::ConnectionChoice choice() const;
  bool offersLibraryCreation() const;
  // Connects; `requiredFile`, when given, must exist first (a typed Access file).
  bool connectTo(const QString& connectionString, const QString& requiredFile = {});
  bool createLibraryTables();
  void remember();
  void noteServerMode();

  core::AppContext& context_;
  Mode mode_;
  bool serverArgument_;
  DataLinkPrompt dataLinkPrompt_;
  QString dataLinkString_;
  QComboBox* driverBox_;
  QLineEdit* serverEdit_;
  QLineEdit* databaseEdit_;
  QLineEdit* userEdit_;
  QLineEdit* passwordEdit_;
  QPushButton* fileButton_;
  QCheckBox* createLibraryBox_;
};

}  // namespace qor::shell
