#pragma once

#include <QList>
#include <QTabWidget>
#include <memory>

namespace qor::data {
class Connection;
class Recordset;
class RecordsetModel;
}  // namespace qor::data
namespace qor::ui {
class DataGrid;
class Prompter;
}  // namespace qor::ui

namespace qor::grid {

// The detail tabs of a grid window, one per usys_mastdetail row of the application (at most
// nine): a read-only grid of the detail table showing the rows whose detail fields equal
// the master fields of the current record, bound as values.
class DetailTabs : public QTabWidget {
  Q_OBJECT

 public:
  DetailTabs(data::Connection& connection, ui::Prompter& prompter, QWidget* parent = nullptr);
  ~DetailTabs() override;

  // Builds the tabs of the application; the panel shows only when there is one.
  void build(int appId);
  // No tabs, and the panel hidden (an application without detail tables).
  void removeAll();
  // Shows the detail rows of the master's current record.
  void follow(const data::Recordset& master);

 private:
  struct Detail;
  // False when the connection is lost.
  bool openDetail(Detail& detail, const data::Recordset* master);

  data::Connection& connection_;
  ui::Prompter& prompter_;
  std::vector<std::unique_ptr<Detail>> details_;
};

}  // namespace qor::grid
