#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace qor::data {
class Recordset;
}

namespace qor::ui {

class Prompter;

// Data-aware controls: each bound control shows a field of the recordset's current record
// and writes what the user changes back into it, putting the record into Edit first (as
// the VCL's DB controls do). The record is posted by whoever posts it (a navigator, a
// move). A field the recordset does not have leaves its control disabled and unbound.
// A change the recordset refuses (a text that is no number for a number field) is shown
// through the prompter (for a line edit when it is left) and the control shows the
// record's value again. Memo texts are
// stored with CR LF line breaks.
class RecordBinder : public QObject {
  Q_OBJECT

 public:
  RecordBinder(data::Recordset& records, Prompter& prompter, QObject* parent = nullptr);

  // False when the field is missing (the control is then disabled).
  bool bind(QLineEdit* edit, const QString& field);
  bool bind(QPlainTextEdit* edit, const QString& field);
  bool bind(QCheckBox* box, const QString& field);
  // An editable combo box writes its text, a fixed one its chosen item.
  bool bind(QComboBox* box, const QString& field);
  // Buttons of the group carry the stored number as their id.
  bool bind(QButtonGroup* group, const QString& field);
  // Shows the current record's values in every bound control.
  void refresh();

 private:
  enum class Refusal { ReportNow, ReportLater };
  struct Binding {
    QObject* control = nullptr;
    QString field;
    std::function<void(const QVariant&)> show;
  };
  bool add(QObject* control, QWidget* widget, const QString& field,
           std::function<void(const QVariant&)> show);
  void write(const QString& field, const QVariant& value, Refusal refusal = Refusal::ReportNow);

  data::Recordset& records_;
  Prompter& prompter_;
  QList<Binding> bindings_;
  QSet<QString> refused_;  // fields whose typed text the record has not taken yet
  bool showing_ = false;
  bool writing_ = false;
};

}  // namespace qor::ui
