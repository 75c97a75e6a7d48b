#include "grid/windows/TfrmFont.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/ButtonRow.h"
#include "platform/ui/Named.h"
#include "platform/ui/WindowsColors.h"

namespace qor::grid {

namespace {

const QList<int> kScalableSizes{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The sixteen standard colours of the colour box, black first.
const QList<QColor> kStandardColors{Qt::black,
                                    QColor(128, 0, 0),
                                    QColor(0, 128, 0),
                                    QColor(128, 128, 0),
                                    QColor(0, 0, 128),
                                    QColor(128, 0, 128),
                                    QColor(0, 128, 128),
                                    QColor(128, 128, 128),
                                    QColor(192, 192, 192),
                                    Qt::red,
                                    Qt::green,
                                    Qt::yellow,
                                    Qt::blue,
                                    Qt::magenta,
                                    Qt::cyan,
                                    Qt::white};

QIcon swatch(const QColor& color) {
  QPixmap pixmap(24, 12);
  pixmap.fill(color);
  return QIcon(pixmap);
}

// Selects the entry showing exactly this text, if there is one.
void selectEntry(QListWidget& list, const QString& text) {
  const auto found = list.findItems(text, Qt::MatchExactly);
  if (!found.isEmpty()) list.setCurrentItem(found.first());
}

// A list whose clicked entry is copied into its box.
void copyClickedInto(QListWidget* list, QLineEdit* box) {
  QObject::connect(list, &QListWidget::itemClicked, box,
                   [box](QListWidgetItem* item) { box->setText(item->text()); });
}

}  // namespace

TfrmFont::TfrmFont(settings::IniFile& settings, QString appTitle, GridFontPart part,
                   const QFont& currentFont, const QColor& currentColor, QWidget* parent)
    : QDialog(parent), settings_(settings), appTitle_(std::move(appTitle)), part_(part) {
  setObjectName(QStringLiteral("frmFont"));
  setWindowTitle(QStringLiteral("字体设置"));
  buildWidgets();
  showFont(currentFont, currentColor);
}

void TfrmFont::buildWidgets() {
  nameBox_ = ui::named(new QLineEdit(this), "edtFontName");
  nameList_ = ui::named(new QListWidget(this), "lbFontName");
  nameList_->addItems(QFontDatabase::families());
  styleBox_ = ui::named(new QLineEdit(this), "edtFontStyle");
  styleList_ = ui::named(new QListWidget(this), "lbFontStyle");
  styleList_->addItems({QStringLiteral("常规"), QStringLiteral("倾斜"), QStringLiteral("加粗"),
                        QStringLiteral("加粗 倾斜")});
  sizeBox_ = ui::named(new QLineEdit(this), "edtFontSize");
  sizeList_ = ui::named(new QListWidget(this), "lbFontSize");
  colorBox_ = ui::named(new QComboBox(this), "ColorBox1");
  for (const QColor& color : kStandardColors) colorBox_->addItem(swatch(color), QString(), color);
  auto* okButton = ui::named(new QPushButton(QStringLiteral("确认"), this), "btnOK");
  auto* cancelButton = ui::named(new QPushButton(QStringLiteral("取消"), this), "btnCancel");

  auto* boxes = new QGridLayout;
  boxes->addWidget(new QLabel(QStringLiteral("字体"), this), 0, 0);
  boxes->addWidget(new QLabel(QStringLiteral("字形"), this), 0, 1);
  boxes->addWidget(new QLabel(QStringLiteral("大小"), this), 0, 2);
  boxes->addWidget(nameBox_, 1, 0);
  boxes->addWidget(styleBox_, 1, 1);
  boxes->addWidget(sizeBox_, 1, 2);
  boxes->addWidget(nameList_, 2, 0);
  boxes->addWidget(styleList_, 2, 1);
  boxes->addWidget(sizeList_, 2, 2);
  boxes->addWidget(new QLabel(QStringLiteral("颜色"), this), 3, 0);
  boxes->addWidget(colorBox_, 4, 0);
  boxes->setColumnStretch(0, 3);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(boxes);
  layout->addLayout(ui::buttonRow({okButton, cancelButton}));
  resize(460, 360);

  connect(nameList_, &QListWidget::itemClicked, this, &TfrmFont::lbFontNameClick);
  copyClickedInto(styleList_, styleBox_);
  copyClickedInto(sizeList_, sizeBox_);
  connect(okButton, &QPushButton::clicked, this, &TfrmFont::btnOKClick);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmFont::showFont(const QFont& font, const QColor& color) {
  nameBox_->setText(font.family());
  selectEntry(*nameList_, font.family());
  fillSizes(font.family());
  styleBox_->setText(fontStyleText(font));
  selectEntry(*styleList_, styleBox_->text());
  sizeBox_->setText(QString::number(font.pointSize()));
  selectEntry(*sizeList_, sizeBox_->text());
  int colorIndex = colorBox_->findData(color);
  if (colorIndex < 0) {
    colorBox_->addItem(swatch(color), QString(), color);
    colorIndex = colorBox_->count() - 1;
  }
  colorBox_->setCurrentIndex(colorIndex);
}

void TfrmFont::fillSizes(const QString& family) {
  QList<int> sizes = kScalableSizes;
  if (!QFontDatabase::isSmoothlyScalable(family)) {
    sizes = QFontDatabase::pointSizes(family);
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    if (sizes.isEmpty()) sizes = kScalableSizes;
  }
  sizeList_->clear();
  for (int size : sizes) sizeList_->addItem(QString::number(size));
}

void TfrmFont::lbFontNameClick(QListWidgetItem* item) {
  nameBox_->setText(item->text());
  fillSizes(item->text());
  selectEntry(*sizeList_, sizeBox_->text());
}

GridFontChoice TfrmFont::choice() const {
  return {nameBox_->text(), styleBox_->text(), sizeBox_->text(),
          ui::toWindowsColor(colorBox_->currentData().value<QColor>())};
}

void TfrmFont::btnOKClick() {
  writeGridFont(settings_, appTitle_, part_, choice());
  accept();
}

bool chooseGridFont(settings::IniFile& settings, const QString& appTitle, GridFontPart part,
                    const QFont& currentFont, const QColor& currentColor, QWidget* parent) {
  TfrmFont dialog(settings, appTitle, part, currentFont, currentColor, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace qor::grid
