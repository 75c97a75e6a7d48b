/*
 * Shows the picture held in one field of a record set's current record, redrawing on scroll, row
 * reset, state change and changes of that field only.
 */
#include "forms/windows/PictureLabel.h"

#include <QPixmap>

#include "platform/data/Recordset.h"

namespace qor::forms {

PictureLabel::PictureLabel(data::Recordset& records, QString field, QWidget* parent)
    : QLabel(parent), records_(records), field_(std::move(field)) {
  setScaledContents(true);
  for (auto signal :
       {&data::Recordset::afterScroll, &data::Recordset::rowsReset, &data::Recordset::stateChanged})
    connect(&records_, signal, this, &PictureLabel::showPicture);
  // Changes to other fields are ignored, so editing other fields does not reload the picture.
  connect(&records_, &data::Recordset::fieldChanged, this, [this](int field) {
    if (field == records_.fieldIndex(field_)) showPicture();
  });
  showPicture();
}

void PictureLabel::showPicture() {
  QPixmap picture;
  // Needs an open set that has the field and either a current row or a new record being edited.
  const bool hasRecord = records_.isOpen() && records_.fieldIndex(field_) >= 0 &&
                         (!records_.isEmpty() || data::isEditing(records_.state()));
  // Bytes that fail to load leave the pixmap null, which clears the label.
  if (hasRecord) picture.loadFromData(records_.value(field_).toByteArray());
  setPixmap(picture);
}

}  // namespace qor::forms
