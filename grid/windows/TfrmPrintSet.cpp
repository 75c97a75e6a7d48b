#include "grid/windows/TfrmPrintSet.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <optional>

#include "grid/RtfText.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Named.h"
#include "platform/ui/Prompter.h"

namespace qor::grid {

namespace {

const QString kPageNumber = QStringLiteral("&[page]");
const QString kTextFileFilter = QStringLiteral("RTF格式(*.rtf)|*.rtf|文本文件(*.txt)|*.txt");
const char* const kHeaderNames[4] = {"memHeaderLeft", "memHeaderCentre", "memHeaderRight",
                                     "pnlHeaderFont"};
const char* const kFooterNames[4] = {"memFooterLeft", "memFooterCentre", "memFooterRight",
                                     "pnlFooterFont"};

// The text of a file for the rich-text boxes: an RTF document's text, or the file as text;
// nothing when the file cannot be read (`error` then says why).
std::optional<QString> fileText(const QString& path, QString& error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = file.errorString();
    return std::nullopt;
  }
  const QByteArray content = file.readAll();
  if (QFileInfo(path).suffix().compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0)
    return rtfPlainText(content);
  return QString::fromUtf8(content);
}

}  // namespace

std::optional<QFont> pickFontWithDialog(const QFont& current, QWidget* parent) {
  bool chosen = false;
  const QFont font = QFontDialog::getFont(&chosen, current, parent);
  if (!chosen) return std::nullopt;
  return font;
}

TfrmPrintSet::TfrmPrintSet(const ui::GridPrintTexts& texts, ui::Prompter& prompter,
                           FontPicker pickFont, QWidget* parent)
    : QDialog(parent), prompter_(prompter), pickFont_(std::move(pickFont)) {
  setObjectName(QStringLiteral("frmPrintSet"));
  setWindowTitle(QStringLiteral("表格打印设置"));
  pages_ = ui::named(new QTabWidget(this), "PageControl1");
  pages_->addTab(pageTextsTab(headerBoxes_, headerFontPanel_, kHeaderNames),
                 QStringLiteral("页头"));
  pages_->addTab(pageTextsTab(footerBoxes_, footerFontPanel_, kFooterNames),
                 QStringLiteral("页尾"));
  pages_->addTab(
      richTextTab(beforeGridBox_, QStringLiteral("表格打印前输出的内容"), "reBeforeGrid"),
      QStringLiteral("开始"));
  pages_->addTab(richTextTab(afterGridBox_, QStringLiteral("表格打印后输出的内容"), "reAfterGrid"),
                 QStringLiteral("结束"));

  const ui::PageTexts* sources[2] = {&texts.header, &texts.footer};
  QPlainTextEdit* const* targets[2] = {headerBoxes_, footerBoxes_};
  for (int part = 0; part < 2; ++part) {
    targets[part][0]->setPlainText(sources[part]->left);
    targets[part][1]->setPlainText(sources[part]->centre);
    targets[part][2]->setPlainText(sources[part]->right);
  }
  showFont(*headerFontPanel_, texts.headerFont);
  showFont(*footerFontPanel_, texts.footerFont);
  beforeGridBox_->setHtml(texts.beforeGrid);
  afterGridBox_->setHtml(texts.afterGrid);

  // The command buttons take no focus, so the page number goes to the box last typed in.
  auto* pageNumberButton =
      ui::named(new QPushButton(QStringLiteral("插入页码"), this), "btnPageNo");
  pageNumberButton->setToolTip(QStringLiteral("页码格式为：&[page] 如： 第&[page] 页"));
  pageNumberButton->setFocusPolicy(Qt::NoFocus);
  insertFileButton_ = ui::named(new QPushButton(QStringLiteral("插入文件"), this), "btnInsertFile");
  insertFileButton_->setFocusPolicy(Qt::NoFocus);
  auto* okButton = ui::named(new QPushButton(QStringLiteral("确认"), this), "btnOK");
  auto* cancelButton = ui::named(new QPushButton(QStringLiteral("取消"), this), "btnCancel");
  auto* commands = ui::buttonRow({okButton, cancelButton});
  commands->insertWidget(0, insertFileButton_);
  commands->insertWidget(0, pageNumberButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addLayout(commands);
  resize(520, 320);

  const auto showFileCommand = [this](int page) {
    insertFileButton_->setVisible(page >= 2);  // the 开始 and 结束 tabs
  };
  showFileCommand(pages_->currentIndex());
  connect(pages_, &QTabWidget::currentChanged, this, showFileCommand);
  connect(pageNumberButton, &QPushButton::clicked, this, &TfrmPrintSet::btnPageNumberClick);
  connect(insertFileButton_, &QPushButton::clicked, this, &TfrmPrintSet::btnInsertFileClick);
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* TfrmPrintSet::pageTextsTab(QPlainTextEdit* (&boxes)[3], QPushButton*& fontPanel,
                                    const char* const names[4]) {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  const QStringList labels{QStringLiteral("左部"), QStringLiteral("中部"), QStringLiteral("右部")};
  for (int column = 0; column < 3; ++column) {
    grid->addWidget(new QLabel(labels[column], page), 0, column);
    boxes[column] = ui::named(new QPlainTextEdit(page), names[column]);
    grid->addWidget(boxes[column], 1, column);
  }
  fontPanel = ui::named(new QPushButton(QStringLiteral("字体设置"), page), names[3]);
  fontPanel->setFocusPolicy(Qt::NoFocus);
  grid->addWidget(fontPanel, 2, 0, 1, 3);
  QPushButton* panel = fontPanel;
  connect(panel, &QPushButton::clicked, this, [this, panel] { chooseFont(*panel); });
  return page;
}

QWidget* TfrmPrintSet::richTextTab(QTextEdit*& box, const QString& caption, const char* name) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(caption, page));
  box = ui::named(new QTextEdit(page), name);
  box->setAcceptRichText(true);
  layout->addWidget(box);
  return page;
}

void TfrmPrintSet::showFont(QPushButton& panel, const QFont& font) { panel.setFont(font); }

void TfrmPrintSet::chooseFont(QPushButton& panel) {
  if (const auto font = pickFont_(panel.font(), this)) showFont(panel, *font);
}

void TfrmPrintSet::btnPageNumberClick() {
  QWidget* focused = focusWidget();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(focused))
    plain->insertPlainText(kPageNumber);
  else if (auto* rich = qobject_cast<QTextEdit*>(focused))
    rich->insertPlainText(kPageNumber);
}

void TfrmPrintSet::btnInsertFileClick() {
  QTextEdit* box = pages_->currentIndex() == 2 ? beforeGridBox_ : afterGridBox_;
  const auto chosen = prompter_.openFile(QStringLiteral("插入文件"), QString(), kTextFileFilter);
  if (!chosen) return;
  QString error;
  const std::optional<QString> text = fileText(chosen->path, error);
  if (!text) {
    prompter_.message(windowTitle(), QStringLiteral("无法读取文件: ") + chosen->path,
                      ui::Icon::Error, ui::Button::Ok, error);
    return;
  }
  box->insertPlainText(*text);
}

ui::GridPrintTexts TfrmPrintSet::texts() const {
  ui::GridPrintTexts texts;
  texts.header = {headerBoxes_[0]->toPlainText(), headerBoxes_[1]->toPlainText(),
                  headerBoxes_[2]->toPlainText()};
  texts.footer = {footerBoxes_[0]->toPlainText(), footerBoxes_[1]->toPlainText(),
                  footerBoxes_[2]->toPlainText()};
  texts.headerFont = headerFontPanel_->font();
  texts.footerFont = footerFontPanel_->font();
  texts.beforeGrid = beforeGridBox_->toHtml();
  texts.afterGrid = afterGridBox_->toHtml();
  return texts;
}

bool editGridPrintTexts(ui::GridPrintTexts& texts, ui::Prompter& prompter, QWidget* parent) {
  TfrmPrintSet dialog(texts, prompter, pickFontWithDialog, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  texts = dialog.texts();
  return true;
}

}  // namespace qor::grid
