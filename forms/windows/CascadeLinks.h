#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include "forms/Cascades.h"

class QWidget;

namespace qor::data {
class Connection;
class Recordset;
}  // namespace qor::data
namespace qor::ui {
class Prompter;
}

namespace qor::forms {

// The cascades of a data form at work: when the record's value of a cascade's parent field
// changes, the control of its target field offers the child values of the new parent (a
// combo box lists them, an edit takes the first), and the target field keeps a value only
// when exactly one child belongs to the parent.
class CascadeLinks : public QObject {
  Q_OBJECT

 public:
  // `controls` are the form's controls by lower-case field name; failures are shown under
  // `caption`.
  CascadeLinks(QList<Cascade> cascades, QHash<QString, QWidget*> controls, data::Recordset& records,
               data::Connection& connection, ui::Prompter& prompter, QString caption,
               QObject* parent);

 private:
  void parentChanged(int field);
  void offer(const Cascade& cascade, const QStringList& values);

  QList<Cascade> cascades_;
  QHash<QString, QWidget*> controls_;
  data::Recordset& records_;
  data::Connection& connection_;
  ui::Prompter& prompter_;
  QString caption_;
  // Parents whose children are being offered: a cascade leading back to one stops there.
  QSet<QString> active_;
};

}  // namespace qor::forms
