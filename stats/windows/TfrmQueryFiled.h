#pragma once

#include <QDialog>
#include <QList>

#include "stats/QueryConditions.h"

class QListWidget;

namespace qor::core {
struct AppContext;
}

namespace qor::stats {

// "查询字段": which fields the grid's query panel offers, and in which order. "确定" keeps
// the ticked fields in list order for the application (settings file and usys_system).
class TfrmQueryFiled : public QDialog {
  Q_OBJECT
 public:
  TfrmQueryFiled(core::AppContext& context, QString title, int nodeId,
                 const QList<QueryField>& fields, QWidget* parent = nullptr);

  // Lists the stored query fields first, ticked, then the others unticked.
  void loadFields();
  // The ticked fields in list order, joined by ",".
  QString chosenFields() const;

 private slots:
  void btnOKClick();

 private:
  void moveCurrent(int step);

  core::AppContext& context_;
  QString title_;
  int nodeId_;
  QList<QueryField> fields_;
  QListWidget* list_ = nullptr;
};

}  // namespace qor::stats
