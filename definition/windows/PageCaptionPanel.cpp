/*
 * Keeps one label and caption edit per page, placed by fixed coordinates rather than a layout.
 * showRows makes rows only as they are needed and afterwards only changes their visibility. Text
 * the user typed therefore survives when the page count goes down and up again.
 */
#include "definition/windows/PageCaptionPanel.h"

#include <QLabel>
#include <QLineEdit>

#include "definition/windows/PagePlan.h"

namespace qor::definition {

namespace {

constexpr int kRowTop = 10;
constexpr int kRowPitch = 26;
constexpr int kLabelLeft = 48;
constexpr int kEditLeft = 104;
constexpr int kEditWidth = 217;

}  // namespace

PageCaptionPanel::PageCaptionPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlCaptions"));
}

void PageCaptionPanel::showRows(int pageCount, const QString& title) {
  while (boxes_.size() < pageCount) addRow(title);
  for (qsizetype i = 0; i < boxes_.size(); ++i) {
    labels_[i]->setVisible(i < pageCount);
    boxes_[i]->setVisible(i < pageCount);
  }
}

QStringList PageCaptionPanel::captions() const {
  QStringList texts;
  for (const QLineEdit* box : boxes_) texts.append(box->text());
  return texts;
}

void PageCaptionPanel::addRow(const QString& title) {
  const int page = static_cast<int>(boxes_.size()) + 1;
  // Row n sits at 10 + (n-1)*26: the third row is at 62, and its label 3 pixels lower at 65.
  const int top = kRowTop + (page - 1) * kRowPitch;
  const QString number = QString::number(page);
  // "&" makes the page digit the label's mnemonic, and setBuddy below sends that key to the edit.
  auto* label = new QLabel(QStringLiteral("第&") + number + QStringLiteral("页"), this);
  label->setObjectName(QStringLiteral("lblPage") + number);
  label->move(kLabelLeft, top + 3);
  auto* box = new QLineEdit(presetPageCaption(title, page), this);
  box->setObjectName(QStringLiteral("edtPage") + number);
  box->setToolTip(QStringLiteral("第") + number + QStringLiteral("页"));
  box->setGeometry(kEditLeft, top, kEditWidth, box->sizeHint().height());
  label->setBuddy(box);
  labels_.append(label);
  boxes_.append(box);
}

}  // namespace qor::definition
