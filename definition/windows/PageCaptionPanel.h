#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace qor::definition {

// The page captions of a new data form: one row per page, a label "第&n页" and an edit
// preset to title(&n), 26 pixels apart. A row is made the first time it is needed and
// then kept with its text; rows beyond the page count are hidden.
class PageCaptionPanel : public QWidget {
 public:
  explicit PageCaptionPanel(QWidget* parent = nullptr);

  // Shows the rows of the pages 1 … pageCount (none for 0), making missing ones for the
  // title.
  void showRows(int pageCount, const QString& title);
  // The texts of every row made, shown or not.
  QStringList captions() const;

 private:
  void addRow(const QString& title);

  QList<QLabel*> labels_;
  QList<QLineEdit*> boxes_;
};

}  // namespace qor::definition
