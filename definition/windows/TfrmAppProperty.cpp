/*
 * The dialog stacks two views: the tabs, with a read-only general page and, when allowed, an
 * access page of user rows; and a field-rights panel for one user. A row's fieldRightsRequested
 * switches mode_ to FieldRights and shows the panel. OK then stores the field rights and Cancel
 * drops them, both returning to the tabs. In AppRights mode OK saves every row's rights and
 * accepts, and Cancel rejects. Reads and saves run inside ui::runCommand with the prompter and a
 * caption.
 */
#include "definition/windows/TfrmAppProperty.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/library/AppContext.h"
#include "definition/AppFieldRights.h"
#include "definition/AppUserRights.h"
#include "definition/windows/AppUserRow.h"
#include "definition/windows/FieldRightsPanel.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/Named.h"

namespace qor::definition {

namespace {

const QString kCaption = QStringLiteral("应用窗体属性");

QLineEdit* readOnlyField(const QString& text, const char* name, const QString& hint,
                         QWidget* parent) {
  auto* field = ui::named(new QLineEdit(text, parent), name);
  field->setReadOnly(true);
  field->setToolTip(hint);
  return field;
}

QLabel* headerLabel(const char* name, const QString& text, const QString& hint, QWidget* parent) {
  auto* label = ui::named(new QLabel(text, parent), name);
  label->setToolTip(hint);
  return label;
}

}  // namespace

TfrmAppProperty::TfrmAppProperty(core::AppContext& context, const AppProperties& app,
                                 QWidget* parent)
    : QDialog(parent), context_(context), app_(app) {
  setObjectName(QStringLiteral("frmAppProperty"));
  setWindowTitle(kCaption);
  pages_ = ui::named(new QTabWidget(this), "PageControl1");
  pages_->addTab(buildGeneralPage(), QStringLiteral("常规"));
  fieldPanel_ = new FieldRightsPanel(this);
  stack_ = ui::named(new QStackedWidget(this), "stkPages");
  stack_->addWidget(pages_);
  stack_->addWidget(fieldPanel_);
  okButton_ = ui::named(new QPushButton(QStringLiteral("确定"), this), "btnOk");
  cancelButton_ = ui::named(new QPushButton(QStringLiteral("取消"), this), "btnCancel");

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okButton_);
  buttons->addWidget(cancelButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(stack_);
  layout->addLayout(buttons);
  resize(560, 420);
  connect(okButton_, &QPushButton::clicked, this, &TfrmAppProperty::btnOkClick);
  connect(cancelButton_, &QPushButton::clicked, this, &TfrmAppProperty::btnCancelClick);

  // The OK button starts hidden, so without rights to grant the dialog shows only the general page
  // and can only be cancelled.
  okButton_->hide();
  ui::runCommand(*context_.prompter, kCaption, [this] {
    // Users who may not grant rights get no access tab; the command just returns.
    if (!mayGrantAppRights(*context_.connection, context_.user, app_)) return;
    pages_->addTab(buildAccessPage(), QStringLiteral("访问控制"));
    showUserRows();
    okButton_->show();
  });
  // The first tab is selected explicitly, after the access tab may have been added.
  pages_->setCurrentIndex(0);
}

QWidget* TfrmAppProperty::buildGeneralPage() {
  auto* page = ui::named(new QWidget, "tabGeneral");
  auto* form = new QFormLayout(page);
  form->addRow(QStringLiteral("窗体名称:"), readOnlyField(app_.title, "edtTitle", QString(), page));
  form->addRow(QStringLiteral("数据库DSN:"),
               readOnlyField(app_.databaseAlias, "edtDsn", QStringLiteral("ODBC的DSN名称"), page));
  // A blank or whitespace-only table name makes this row show the executable file name instead,
  // with the label changed to match.
  const bool hasTable = !app_.firstTable.trimmed().isEmpty();
  form->addRow(
      ui::named(
          new QLabel(hasTable ? QStringLiteral("表名称:") : QStringLiteral("文件名称:"), page),
          "lblTable"),
      readOnlyField(hasTable ? app_.firstTable : app_.exeFileName, "edtTable",
                    QStringLiteral("数据表名称"), page));
  form->addRow(QStringLiteral("创建时间:"), readOnlyField(app_.createDate, "edtCreateDate",
                                                          QStringLiteral("窗体建立时间"), page));
  form->addRow(QStringLiteral("拥有者:"),
               readOnlyField(app_.owner, "edtOwner", QStringLiteral("窗体的拥有者"), page));
  form->addRow(QStringLiteral("创建者:"), readOnlyField(app_.createPerson, "edtCreatePerson",
                                                        QStringLiteral("窗体的创建者"), page));
  form->addRow(QStringLiteral("说明:"), readOnlyField(app_.description, "edtDescription",
                                                      QStringLiteral("数据窗体描述"), page));
  return page;
}

QWidget* TfrmAppProperty::buildAccessPage() {
  accessPage_ = ui::named(new QWidget, "tabAccess");
  auto* header = new QHBoxLayout;
  header->addWidget(headerLabel("lblUserHeader", QStringLiteral("用户名"), QString(), accessPage_));
  fieldHeader_ = headerLabel("lblFieldHeader", QStringLiteral("访问字段设置"),
                             QStringLiteral("字段设置"), accessPage_);
  header->addWidget(fieldHeader_);
  header->addWidget(headerLabel("lblRightsHeader", QStringLiteral("允许操作"),
                                QStringLiteral("允许窗体数据"), accessPage_));
  header->addStretch();
  auto* scroll = ui::named(new QScrollArea(accessPage_), "sbxUsers");
  scroll->setWidgetResizable(true);
  userLines_ = new QWidget;
  scroll->setWidget(userLines_);
  auto* layout = new QVBoxLayout(accessPage_);
  layout->addLayout(header);
  layout->addWidget(scroll);
  // The field header shows only when field rights are allowed, matching the setting each row gets
  // in showUserRows.
  fieldHeader_->setVisible(app_.allowFieldRights);
  return accessPage_;
}

void TfrmAppProperty::showUserRows() {
  // The row layout is made here, not in buildAccessPage; showUserRows is called only once, right
  // after that page is built.
  auto* stack = new QVBoxLayout(userLines_);
  for (const UserAppRights& line : readUserAppRights(*context_.connection, app_)) {
    auto* row = new AppUserRow(line, userLines_);
    row->setFieldRightsVisible(app_.allowFieldRights);
    connect(row, &AppUserRow::fieldRightsRequested, this, &TfrmAppProperty::showFieldRights);
    stack->addWidget(row);
    userRows_.append(row);
  }
  // The stretch keeps the user rows packed at the top of the scroll area.
  stack->addStretch();
}

void TfrmAppProperty::btnOkClick() {
  // One OK button serves both views: mode_ chooses between storing one user's field rights and
  // saving every user's application rights.
  if (mode_ == Mode::FieldRights)
    ui::runCommand(*context_.prompter, windowTitle(), [this] { storeFieldRights(); });
  else
    ui::runCommand(*context_.prompter, windowTitle(), [this] { saveAppRights(); });
}

void TfrmAppProperty::btnCancelClick() {
  // In the field view Cancel only returns to the tabs and drops unsaved field changes; in the tab
  // view it closes the dialog.
  if (mode_ == Mode::FieldRights)
    leaveFieldRights();
  else
    reject();
}

void TfrmAppProperty::saveAppRights() {
  QList<UserAppRights> lines;
  for (const AppUserRow* row : userRows_) lines.append(row->line());
  saveUserAppRights(*context_.connection, app_.appId, lines);
  // If saveUserAppRights throws, accept is skipped and the dialog stays open.
  accept();
}

void TfrmAppProperty::showFieldRights(const QString& userName, const QString& hint) {
  ui::runCommand(*context_.prompter, windowTitle(), [&] {
    // The panel is filled before the mode changes, so if reading the rights throws, the dialog
    // stays in the tab view.
    fieldPanel_->showLines(readFieldRights(*context_.connection, userName, app_.appId));
    // Remembers whose rights are shown, for storeFieldRights to save under that user.
    fieldRightsUser_ = userName;
    mode_ = Mode::FieldRights;
    okButton_->setToolTip(QStringLiteral("保存设置"));
    cancelButton_->setToolTip(QStringLiteral("取消当前的设置"));
    setWindowTitle(QStringLiteral("字段授权:") + hint);
    stack_->setCurrentWidget(fieldPanel_);
  });
}

void TfrmAppProperty::storeFieldRights() {
  // Saves the panel's current check states for the remembered user, then returns to the tabs; if
  // saving throws, the panel stays shown with its edits.
  saveFieldRights(*context_.connection, fieldRightsUser_, app_.appId, fieldPanel_->lines());
  leaveFieldRights();
}

void TfrmAppProperty::leaveFieldRights() {
  // Deleting the rows here makes the next user's rights start from an empty panel.
  fieldPanel_->clear();
  fieldRightsUser_.clear();
  mode_ = Mode::AppRights;
  okButton_->setToolTip(QString());
  cancelButton_->setToolTip(QString());
  setWindowTitle(kCaption);
  stack_->setCurrentWidget(pages_);
}

void showAppProperty(core::AppContext& context, int appId, bool allowFieldRights, QWidget* parent) {
  AppProperties app;
  // The window opens only when runCommand returns true for this read.
  if (!ui::runCommand(*context.prompter, kCaption, [&] {
        app = readAppProperties(*context.connection, appId, allowFieldRights);
      }))
    return;
  TfrmAppProperty window(context, app, parent);
  // exec runs the dialog modally; it lives on this stack frame until it is closed.
  window.exec();
}

}  // namespace qor::definition
