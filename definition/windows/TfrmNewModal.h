#pragma once

#include <QDialog>
#include <optional>

#include "definition/windows/NewAppResult.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace qor::core {
struct AppContext;
}

namespace qor::definition {

class FieldPicker;
class PageCaptionPanel;

// The new-application wizard. In grid mode one step: the title, the table and the fields.
// In data form mode three more: the form's options, the page-start fields and the page
// captions. Writes nothing to the library; on "确定" (grid) or "完成" (data form) the
// result is kept, the title becomes the current application title and, for a data form,
// the new-form mark is left in the context.
class TfrmNewModal : public QDialog {
  Q_OBJECT

 public:
  TfrmNewModal(core::AppContext& context, NewAppMode mode, QWidget* parent = nullptr);

  // Valid once the wizard was accepted.
  const NewAppResult& newApplication() const { return result_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  enum Step { NameStep, OptionsStep, PageFieldStep, CaptionStep };

  QWidget* buildNameStep();
  QWidget* buildOptionsStep();
  QWidget* buildPageFieldStep();
  void buildButtons();

  void showStep(Step step);
  void reloadTables();
  void btnNewTableClick();
  // "选择数据表": the table import window, then the table list read again.
  void btnSelectTableClick();
  void chooseTable(const QString& table);
  void updateStatus();
  void btnOKClick();
  void btnBackClick();
  void btnNextClick();
  void enterPageFieldStep();
  void pageFieldsMoved();
  void enterCaptionStep(bool fromPageFields);
  void finish();
  QString tableName() const;
  QString title() const;
  int stepHeight(Step step) const;

  core::AppContext& context_;
  NewAppMode mode_;
  NewAppResult result_;
  bool captionsFromPageFields_ = false;

  QStackedWidget* steps_ = nullptr;
  QLineEdit* nameBox_ = nullptr;
  QComboBox* tableBox_ = nullptr;
  FieldPicker* fieldPicker_ = nullptr;
  QLabel* fieldCountStatus_ = nullptr;
  QLabel* nameStatus_ = nullptr;

  QLineEdit* descriptionBox_ = nullptr;
  QCheckBox* sharedBox_ = nullptr;
  QCheckBox* shortcutBox_ = nullptr;
  QSpinBox* labelWidthBox_ = nullptr;
  QSpinBox* topMarginBox_ = nullptr;
  QComboBox* styleBox_ = nullptr;
  QLabel* stylePreview_ = nullptr;
  QCheckBox* multiPageBox_ = nullptr;
  QCheckBox* createGridBox_ = nullptr;

  QListWidget* pageChoices_ = nullptr;
  QListWidget* pageFields_ = nullptr;
  QPushButton* addPageFieldButton_ = nullptr;
  QPushButton* removePageFieldButton_ = nullptr;
  QSpinBox* pageCountBox_ = nullptr;

  PageCaptionPanel* captionPanel_ = nullptr;

  QPushButton* backButton_ = nullptr;
  QPushButton* nextButton_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* finishButton_ = nullptr;
};

// Runs the wizard modally: the new application, nothing when it was cancelled.
std::optional<NewAppResult> runNewAppWizard(core::AppContext& context, NewAppMode mode,
                                            QWidget* parent = nullptr);

}  // namespace qor::definition
