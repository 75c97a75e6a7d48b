#pragma once

#include <QDialog>
#include <QList>
#include <functional>

#include "definition/GridViewSettings.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace qor::core {
struct AppContext;
}
namespace qor::data {
class Recordset;
}
namespace qor::settings {
class IniFile;
}
namespace qor::ui {
class Prompter;
}

namespace qor::definition {

// Whether the custom view offers its page of calculated columns (data forms do not).
enum class CalculatedPage { Shown, Hidden };

// "自定义视图": which fields a grid shows and in what order, and its calculated columns,
// kept in the application's section of the settings file (see GridViewSettings.h).
class TfrmGridField : public QDialog {
  Q_OBJECT

 public:
  using CaptionLookup = std::function<QString(const QString& field)>;

  TfrmGridField(settings::IniFile& settings, ui::Prompter& prompter, const QString& appTitle,
                QList<SourceField> source, CaptionLookup captionOf, CalculatedPage calculatedPage,
                QWidget* parent = nullptr);

  // Fills both pages from the settings and the source's fields.
  void FormActivate();

 private slots:
  void btnUpClick();
  void btnDownClick();
  void CheckBox1Click(bool checked);
  void btnAddClick();
  void btnDeleteClick();
  void btnConfirmClick();
  void btnOKClick();

 private:
  QWidget* buildFieldPage();
  QWidget* buildCalculatedPage();
  void swapWithNeighbour(int offset);
  void updateMoveButtons();
  void showDefinition(const QString& name, const QString& expression);
  void hideDefinition();

  settings::IniFile& settings_;
  ui::Prompter& prompter_;
  QString appTitle_;
  QList<SourceField> source_;
  CaptionLookup captionOf_;
  QStringList fieldNames_;  // the field of each line of the field list
  bool adding_ = false;

  QTabWidget* pages_ = nullptr;
  QListWidget* fields_ = nullptr;
  QCheckBox* all_ = nullptr;
  QPushButton* up_ = nullptr;
  QPushButton* down_ = nullptr;
  QListWidget* names_ = nullptr;
  QListWidget* expressions_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* confirm_ = nullptr;
  QGroupBox* definition_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* expression_ = nullptr;
};

// Opens the custom view of the application modally over the fields of the source, captioned
// from the dictionary; true when the view was stored.
bool showGridViewEditor(core::AppContext& context, const QString& appTitle,
                        const data::Recordset& source, CalculatedPage calculatedPage,
                        QWidget* parent);

}  // namespace qor::definition
