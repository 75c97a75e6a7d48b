#pragma once

#include <QLabel>
#include <QString>

namespace qor::data {
class Recordset;
}

namespace qor::forms {

// A data form's picture field: shows the picture held by the field of the current record,
// stretched over the control; nothing when the field is empty or holds no picture.
class PictureLabel : public QLabel {
  Q_OBJECT

 public:
  PictureLabel(data::Recordset& records, QString field, QWidget* parent = nullptr);

 private:
  void showPicture();

  data::Recordset& records_;
  QString field_;
};

}  // namespace qor::forms
