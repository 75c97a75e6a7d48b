#pragma once

#include <QLabel>

namespace qor::forms {

// A data form's OLE container: a framed box that names what its field holds. The field is
// kept as an attachment (AttachmentField), whose menu a left click on the box opens.
class OleContainer : public QLabel {
  Q_OBJECT

 public:
  explicit OleContainer(QWidget* parent = nullptr) : QLabel(parent) {
    setFrameShape(QFrame::StyledPanel);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
  }

  // A read-only container's file may be opened, not inserted or deleted.
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool isReadOnly() const { return readOnly_; }

 private:
  bool readOnly_ = false;
};

}  // namespace qor::forms
