#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/data/Recordset.h"

class QToolButton;

namespace qor::ui {

class Prompter;

// The record navigator of data windows: first, prior, next, last, insert, delete, edit,
// post and cancel over one recordset (buttons nbFirst ... nbCancel, hints "第一条" ...
// "取消"). It asks nothing itself: a window that wants a question before a delete sets the
// recordset's BeforeDelete guard. A database failure is shown under `caption`.
class RecordNavigator : public QWidget {
  Q_OBJECT

 public:
  RecordNavigator(Prompter& prompter, const QString& caption, QWidget* parent = nullptr);

  // The recordset the buttons act on; null leaves them all disabled.
  void setRecordset(data::Recordset* records);
  data::Recordset* recordset() const { return records_; }

  // Enables the buttons that make sense in the recordset's state.
  void updateButtons();

 private:
  void run(void (data::Recordset::*action)());

  Prompter& prompter_;
  QString caption_;
  QPointer<data::Recordset> records_;
  QList<QMetaObject::Connection> watching_;
  QToolButton* first_;
  QToolButton* prior_;
  QToolButton* next_;
  QToolButton* last_;
  QToolButton* insert_;
  QToolButton* delete_;
  QToolButton* edit_;
  QToolButton* post_;
  QToolButton* cancel_;
};

}  // namespace qor::ui
