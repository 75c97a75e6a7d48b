/*
 * Shows notices in a window that loads on its first show. load picks the unread or history query
 * and opens it. In unread mode it also marks the fetched IDs read within the same command. It then
 * leaves visible only the fields named in kGridColumns and hands the recordset to the grid model
 * and the navigator. After that it fills the count, the title tree and the card. The recordset's
 * afterScroll signal drives showCurrentNotice, so the card follows the current record. Tree clicks
 * filter by title, header clicks sort, delete removes the current notice and requeries, and print
 * previews either the grid or the card.
 */
#include "collab/windows/TfrmMessage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "collab/NoticeReading.h"
#include "core/util/PaddingAndQuoting.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/Named.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/RecordNavigator.h"
#include "platform/ui/TDBExpress.h"

namespace qor::collab {

namespace {

// QPointer becomes null once the window is destroyed. WA_DeleteOnClose makes that happen on close,
// so recentMessageWindow then returns null.
QPointer<TfrmMessage> recentWindow;

// The columns of the table page: field, title, whether a title click sorts on it.
struct GridColumn {
  const char* field;
  const char16_t* title;
  bool sorts;
};
// The array order sets both which fields the grid shows and their left-to-right order. titleClick
// matches a field against these names without regard to case.
constexpr GridColumn kGridColumns[] = {{"Title", u"标题", true},
                                       {"content", u"内容", false},
                                       {"InformDate", u"发送日期", true},
                                       {"editor", u"发送人", true}};

QLineEdit* readOnlyLine(QWidget* parent, const char* name) {
  auto* line = ui::named(new QLineEdit(parent), name);
  line->setReadOnly(true);
  return line;
}

// The tooltip repeats the text so that a value too long for the line can still be read in full.
void showText(QLineEdit& line, const QString& text) {
  line.setText(text);
  line.setToolTip(text);
}

}  // namespace

TfrmMessage::TfrmMessage(data::Connection& connection, ui::Prompter& prompter, core::UserState user,
                         MessageMode mode, QWidget* parent)
    : QWidget(parent, Qt::Window),
      connection_(connection),
      prompter_(prompter),
      user_(std::move(user)),
      mode_(mode) {
  setObjectName(QStringLiteral("frmMessage"));
  setWindowTitle(QStringLiteral("系统消息"));
  // Windows made by openMessageWindow have no parent and delete themselves on close, along with
  // their recordset and widgets.
  setAttribute(Qt::WA_DeleteOnClose);

  titleTree_ = ui::named(new QTreeWidget(this), "TreeView1");
  titleTree_->setHeaderHidden(true);
  pages_ = ui::named(new QTabWidget(this), "PageControl1");
  // The card page must exist before makeBottomBar runs, because the bar connects its checkbox to
  // readersLabel_ and readers_ created here.
  pages_->addTab(makeCardPage(), QStringLiteral("卡片"));
  grid_ = ui::named(new QTableView(this), "DBGridEh1");
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  pages_->addTab(grid_, QStringLiteral("表格"));

  auto* splitter = new QSplitter(this);
  splitter->addWidget(titleTree_);
  splitter->addWidget(pages_);
  splitter->setStretchFactor(1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splitter, 1);
  layout->addWidget(makeBottomBar());
  resize(640, 440);

  connect(titleTree_, &QTreeWidget::itemClicked, this, &TfrmMessage::treeClick);
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmMessage::titleClick);
}

TfrmMessage::~TfrmMessage() = default;

QWidget* TfrmMessage::makeCardPage() {
  auto* card = ui::named(new QWidget(this), "Panel1");
  title_ = readOnlyLine(card, "edtTitle");
  content_ = ui::named(new QPlainTextEdit(card), "memContent");
  content_->setReadOnly(true);
  editor_ = readOnlyLine(card, "edtEditor");
  informDate_ = readOnlyLine(card, "edtInformDate");
  sentTo_ = readOnlyLine(card, "edtSendTo");
  readers_ = readOnlyLine(card, "edtReceived");
  readersLabel_ = ui::named(new QLabel(QStringLiteral("已收到"), card), "lblReceived");
  auto* form = new QFormLayout(card);
  form->addRow(QStringLiteral("标题"), title_);
  form->addRow(QStringLiteral("内容"), content_);
  form->addRow(QStringLiteral("发送人"), editor_);
  form->addRow(QStringLiteral("发送时间"), informDate_);
  form->addRow(QStringLiteral("发送到"), sentTo_);
  form->addRow(readersLabel_, readers_);
  return card;
}

QWidget* TfrmMessage::makeBottomBar() {
  auto* bar = new QWidget(this);
  // windowTitle() is read here, so the title must be set before makeBottomBar is called, as it is
  // above.
  navigator_ = ui::named(new ui::RecordNavigator(prompter_, windowTitle(), bar), "DBNavigator1");
  // Hides the editing buttons by object name and leaves only navigation. Each name must exist as a
  // child of the navigator, or findChild returns null and the call dereferences it.
  for (const char* unused : {"nbInsert", "nbDelete", "nbEdit", "nbPost", "nbCancel"})
    navigator_->findChild<QWidget*>(QLatin1String(unused))->hide();
  delete_ = ui::named(new QToolButton(bar), "btnDelete");
  delete_->setText(QStringLiteral("−"));
  delete_->setToolTip(QStringLiteral("删除"));
  count_ = ui::named(new QLabel(bar), "lblCount");
  showReaders_ = ui::named(new QCheckBox(QStringLiteral("已收到用户"), bar), "chkReceived");
  showReaders_->setChecked(true);
  showReaders_->setToolTip(QStringLiteral("显示收到消息用户名"));
  auto* print = ui::named(new QPushButton(QStringLiteral("打印"), bar), "btnPrint");
  auto* close = ui::named(new QPushButton(QStringLiteral("关闭"), bar), "btnClose");

  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(navigator_);
  row->addWidget(delete_);
  row->addWidget(count_);
  row->addStretch();
  row->addWidget(showReaders_);
  row->addWidget(print);
  row->addWidget(close);

  connect(delete_, &QToolButton::clicked, this, &TfrmMessage::btnDeleteClick);
  connect(showReaders_, &QCheckBox::toggled, readersLabel_, &QWidget::setVisible);
  connect(showReaders_, &QCheckBox::toggled, readers_, &QWidget::setVisible);
  connect(print, &QPushButton::clicked, this, &TfrmMessage::btnPrintClick);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  return bar;
}

void TfrmMessage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // loaded_ keeps later shows, such as restoring the window, from querying again and marking
  // notices read a second time.
  if (loaded_) return;
  loaded_ = true;
  load();
}

void TfrmMessage::load() {
  const NoticeQuery query =
      mode_ == MessageMode::Unread
          ? unreadNoticesQuery(connection_, user_.userName)
          : noticeHistoryQuery(connection_, user_.userName, user_.group, user_.level);
  // The recordset stays local until opening succeeds. On failure records_ and model_ stay null,
  // which the slots check before using them.
  auto records = std::make_shared<data::Recordset>(connection_);
  records->setSql(query.sql, query.params);
  const bool opened = ui::runCommand(prompter_, windowTitle(), [&] {
    records->open();
    if (mode_ == MessageMode::Unread) {
      QList<int> ids;
      for (records->first(); !records->eof(); records->next())
        ids << records->value(QStringLiteral("ID")).toInt();
      // Returns to the first row after collecting the IDs, so the grid and the card start at the
      // top.
      records->first();
      markNoticesRead(connection_, user_.userName, ids);
    }
  });
  if (!opened) return;
  // Every field is hidden first. Only those listed in kGridColumns that the query returned are
  // shown and relabelled, and missing names are skipped.
  for (int field = 0; field < records->fieldCount(); ++field) records->field(field).visible = false;
  for (const GridColumn& column : kGridColumns) {
    const int field = records->fieldIndex(QLatin1String(column.field));
    if (field < 0) continue;
    records->field(field).visible = true;
    records->field(field).displayLabel = QString::fromUtf16(column.title);
  }
  records_ = records;
  model_ = new data::RecordsetModel(records_, this);
  grid_->setModel(model_);
  showColumnsInOrder();
  navigator_->setRecordset(records_.get());
  // Connected after the navigator is given the recordset. showCurrentNotice is also called at the
  // end, since no scroll has happened yet to fill the card.
  connect(records_.get(), &data::Recordset::afterScroll, this, &TfrmMessage::showCurrentNotice);
  placeNavigator();
  showCount();
  fillTitleTree();
  showCurrentNotice();
}

// Walks kGridColumns in order and moves the model column bound to each field to the next visual
// place. Title lands at 0, content at 1, InformDate at 2 and editor at 3, whatever order the query
// returned them in.
void TfrmMessage::showColumnsInOrder() {
  QHeaderView* header = grid_->horizontalHeader();
  int place = 0;
  for (const GridColumn& shown : kGridColumns) {
    const int field = records_->fieldIndex(QLatin1String(shown.field));
    for (int column = 0; column < model_->columnCount(); ++column)
      if (model_->fieldIndexOfColumn(column) == field)
        header->moveSection(header->visualIndex(column), place++);
  }
}

void TfrmMessage::placeNavigator() {
  // With one notice or none there is nothing to navigate or pick, so the navigator and the delete
  // button hide. Delete also needs user level 0.
  const bool severalNotices = records_->recordCount() > 1;
  navigator_->setVisible(severalNotices);
  delete_->setVisible(severalNotices && user_.level == 0);
}

void TfrmMessage::showCount() {
  const QString rows = QString::number(records_->recordCount());
  count_->setText(mode_ == MessageMode::History
                      ? QStringLiteral("历史信息") + rows + QStringLiteral("条")
                      : QStringLiteral("共收到") + rows + QStringLiteral("条信息"));
}

void TfrmMessage::fillTitleTree() {
  titleTree_->clear();
  // Clicking the root item clears the title filter in treeClick, and clicking a child item filters
  // on its text.
  auto* root = new QTreeWidgetItem(titleTree_, {QStringLiteral("消息列表")});
  for (int row = 0; row < records_->recordCount(); ++row) {
    const int title = records_->fieldIndex(QStringLiteral("Title"));
    new QTreeWidgetItem(root, {records_->valueAt(row, title).toString().trimmed()});
  }
  titleTree_->expandAll();
}

void TfrmMessage::showCurrentNotice() {
  // With no notice every field is cleared and the readers query is skipped. This also covers a
  // title filter that matches nothing.
  const bool hasNotice = records_ && !records_->isEmpty();
  const auto text = [&](const char* field) {
    return hasNotice ? records_->displayText(records_->fieldIndex(QLatin1String(field)))
                     : QString();
  };
  title_->setText(text("Title"));
  content_->setPlainText(text("Content"));
  editor_->setText(text("editor"));
  informDate_->setText(text("InformDate"));
  if (!hasNotice) {
    showText(*sentTo_, QString());
    showText(*readers_, QString());
    return;
  }
  showText(*sentTo_, recipientsText(records_->value(QStringLiteral("ShareMemo")).toString()));
  const int id = records_->value(QStringLiteral("ID")).toInt();
  // Reading the readers can fail. runCommand then reports it, and showText is never reached, so
  // readers_ keeps its previous text.
  ui::runCommand(prompter_, windowTitle(),
                 [&] { showText(*readers_, readersText(connection_, id)); });
}

void TfrmMessage::treeClick(QTreeWidgetItem* item) {
  if (!records_) return;
  try {
    if (item->parent()) {
      // The title is quoted with QuoteSqlText before it goes into the filter expression.
      records_->setFilter(QStringLiteral("title='") + util::QuoteSqlText(item->text(0)) +
                          QLatin1Char('\''));
      records_->setFiltered(true);
    } else {
      records_->setFiltered(false);
    }
  } catch (const data::DataError&) {
    // A title the filter cannot take leaves the rows as they were.
  }
  showCurrentNotice();
}

void TfrmMessage::titleClick(int column) {
  if (!model_) return;
  const int field = model_->fieldIndexOfColumn(column);
  const QString name = records_->field(field).name;
  bool sorts = false;
  // Only fields flagged as sortable can be sorted: Title, InformDate and editor. Clicking 内容 does
  // nothing.
  for (const GridColumn& shown : kGridColumns)
    sorts |= shown.sorts && name.compare(QLatin1String(shown.field), Qt::CaseInsensitive) == 0;
  if (!sorts) return;
  const bool descending = model_->sortIndicator(column) == Qt::DescendingOrder;
  // The sort text is the field name plus " ASC" or " DESC" taken from the column's indicator. For
  // example, clicking 发送日期 while it is not marked descending gives "InformDate ASC".
  records_->setSort(name + (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
  model_->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TfrmMessage::btnDeleteClick() {
  if (!records_ || records_->isEmpty()) return;
  if (!prompter_.confirm(QStringLiteral("系统信息"), QStringLiteral("确定要删除这条数据吗?")))
    return;
  // The ID is taken from the current record before requery moves the cursor.
  const int id = records_->value(QStringLiteral("ID")).toInt();
  ui::runCommand(prompter_, windowTitle(), [&] {
    deleteNotice(connection_, id);
    records_->requery();
  });
  // The count, tree and card are refreshed after the command whether or not the deletion
  // succeeded.
  count_->setText(QStringLiteral("历史信息") + QString::number(records_->recordCount()) +
                  QStringLiteral("条"));
  fillTitleTree();
  showCurrentNotice();
}

void TfrmMessage::btnPrintClick() {
  if (pages_->currentWidget() == grid_) {
    ui::TDBExpress report(this, prompter_);
    report.setActiveDbGrid(grid_);
    report.title = windowTitle();
    report.preview();
    return;
  }
  // Page 0 is the card page added first in the constructor.
  QWidget* card = pages_->widget(0);
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Portrait);
  QPrintPreviewDialog preview(&printer, this);
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [card](QPrinter* target) {
    QPainter painter(target);
    const QRectF page = target->pageRect(QPrinter::DevicePixel);
    // Scales the card so its width fills the printable width. A 4800-pixel page and a 600-pixel
    // card give a scale of 8 on both axes.
    const double scale = page.width() / card->width();
    painter.scale(scale, scale);
    card->render(&painter);
  });
  preview.exec();
}

TfrmMessage* openMessageWindow(data::Connection& connection, ui::Prompter& prompter,
                               const core::UserState& user, MessageMode mode) {
  // The window has no parent and deletes itself on close. Callers that keep the returned pointer
  // can use recentMessageWindow to learn whether it is still open.
  auto* window = new TfrmMessage(connection, prompter, user, mode);
  recentWindow = window;
  window->show();
  return window;
}

TfrmMessage* recentMessageWindow() { return recentWindow.data(); }

}  // namespace qor::collab
