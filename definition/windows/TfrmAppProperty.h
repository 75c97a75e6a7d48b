#pragma once

#include <QDialog>
#include <QList>

#include "definition/AppProperties.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QWidget;

namespace qor::core {
struct AppContext;
}

namespace qor::definition {

class AppUserRow;
class FieldRightsPanel;

// "应用窗体属性": the general data of one application and, for a system user or the
// application's owner, every user's rights on it and each user's field rights.
class TfrmAppProperty : public QDialog {
  Q_OBJECT
 public:
  TfrmAppProperty(core::AppContext& context, const AppProperties& app, QWidget* parent = nullptr);

 private slots:
  void btnOkClick();
  void btnCancelClick();
  void showFieldRights(const QString& userName, const QString& hint);

 private:
  enum class Mode { AppRights, FieldRights };

  QWidget* buildGeneralPage();
  QWidget* buildAccessPage();
  void showUserRows();
  void saveAppRights();
  void storeFieldRights();
  void leaveFieldRights();

  core::AppContext& context_;
  AppProperties app_;
  Mode mode_ = Mode::AppRights;
  QString fieldRightsUser_;
  QStackedWidget* stack_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QWidget* accessPage_ = nullptr;
  QWidget* userLines_ = nullptr;
  QLabel* fieldHeader_ = nullptr;
  QList<AppUserRow*> userRows_;
  FieldRightsPanel* fieldPanel_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

// Opens the window modally for the application node; allowFieldRights is false for external
// applications.
void showAppProperty(core::AppContext& context, int appId, bool allowFieldRights,
                     QWidget* parent = nullptr);

}  // namespace qor::definition
