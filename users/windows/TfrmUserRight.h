#pragma once

#include <QDialog>
#include <QList>

class QPushButton;
class QScrollArea;

namespace qor::data {
class Connection;
}
namespace qor::ui {
class Prompter;
}

namespace qor::users {

class AppRightsRow;

// "权限设置": the user's rights on every application, one line each, saved all at once.
class TfrmUserRight : public QDialog {
  Q_OBJECT
 public:
  TfrmUserRight(data::Connection& connection, const QString& userName, ui::Prompter& prompter,
                QWidget* parent = nullptr);

 private slots:
  void btnSelectAllClick();
  void btnSaveClick();

 private:
  void buildWidgets();
  void showApplications();
  void saveRights();

  data::Connection& connection_;
  QString userName_;
  ui::Prompter& prompter_;
  QScrollArea* scrollBox_ = nullptr;
  QList<AppRightsRow*> rows_;
  QPushButton* selectAllButton_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
};

}  // namespace qor::users
