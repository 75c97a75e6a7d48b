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
enum class ConnectDriver;

// The connection dialog ("连接数据库...", "打开或建立网络应用...", and the fallback of the
// start-up server connection): connects the shared connection to a server library or a
// data source and remembers the connection in the settings file and the registry.
class TfrmConnectdb : public QDialog {
  Q_OBJECT
 public:
  // bareLibraryMode: any driver may be chosen (the stored one is preselected); otherwise
  // the dialog connects a server library.
  TfrmConnectdb(AppContext& context, bool bareLibraryMode, QWidget* parent = nullptr);
  ~TfrmConnectdb() override;

  // Creates the dialog, shows it modally and frees it; true when it connected.
  static bool connectDatabase(AppContext& context, bool bareLibraryMode,
                              QWidget* parent = nullptr);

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
  ConnectDriver driver() const;
  QString fileSourcePath() const;
  QString connectionString() const;
  // Connects; `requiredFile`, when given, must exist first (a typed Access file).
  bool connectTo(const QString& connectionString, const QString& requiredFile = {});
  void remember();
  void noteServerMode();

  AppContext& context_;
  bool bareLibraryMode_;
  bool serverArgument_;
  DataLinkPrompt dataLinkPrompt_;
  QString dataLinkString_;
  QComboBox* Driver_;
  QLineEdit* edtServer_;
  QLineEdit* edtdatabase_;
  QLineEdit* edtUsername_;
  QLineEdit* edtPassword_;
  QPushButton* btnFile_;
  QCheckBox* chkDB_;
};

}  // namespace qor::core
