#include "grid/windows/TfrmDBGrid.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/dictionary/DisplayFormatServices.h"
#include "grid/Birthdays.h"
#include "grid/ClassRosterTables.h"
#include "grid/GridRecordsModel.h"
#include "grid/RecordHint.h"
#include "grid/RecordRules.h"
#include "grid/windows/DetailTabs.h"
#include "grid/windows/FindBar.h"
#include "grid/windows/GroupTree.h"
#include "grid/windows/RecentGridWindow.h"
#include "grid/windows/TfrmDBGridParts.h"
#include "grid/windows/TfrmDBGridSurface.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/RowIndicatorHeader.h"

namespace qor::grid {
namespace {

const QString kCaption = QStringLiteral("系统提示");

}  // namespace

TfrmDBGrid::Parts::Parts(core::AppContext& context, GridHost host)
    : context(context), host(std::move(host)) {}

TfrmDBGrid::Parts::~Parts() = default;

TfrmDBGrid::TfrmDBGrid(core::AppContext& context, GridHost host, QWidget* parent)
    : QMainWindow(parent), d_(std::make_unique<Parts>(context, std::move(host))) {
  setObjectName(QStringLiteral("frmDBGrid"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("应用表格"));
  // Pages are numbered at their foot until the print settings say otherwise.
  d_->printTexts.footer.centre = QStringLiteral("第&[page]页");
  d_->printTexts.footerFont = QFont(QStringLiteral("MS Sans Serif"));
  d_->printTexts.footerFont.setPixelSize(11);
  buildWidgets();
  buildCommands();
  setRecentGridWindow(this);
}

// A window torn down without closing drops an open cell editor first: the focus leaving it
// would otherwise write it into records whose rules are already gone.
TfrmDBGrid::~TfrmDBGrid() {
  d_->grid->closeCellEditor(ui::DataGrid::TypedText::Drop);
  forgetGridWindow(this);
}

QString TfrmDBGrid::applicationTitle() const { return d_->app.title; }

QString TfrmDBGrid::fullFilter() const { return d_->fullFilter; }

data::Recordset* TfrmDBGrid::records() const { return d_->records.get(); }

const ui::GridPrintTexts& TfrmDBGrid::printTexts() const { return d_->printTexts; }

ui::DataGrid* TfrmDBGrid::grid() const { return d_->grid; }

void TfrmDBGrid::buildWidgets() {
  auto* central = new QWidget(this);
  d_->columns = new QHBoxLayout(central);
  d_->columns->setContentsMargins(0, 0, 0, 0);
  d_->columns->setSpacing(0);
  d_->gridArea = new QVBoxLayout;
  auto* splitter = new QSplitter(Qt::Vertical, central);
  d_->gridAndDetails = splitter;
  d_->grid = new ui::DataGrid(splitter);
  ui::DataGrid* grid = d_->grid;
  grid->setObjectName(QStringLiteral("DBGrid1"));
  new ui::RowIndicatorHeader(*grid);
  connect(grid, &ui::DataGrid::enterPressed, this, &TfrmDBGrid::moveOnEnter);
  grid->horizontalHeader()->setSectionsClickable(true);
  grid->horizontalHeader()->viewport()->installEventFilter(this);
  connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmDBGrid::titleClicked);
  d_->detailTabs = new DetailTabs(*d_->context.connection, *d_->context.prompter, splitter);
  splitter->addWidget(grid);
  splitter->addWidget(d_->detailTabs);
  d_->gridArea->addWidget(splitter, 1);
  setCentralWidget(central);
  buildFinding();
  d_->columns->addLayout(d_->gridArea, 1);

  d_->recordNumber = new QLabel(this);
  d_->recordNumber->setObjectName(QStringLiteral("RecordNumber"));
  d_->remark = new QLabel(this);
  d_->remark->setObjectName(QStringLiteral("lblRemark"));
  statusBar()->addWidget(d_->recordNumber);
  statusBar()->addWidget(d_->remark, 1);
}

// The window's own commands first, then the contributors', so that a contribution may
// take the place of a command registered before it; then the bars are built from them.
void TfrmDBGrid::buildCommands() {
  d_->surface = std::make_unique<Surface>(*this);
  registerOwnCommands();
  addContributions();
  d_->toolBar = addToolBar(QStringLiteral("ToolBar2"));
  d_->toolBar->setObjectName(QStringLiteral("ToolBar2"));
  menuBar()->setObjectName(QStringLiteral("MainMenu21"));
  d_->commands.build(*this, *d_->toolBar, *d_->context.prompter);
  QMenu* popup = d_->commands.menu(QStringLiteral("PopupMenu1"));
  d_->grid->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(d_->grid, &QWidget::customContextMenuRequested, this,
          [this, popup](const QPoint& at) { popup->popup(d_->grid->viewport()->mapToGlobal(at)); });
  updateCommands();
}

void TfrmDBGrid::updateCommands() {
  const data::Recordset* records = d_->records.get();
  GridCommandState state;
  state.mode = d_->mode;
  state.hasRecords = records && !records->isEmpty();
  state.loading = records && records->isLoading();
  state.editing = records && data::isEditing(records->state());
  state.mayUpdate = d_->canUpdate;
  state.rights = d_->rights;
  state.systemUser = d_->context.user.level == 0;
  state.formAttached = d_->app.formOrGrid;
  state.statistics = d_->statistics;
  d_->commands.update(state);
}

void TfrmDBGrid::showApplication(const QString& table, const QString& title,
                                 const QString& baseFilter) {
  resetApplicationState();
  d_->table = table;
  d_->app = d_->context.app;
  d_->app.title = title;
  d_->restriction = {};
  if (!d_->context.state.bareLibrary)
    d_->restriction = core::departmentRestriction(*d_->context.connection, d_->context.user, table,
                                                  d_->app.deptField);
  d_->fullFilter = baseFilter.trimmed();
  setWindowTitle(title);
  if (const auto column = birthdayColumn(d_->fullFilter)) {
    enterBirthdayMode(*column);
    return;
  }
  const auto roster = rosterTable(title, table);
  if (roster && !qobject_cast<QMdiSubWindow*>(parentWidget())) {
    enterRosterMode(*roster);
    return;
  }
  openData();
}

void TfrmDBGrid::resetApplicationState() {
  leaveMode();
  d_->queryCondition = {};
  d_->queryOrder.clear();
  d_->groupTree->reset();
  d_->detailTabs->removeAll();
  // The rights of the new application take these away again where they must.
  d_->canUpdate = true;
  d_->isOwner = false;
  d_->rights = users::AppRights{true, true, true, true, true, true};
  d_->statistics = false;
  updateCommands();
}

void TfrmDBGrid::dropRecords() {
  d_->findBar->attach(nullptr, d_->table, {}, {});
  d_->groupTree->attach({});
  d_->grid->setModel(nullptr);
  if (d_->model) d_->model->deleteLater();
  d_->model = nullptr;
  d_->records.reset();
  d_->recordNumber->clear();
  d_->grid->setToolTip(QString());
  updateCommands();
}

void TfrmDBGrid::openData() {
  if (!openRecords()) return;
  const bool bare = d_->context.state.bareLibrary;
  const bool ordinary = d_->mode == GridMode::Ordinary;
  if (!bare && ordinary)
    core::ApplyDisplayFormats(*d_->context.connection, *d_->records, d_->app.title);
  applyRecordRules();
  applyFonts();
  if (ordinary) applyRightsAndCommands();
  buildColumns();
  if (!bare && ordinary) d_->detailTabs->build(d_->app.number);
  showRecord();
  readPrintHeader();
  attachFinding();
  for (const auto& contribution : d_->contributions) contribution->recordsOpened();
  updateCommands();
}

void TfrmDBGrid::readPrintHeader() {
  d_->printTexts.header.centre = d_->context.settings->readString(
      QStringLiteral("Grid"), QStringLiteral("HCenterText"), windowTitle());
  QFont font = d_->grid->horizontalHeader()->font();
  font.setPointSize(font.pointSize() + 4);
  d_->printTexts.headerFont = font;
}

bool TfrmDBGrid::openRecords() {
  GridStatement statement =
      gridStatement(*d_->context.connection, d_->table, d_->app.fieldList, d_->restriction,
                    bothConditions(modeCondition(), d_->queryCondition));
  if (!d_->queryOrder.isEmpty()) statement.sql += QStringLiteral(" order by ") + d_->queryOrder;
  auto records = std::make_shared<data::Recordset>(*d_->context.connection);
  records->setSql(statement.sql, statement.params);
  // The first rows show at once; the counter and footers follow when the rest are read.
  records->setLoadInBackground(true);
  d_->calculatedColumns.addTo(*records, *d_->context.settings, d_->app.title);
  try {
    try {
      records->open();
    } catch (const data::DataError& error) {
      if (error.is(data::DataErrorKind::ConnectionLost)) throw;
      records->open();  // once more, as a busy library may have refused the first time
    }
    const QString filter = d_->fullFilter;
    if (!filter.isEmpty()) {
      records->setFilter(filter);
      records->setFiltered(true);
    }
  } catch (const data::DataError& error) {
    dropRecords();
    d_->context.prompter->message(
        kCaption, QStringLiteral("打开数据表") + d_->table + QStringLiteral("错误!"),
        ui::Icon::Warning, ui::Button::Ok, error.message());
    return false;
  }
  d_->records = std::move(records);
  auto* model = new GridRecordsModel(d_->records, this);
  d_->grid->setModel(model);
  if (d_->model) d_->model->deleteLater();
  d_->model = model;
  d_->calculatedColumns.showIn(*d_->model, *d_->records);
  connectRecords();
  return true;
}

void TfrmDBGrid::connectRecords() {
  GridRecordsModel* model = d_->model;
  data::Recordset* records = d_->records.get();
  connect(model, &data::RecordsetModel::currentRowChanged, this, [this](int row) {
    followRecord(row);
    showRecord();
  });
  connect(model, &QAbstractItemModel::modelReset, this, [this] { showRecord(); });
  connect(records, &data::Recordset::rowInserted, this, [this] { showRecord(); });
  connect(records, &data::Recordset::rowsAppended, this, &TfrmDBGrid::showRecordCount);
  connect(records, &data::Recordset::loadFinished, this, [this] {
    showRecordCount();
    updateCommands();
  });
  connect(records, &data::Recordset::stateChanged, this, &TfrmDBGrid::updateCommands);
  connect(records, &data::Recordset::loadFailed, this, [this](const QString& message) {
    ui::showDataFailure(*d_->context.prompter, windowTitle(), message);
  });
  connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { showRecord(); });
  connect(model, &GridRecordsModel::rowChangedRefused, this, &TfrmDBGrid::askToReloadRow);
  connect(model, &data::RecordsetModel::writeFailed, this, [this](const data::DataError& error) {
    ui::showDataFailure(*d_->context.prompter, windowTitle(), error,
                        [this](const QString& column) { return d_->surface->namedField(column); });
  });
  // While the records add or drop a row the grid moves its current cell on its own; the
  // records choose their current record themselves and the grid follows it afterwards.
  const auto rowsChanging = [this] { ++d_->rowsChanging; };
  const auto rowsChanged = [this] { --d_->rowsChanging; };
  connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, rowsChanging);
  connect(model, &QAbstractItemModel::rowsRemoved, this, rowsChanged);
  connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, rowsChanging);
  connect(model, &QAbstractItemModel::rowsInserted, this, rowsChanged);
  connect(d_->grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TfrmDBGrid::leaveForRow);
}

void TfrmDBGrid::leaveForRow(const QModelIndex& current) {
  data::Recordset& records = *d_->records;
  if (d_->rowsChanging > 0 || !current.isValid() || records.recNo() == current.row() + 1) return;
  // By bookmark: leaving a record being inserted that nobody typed into drops its row, and
  // the rows after it move up.
  const data::Bookmark chosen = records.bookmarkAt(current.row());
  ui::runCommand(*d_->context.prompter, windowTitle(), [&] { records.gotoBookmark(chosen); });
  // A record that could not be saved (a required field left empty, a value refused by the
  // database) stays the current one, in the grid too.
  followRecord(records.recNo() - 1);
}

void TfrmDBGrid::followRecord(int row) {
  const QModelIndex current = d_->grid->currentIndex();
  if (row < 0 || row >= d_->model->rowCount() || (current.isValid() && current.row() == row))
    return;
  // Writing a cell moves the records to its row while the grid may already stand on the row
  // the user chose next; the records follow the grid once the text is written.
  if (d_->model->isWriting()) return;
  // The commands write what is being typed before they move the record; typing still open in
  // another row now would go into a record that is no longer the current one.
  d_->grid->closeCellEditor(ui::DataGrid::TypedText::Drop);
  showCell(row, current.isValid() ? current.column() : firstShownColumn());
}

int TfrmDBGrid::firstShownColumn() const {
  const QHeaderView* header = d_->grid->horizontalHeader();
  for (int visual = 0; visual < header->count(); ++visual)
    if (!header->isSectionHidden(header->logicalIndex(visual))) return header->logicalIndex(visual);
  return -1;
}

void TfrmDBGrid::showCell(int row, int column) {
  if (column < 0) return;
  d_->grid->setCurrentIndex(d_->model->index(row, column));
  d_->grid->scrollTo(d_->grid->currentIndex());
}

void TfrmDBGrid::askToReloadRow(const QString& message) {
  const ui::Button answer = d_->context.prompter->message(
      kCaption,
      QStringLiteral("这条记录已被其他用户修改或删除，您的修改没有保存。\n"
                     "是否重新读取这条记录？(选择\"否\"保留您输入的内容)"),
      ui::Icon::Warning, ui::Button::Yes | ui::Button::No, message);
  if (answer != ui::Button::Yes) return;
  // Asked while the cell's text is being written: the editor is left to the grid.
  ui::runCommand(*d_->context.prompter, windowTitle(), [this] {
    d_->records->cancel();
    d_->records->requery();
  });
}

void TfrmDBGrid::showRecord() {
  if (!d_->records) return;
  QList<HintColumn> columns;
  const QHeaderView* header = d_->grid->horizontalHeader();
  for (int visual = 0; visual < header->count(); ++visual) {
    const int column = header->logicalIndex(visual);
    if (header->isSectionHidden(column)) continue;
    columns.append({d_->model->fieldIndexOfColumn(column),
                    d_->model->headerData(column, Qt::Horizontal).toString()});
  }
  d_->grid->setToolTip(recordHint(*d_->records, columns));
  showRecordCount();
  if (!d_->context.state.bareLibrary) d_->detailTabs->follow(*d_->records);
  updateCommands();
}

void TfrmDBGrid::showRecordCount() {
  const QString counter =
      d_->app.recordHint + u':' + QString::number(d_->records->loadedRecordCount());
  d_->recordNumber->setText(counter);
  if (d_->host.showRecordCounter) d_->host.showRecordCounter(counter);
}

void TfrmDBGrid::titleClicked(int column) {
  GridRecordsModel* model = d_->model;
  if (!model) return;
  data::Recordset& records = *d_->records;
  const int field = model->fieldIndexOfColumn(column);
  if (field < 0 || data::isBlobKind(records.field(field).kind)) return;
  QHeaderView* header = d_->grid->horizontalHeader();
  const auto clearMarkers = [&] {
    for (int c = 0; c < model->columnCount(); ++c) model->setSortIndicator(c, std::nullopt);
    header->setSortIndicatorShown(false);
  };
  try {
    if (d_->titleClickModifiers & Qt::ControlModifier) {
      clearMarkers();
      records.setSort(QString());
      return;
    }
    // A title without a marker and one sorted descending sort ascending; an ascending one
    // turns descending.
    const bool descending = model->sortIndicator(column) == Qt::AscendingOrder;
    records.setSort(records.field(field).name +
                    (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
    clearMarkers();
    const Qt::SortOrder order = descending ? Qt::DescendingOrder : Qt::AscendingOrder;
    model->setSortIndicator(column, order);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, order);
  } catch (const data::DataError& error) {
    // A sort the records cannot make is ignored; a failure of the data itself (the row in
    // editing refused when the sort posts it, a lost connection) is shown.
    if (!error.is(data::DataErrorKind::Statement) && !error.is(data::DataErrorKind::MissingObject))
      ui::showDataFailure(*d_->context.prompter, windowTitle(), error);
  }
}

bool TfrmDBGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == d_->grid->horizontalHeader()->viewport() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease))
    d_->titleClickModifiers = static_cast<QMouseEvent*>(event)->modifiers();
  return QMainWindow::eventFilter(watched, event);
}

void TfrmDBGrid::moveOnEnter() {
  const QModelIndex current = d_->grid->currentIndex();
  if (!current.isValid() || !d_->model) return;
  const QHeaderView* header = d_->grid->horizontalHeader();
  int row = current.row();
  int visual = header->visualIndex(current.column());
  if (d_->enterMoves == EnterMoves::NextRecord) {
    ++row;
  } else {
    do {
      ++visual;
    } while (visual < header->count() && header->isSectionHidden(header->logicalIndex(visual)));
    if (visual >= header->count()) {
      visual = 0;
      while (visual < header->count() && header->isSectionHidden(header->logicalIndex(visual)))
        ++visual;
      ++row;
    }
  }
  if (row >= d_->model->rowCount()) return;
  d_->grid->setCurrentIndex(d_->model->index(row, header->logicalIndex(visual)));
}

void TfrmDBGrid::refreshClick() {
  d_->surface->runOnRecords([](data::Recordset& records) { records.requery(); });
  d_->groupTree->refresh();
}

void TfrmDBGrid::closeWindow() {
  if (auto* child = qobject_cast<QMdiSubWindow*>(parentWidget()))
    child->close();
  else
    close();
}

void TfrmDBGrid::closeEvent(QCloseEvent* event) {
  for (const auto& contribution : d_->contributions)
    if (!contribution->mayClose()) {
      event->ignore();
      return;
    }
  setWindowTitle(QString());
  d_->grid->setToolTip(QString());
  forgetGridWindow(this);
  QMainWindow::closeEvent(event);
}

}  // namespace qor::grid
