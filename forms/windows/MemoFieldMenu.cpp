/*
 * Gives a data form's memo a context menu and a larger editor panel laid over the memo's page. The
 * constructor builds the menu. The panel is built on the first 编辑窗口 and then reused. The panel's
 * editor is bound to the same field through the RecordBinder, so refreshing the binder before
 * showing the panel and after closing it keeps memo and editor showing the same text. File text
 * reaches both through chosenText, and the editor's text can also be written out to a file.
 */
#include "forms/windows/MemoFieldMenu.h"

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "forms/windows/ChosenFile.h"
#include "platform/text/Encoding.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/RecordBinder.h"

namespace qor::forms {
namespace {

const QString kTextFilter = QStringLiteral("文本(*.txt)|*.txt");
const QString kTextOrRtfFilter = QStringLiteral("文本(*.txt)|*.txt|RTF格式(*.rtf)|*.rtf");

// The object name lets an action be found by name, as openEditor finds the panel's file button.
QAction* addItem(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QLatin1String(name));
  return action;
}

// The button has no parent yet; it gets the panel as its parent once this row is added to the
// panel's layout.
QPushButton* addButton(QLayout* row, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(QLatin1String(name));
  row->addWidget(button);
  return button;
}

// The text of a file the user chose, read as UTF-8 or as the Chinese code page.
std::optional<QString> chosenText(ui::Prompter& prompter, const QString& caption,
                                  const QString& filter) {
  // Gives no text when the user cancels the dialog or the file cannot be read; otherwise the bytes
  // are decoded as UTF-8 or GB18030.
  const auto chosen = prompter.openFile(caption, QString(), filter);
  if (!chosen) return std::nullopt;
  const auto contents = readChosenFile(prompter, chosen->path);
  if (!contents) return std::nullopt;
  return text::decodeUtf8OrGb18030(*contents);
}

// The scroll area a form page sits in.
QScrollArea* scrollAreaOf(QWidget& page) {
  // Walks up from the page's parent to the nearest enclosing scroll area; null when the page is
  // not in one, and openEditor then covers the page's own size.
  for (QWidget* widget = page.parentWidget(); widget; widget = widget->parentWidget())
    if (auto* scroll = qobject_cast<QScrollArea*>(widget)) return scroll;
  return nullptr;
}

}  // namespace

// Parented to the memo, so this object and its menu go when the memo goes; binder and prompter
// must outlive the memo.
MemoFieldMenu::MemoFieldMenu(QPlainTextEdit& memo, QString field, ui::RecordBinder& binder,
                             ui::Prompter& prompter)
    : QObject(&memo),
      memo_(memo),
      field_(std::move(field)),
      binder_(binder),
      prompter_(prompter),
      menu_(new QMenu(&memo)) {
  setObjectName(QStringLiteral("MemoFieldMenu"));
  menu_->setObjectName(QStringLiteral("MemoMenu"));
  QAction* insertItem = addItem(menu_, "mnuInsertFile", QStringLiteral("插入文件"));
  connect(insertItem, &QAction::triggered, this, &MemoFieldMenu::loadFile);
  connect(addItem(menu_, "mnuEditWindow", QStringLiteral("编辑窗口")), &QAction::triggered, this,
          &MemoFieldMenu::openEditor);
  // Replaces the edit's standard context menu; the position arrives in viewport coordinates, hence
  // the mapping from the viewport.
  memo_.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&memo_, &QWidget::customContextMenuRequested, this, [this, insertItem](const QPoint& at) {
    // Checked at each opening, since the memo may become read-only or editable after the menu is
    // built.
    insertItem->setEnabled(!memo_.isReadOnly());
    menu_->popup(memo_.viewport()->mapToGlobal(at));
  });
}

void MemoFieldMenu::loadFile() {
  // Replaces the whole memo text rather than inserting at the cursor.
  if (const auto text = chosenText(prompter_, QStringLiteral("插入文件"), kTextFilter))
    memo_.setPlainText(*text);
}

void MemoFieldMenu::openEditor() {
  QWidget* page = memo_.parentWidget();
  // Built once per menu; later openings reuse the hidden panel and its bound editor.
  if (!panel_) panel_ = createEditorPanel(*page);
  QScrollArea* scroll = scrollAreaOf(*page);
  QSize area = page->size();
  // Scrolling to the top-left makes the page's origin the visible corner, so a panel at (0,0)
  // sized to the viewport covers what is on screen: a 800x1200 page in a 600x400 viewport gets a
  // 600x400 panel.
  if (scroll) {
    scroll->verticalScrollBar()->setValue(0);
    scroll->horizontalScrollBar()->setValue(0);
    area = scroll->viewport()->size();
  }
  binder_.refresh();  // the editor shows the field as it stands
  // Copied at each opening because the memo's read-only state can change between openings.
  editor_->setReadOnly(memo_.isReadOnly());
  panel_->findChild<QPushButton*>(QStringLiteral("btnMemoFile"))->setEnabled(!memo_.isReadOnly());
  panel_->setGeometry(QRect(QPoint(0, 0), area));
  panel_->show();
  panel_->raise();
  editor_->setFocus();
}

QFrame* MemoFieldMenu::createEditorPanel(QWidget& page) {
  auto* panel = new QFrame(&page);
  panel->setObjectName(QStringLiteral("MemoEditorPanel"));
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setAutoFillBackground(true);
  editor_ = new QPlainTextEdit(panel);
  editor_->setObjectName(QStringLiteral("MemoEditor"));
  editor_->setFont(memo_.font());
  // Binding the editor to the memo's field is what makes the two show and store the same value.
  binder_.bind(editor_, field_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  connect(addButton(buttons, "btnMemoFile", QStringLiteral("文件(&F)")), &QPushButton::clicked,
          this, &MemoFieldMenu::insertIntoEditor);
  connect(addButton(buttons, "btnMemoSave", QStringLiteral("保存(&S)")), &QPushButton::clicked,
          this, &MemoFieldMenu::saveEditorText);
  connect(addButton(buttons, "btnMemoOk", QStringLiteral("确定(&O)")), &QPushButton::clicked, this,
          &MemoFieldMenu::closeEditor);
  auto* layout = new QVBoxLayout(panel);
  layout->addWidget(editor_);
  layout->addLayout(buttons);
  return panel;
}

void MemoFieldMenu::insertIntoEditor() {
  if (const auto text = chosenText(prompter_, QStringLiteral("文件"), kTextOrRtfFilter))
    editor_->insertPlainText(*text);
}

// Writes the editor's text as UTF-8, whatever encoding a file was read in.
void MemoFieldMenu::saveEditorText() {
  const QString text = editor_->toPlainText();
  // An empty editor opens no dialog and saves nothing.
  if (text.isEmpty()) return;
  const auto chosen =
      prompter_.saveFile(QStringLiteral("保存"), QString(), kTextFilter, 1, QStringLiteral("txt"));
  if (!chosen) return;
  QString path = chosen->path;
  // A name without a suffix gets ".txt": "notes" becomes "notes.txt", while "notes.md" is kept as
  // typed.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".txt");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
    prompter_.warn(QStringLiteral("系统提示"),
                   QStringLiteral("无法保存文件“%1”。").arg(QFileInfo(path).fileName()));
}

void MemoFieldMenu::closeEditor() {
  // Hidden, not destroyed, so the next 编辑窗口 shows the same panel again.
  panel_->hide();
  // What was typed in the editor is shown in the memo as well.
  binder_.refresh();
  memo_.setFocus();
}

}  // namespace qor::forms
