#pragma once

#include <QDialog>
#include <QList>
#include <memory>

#include "collab/Reminders.h"

class QButtonGroup;
class QLabel;
class QTabWidget;
class QTableView;

namespace qor::core {
struct AppContext;
}
namespace qor::data {
class Recordset;
}

namespace qor::collab {

// The reminder window ("系统提醒"): one tab per reminder field of the applications the user
// may open, listing the records whose date (or birthday) falls on the chosen day or period.
class TfrmEvent : public QDialog {
  Q_OBJECT
 public:
  TfrmEvent(core::AppContext& context, QWidget* parent = nullptr);
  ~TfrmEvent() override;

  // Reads the reminder fields and builds their tabs over today's records; a failure stops
  // the building, the tabs built so far staying.
  void buildTabs();

 private slots:
  void periodChosen();

 private:
  struct Tab {
    ReminderDefinition definition;
    QTableView* grid;
    std::shared_ptr<data::Recordset> records;
  };
  bool mayOpen(const ReminderDefinition& definition) const;
  void addTab(const ReminderDefinition& definition);
  // Runs the tab's statement for the period; false (tab unchanged) when none can be formed.
  bool showPeriod(Tab& tab, ReminderPeriod period);

  core::AppContext& context_;
  QTabWidget* tabs_;
  QLabel* noReminders_;
  QButtonGroup* periods_;
  QList<Tab> tabList_;
};

// Shows the reminder window modally.
void showReminders(core::AppContext& context, QWidget* parent = nullptr);
// Shows the reminder window after a library has been opened, when "自动打开" is ticked
// (the default) and the dictionary marks any field as a reminder date.
void showRemindersAfterOpening(core::AppContext& context, QWidget* parent = nullptr);

}  // namespace qor::collab
