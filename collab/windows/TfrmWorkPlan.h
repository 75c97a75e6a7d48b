#pragma once

#include <QDate>
#include <QDialog>
#include <QList>
#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace qor::core {
struct AppContext;
}

namespace qor::collab {

// The weekly plan ("一周工作安排"): Monday to Sunday of the chosen week of this year, a
// morning and an afternoon note per day. A click on a note cell opens the cell editor over
// it; "保存" stores the whole week.
class TfrmWorkPlan : public QDialog {
  Q_OBJECT
 public:
  // `openFile` hands a written workbook to the desktop.
  TfrmWorkPlan(core::AppContext& context, std::function<void(const QString& path)> openFile,
               QWidget* parent = nullptr, const QDate& today = QDate::currentDate());

  // Shows the current week; false when the plan table cannot be read (reported).
  bool loadCurrentWeek();
  QString titleText() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  void weekChosen(int index);
  void dayCountChosen(int choice);
  void cellClicked(int row, int column);
  void btnSaveClick();
  void btnPrintClick();
  void btnExcelClick();

 private:
  struct Cell {
    int row;
    int column;
  };
  bool loadWeek(int week);
  void labelDays();
  void showTitle();
  void hideCellEditor();
  void sizeColumns();
  void keepEditorText();
  bool saveWeek();
  bool unsavedEditsSettled();
  void applyRights();
  int shownDays() const;

  core::AppContext& context_;
  std::function<void(const QString&)> openFile_;
  QDate today_;
  QList<QDate> days_;
  int week_ = 1;
  std::optional<Cell> editedCell_;

  QComboBox* weekList_;
  QCheckBox* showDates_;
  QButtonGroup* dayCounts_;
  QLabel* title_;
  QTableWidget* grid_;
  QPlainTextEdit* cellEditor_;
  QPushButton* save_;
  QPushButton* print_;
  QPushButton* excel_;
};

// Shows the plan modally when its table can be read.
void showWorkPlan(core::AppContext& context, std::function<void(const QString& path)> openFile,
                  QWidget* parent = nullptr);

}  // namespace qor::collab
