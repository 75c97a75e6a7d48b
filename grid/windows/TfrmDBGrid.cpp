#include "grid/windows/TfrmDBGrid.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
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
#include "grid/windows/GridFonts.h"
#include "grid/windows/GroupTree.h"
#include "grid/windows/RecentGridWindow.h"
#include "grid/windows/TfrmFont.h"
#include "grid/windows/TfrmLocate.h"
#include "grid/windows/TfrmPrintSet.h"
#include "grid/windows/TfrmReplace.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/RowIndicatorHeader.h"
#include "platform/ui/WindowsColors.h"

namespace qor::grid {
namespace {

const QString kCaption = QStringLiteral("系统提示");
// Rows with an odd record number are drawn in this colour (a Windows colour value).
constexpr settings::WindowsColor kAlternateRowColor(16762052);

// The record being edited differs from the stored one; a new record holds any value.
bool holdsChanges(const data::Recordset& records) {
  if (!data::isEditing(records.state())) return false;
  for (int field = 0; field < records.fieldCount(); ++field)
    if (!records.field(field).calculated && records.value(field) != records.oldValue(field)) return true;
  return false;
}

}  // namespace

TfrmDBGrid::TfrmDBGrid(core::AppContext& context, GridHost host, QWidget* parent)
    : QMainWindow(parent), context_(context), host_(std::move(host)) {
  setObjectName(QStringLiteral("frmDBGrid"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("应用表格"));
  buildWidgets();
  buildCommands();
  EditModeClick();  // the grid is read-only until 编辑 is ticked
  setRecentGridWindow(this);
}

// A window torn down without closing drops an open cell editor first: the focus leaving it
// would otherwise write it into records whose rules are already gone.
TfrmDBGrid::~TfrmDBGrid() {
  grid_->closeCellEditor(ui::DataGrid::TypedText::Drop);
  forgetGridWindow(this);
}

void TfrmDBGrid::buildWidgets() {
  auto* central = new QWidget(this);
  auto* columns = new QHBoxLayout(central);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->setSpacing(0);
  auto* layout = new QVBoxLayout;
  gridArea_ = layout;
  auto* splitter = new QSplitter(Qt::Vertical, central);
  gridAndDetails_ = splitter;
  grid_ = new ui::DataGrid(splitter);
  grid_->setObjectName(QStringLiteral("DBGrid1"));
  new ui::RowIndicatorHeader(*grid_);
  grid_->viewport()->installEventFilter(this);
  connect(grid_, &ui::DataGrid::enterPressed, this, &TfrmDBGrid::moveOnEnter);
  grid_->horizontalHeader()->setSectionsClickable(true);
  grid_->horizontalHeader()->viewport()->installEventFilter(this);
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          &TfrmDBGrid::DBGridTitleBtnClick);
  detailTabs_ = new DetailTabs(*context_.connection, *context_.prompter, splitter);
  splitter->addWidget(grid_);
  splitter->addWidget(detailTabs_);
  layout->addWidget(splitter, 1);
  buildFinding(*central, *columns, *layout);
  columns->addLayout(layout, 1);
  setCentralWidget(central);

  recordNumber_ = new QLabel(this);
  recordNumber_->setObjectName(QStringLiteral("RecordNumber"));
  remark_ = new QLabel(this);
  remark_->setObjectName(QStringLiteral("lblRemark"));
  statusBar()->addWidget(recordNumber_);
  statusBar()->addWidget(remark_, 1);
}

void TfrmDBGrid::showApplication(const QString& table, const QString& title,
                                 const QString& baseFilter) {
  resetApplicationState();
  table_ = table;
  app_ = context_.app;
  app_.title = title;
  restriction_ = {};
  if (!context_.state.bareLibrary)
    restriction_ = core::departmentRestriction(*context_.connection, context_.user, table, app_.deptField);
  fullFilter_ = baseFilter.trimmed();
  setWindowTitle(title);
  if (const auto column = birthdayColumn(fullFilter_)) {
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
  mode_ = GridMode::Ordinary;
  birthdayColumn_.clear();
  modeCondition_ = {};
  delete birthdayPanel_;
  birthdayPanel_ = nullptr;
  delete roster_;
  roster_ = nullptr;
  menuBar()->show();
  toolBar_->show();
  gridAndDetails_->show();
  groupTree_->reset();
  detailTabs_->removeAll();
  clickedField_.clear();
  // The rights of the new application hide or disable these again where they must.
  for (QAction* button : {addButton_, deleteButton_, modifyButton_, printButton_}) button->setVisible(true);
  for (QAction* command : {insertRecord_, deleteRecord_, deleteAll_, deleteAllPopup_, editMode_, printPreview_,
                           printPreviewPopup_, exportData_, dataExport_, copyMenu_, multiRow_})
    command->setEnabled(true);
}

void TfrmDBGrid::dropRecords() {
  delete locateDialog_;
  delete replaceDialog_;
  locateDialog_ = nullptr;
  replaceDialog_ = nullptr;
  findBar_->attach(nullptr, table_, {}, {});
  groupTree_->attach({});
  grid_->setModel(nullptr);
  if (model_) model_->deleteLater();
  model_ = nullptr;
  records_.reset();
  recordNumber_->clear();
  grid_->setToolTip(QString());
}

void TfrmDBGrid::openData() {
  if (!openRecords()) return;
  const bool bare = context_.state.bareLibrary;
  const bool ordinary = mode_ == GridMode::Ordinary;
  if (!bare && ordinary) core::ApplyDisplayFormats(*context_.connection, *records_, app_.title);
  applyRecordRules();
  applyFonts();
  if (ordinary) applyRightsAndCommands();
  buildColumns();
  if (!bare && ordinary) detailTabs_->build(app_.number);
  if (!bare && ordinary && context_.user.level != 0) applyApplicationRights();
  showRecord();
  readPrintHeader();
  attachFinding();
}

void TfrmDBGrid::readPrintHeader() {
  printTexts_.header.centre = context_.settings->readString(
      QStringLiteral("Grid"), QStringLiteral("HCenterText"), windowTitle());
  QFont font = grid_->horizontalHeader()->font();
  font.setPointSize(font.pointSize() + 4);
  printTexts_.headerFont = font;
}

bool TfrmDBGrid::openRecords() {
  const GridStatement statement =
      gridStatement(*context_.connection, table_, app_.fieldList, restriction_, modeCondition_);
  auto records = std::make_shared<data::Recordset>(*context_.connection);
  records->setSql(statement.sql, statement.params);
  // The first rows show at once; the counter and footers follow when the rest are read.
  records->setLoadInBackground(true);
  addCalculatedFields(*records);
  try {
    try {
      records->open();
    } catch (const data::DataError& error) {
      if (error.is(data::DataErrorKind::ConnectionLost)) throw;
      records->open();  // once more, as a busy library may have refused the first time
    }
    const QString filter = recordFilter(fullFilter_);
    if (!filter.isEmpty()) {
      records->setFilter(filter);
      records->setFiltered(true);
    }
  } catch (const data::DataError& error) {
    dropRecords();
    context_.prompter->message(kCaption, QStringLiteral("打开数据表") + table_ + QStringLiteral("错误!"),
                               ui::Icon::Warning, ui::Button::Ok, error.message());
    return false;
  }
  records_ = std::move(records);
  installDeleteConfirmation();
  auto* model = new GridRecordsModel(records_, this);
  grid_->setModel(model);
  if (model_) model_->deleteLater();
  model_ = model;
  QHash<int, QString> expressions;
  for (const CalculatedColumn& column : calculatedColumns_)
    expressions.insert(records_->fieldIndex(column.fieldName), column.expression);
  model_->setCalculatedExpressions(expressions);
  connect(model_, &data::RecordsetModel::currentRowChanged, this, [this](int row) {
    followRecord(row);
    showRecord();
  });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { showRecord(); });
  connect(records_.get(), &data::Recordset::rowInserted, this, [this] { showRecord(); });
  connect(records_.get(), &data::Recordset::rowsAppended, this, &TfrmDBGrid::showRecordCount);
  connect(records_.get(), &data::Recordset::loadFinished, this, &TfrmDBGrid::showRecordCount);
  connect(records_.get(), &data::Recordset::loadFailed, this, [this](const QString& message) {
    ui::showDataFailure(*context_.prompter, windowTitle(), message);
  });
  connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { showRecord(); });
  connect(model_, &GridRecordsModel::rowChangedRefused, this, &TfrmDBGrid::askToReloadRow);
  connect(model_, &data::RecordsetModel::writeFailed, this, [this](const data::DataError& error) {
    ui::showDataFailure(*context_.prompter, windowTitle(), error,
                        [this](const QString& column) { return namedField(column); });
  });
  // While the records add or drop a row the grid moves its current cell on its own; the
  // records choose their current record themselves and the grid follows it afterwards.
  const auto rowsChanging = [this] { ++rowsChanging_; };
  const auto rowsChanged = [this] { --rowsChanging_; };
  connect(model_, &QAbstractItemModel::rowsAboutToBeRemoved, this, rowsChanging);
  connect(model_, &QAbstractItemModel::rowsRemoved, this, rowsChanged);
  connect(model_, &QAbstractItemModel::rowsAboutToBeInserted, this, rowsChanging);
  connect(model_, &QAbstractItemModel::rowsInserted, this, rowsChanged);
  connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TfrmDBGrid::leaveForRow);
  return true;
}

void TfrmDBGrid::leaveForRow(const QModelIndex& current) {
  if (rowsChanging_ > 0 || !current.isValid() || records_->recNo() == current.row() + 1) return;
  // By bookmark: leaving a record being inserted that nobody typed into drops its row, and
  // the rows after it move up.
  const data::Bookmark chosen = records_->bookmarkAt(current.row());
  ui::runCommand(*context_.prompter, windowTitle(), [&] { records_->gotoBookmark(chosen); });
  // A record that could not be saved (a required field left empty, a value refused by the
  // database) stays the current one, in the grid too.
  followRecord(records_->recNo() - 1);
}

void TfrmDBGrid::followRecord(int row) {
  const QModelIndex current = grid_->currentIndex();
  if (row < 0 || row >= model_->rowCount() || (current.isValid() && current.row() == row)) return;
  // Writing a cell moves the records to its row while the grid may already stand on the row
  // the user chose next; the records follow the grid once the text is written.
  if (model_->isWriting()) return;
  // The commands write what is being typed before they move the record; typing still open in
  // another row now would go into a record that is no longer the current one.
  grid_->closeCellEditor(ui::DataGrid::TypedText::Drop);
  showCell(row, current.isValid() ? current.column() : firstShownColumn());
}

int TfrmDBGrid::firstShownColumn() const {
  const QHeaderView* header = grid_->horizontalHeader();
  for (int visual = 0; visual < header->count(); ++visual)
    if (!header->isSectionHidden(header->logicalIndex(visual))) return header->logicalIndex(visual);
  return -1;
}

void TfrmDBGrid::showCell(int row, int column) {
  if (column < 0) return;
  grid_->setCurrentIndex(model_->index(row, column));
  grid_->scrollTo(grid_->currentIndex());
}

void TfrmDBGrid::askToReloadRow(const QString& message) {
  const ui::Button answer = context_.prompter->message(
      kCaption,
      QStringLiteral("这条记录已被其他用户修改或删除，您的修改没有保存。\n"
                     "是否重新读取这条记录？(选择\"否\"保留您输入的内容)"),
      ui::Icon::Warning, ui::Button::Yes | ui::Button::No, message);
  if (answer != ui::Button::Yes) return;
  // Asked while the cell's text is being written: the editor is left to the grid.
  ui::runCommand(*context_.prompter, windowTitle(), [this] {
    records_->cancel();
    records_->requery();
  });
}

void TfrmDBGrid::applyFonts() {
  const GridFonts fonts = readGridFonts(*context_.settings, app_.title, palette());
  grid_->setFont(fonts.cells.font);
  QPalette cells = grid_->palette();
  cells.setColor(QPalette::Text, fonts.cells.color);
  grid_->setPalette(cells);
  grid_->horizontalHeader()->setFont(fonts.titles.font);
  QPalette titles = grid_->horizontalHeader()->palette();
  titles.setColor(QPalette::ButtonText, fonts.titles.color);
  grid_->horizontalHeader()->setPalette(titles);
}

void TfrmDBGrid::chooseFont(GridFontPart part) {
  const bool title = part == GridFontPart::Title;
  const QWidget& shown = title ? static_cast<const QWidget&>(*grid_->horizontalHeader()) : *grid_;
  const QColor color =
      shown.palette().color(title ? QPalette::ButtonText : QPalette::Text);
  if (chooseGridFont(*context_.settings, app_.title, part, shown.font(), color, this)) applyFonts();
}

void TfrmDBGrid::TitleFontClick() { chooseFont(GridFontPart::Title); }

void TfrmDBGrid::ContentFontClick() { chooseFont(GridFontPart::Cells); }

void TfrmDBGrid::PrintSetClick() { editGridPrintTexts(printTexts_, *context_.prompter, this); }

void TfrmDBGrid::showRecord() {
  if (!records_) return;
  const bool hasRecords = !records_->isEmpty();
  for (QAction* action : {detail_, deleteButton_, modifyButton_, printButton_})
    action->setEnabled(hasRecords);
  QList<HintColumn> columns;
  const QHeaderView* header = grid_->horizontalHeader();
  for (int visual = 0; visual < header->count(); ++visual) {
    const int column = header->logicalIndex(visual);
    if (header->isSectionHidden(column)) continue;
    columns.append({model_->fieldIndexOfColumn(column),
                    model_->headerData(column, Qt::Horizontal).toString()});
  }
  grid_->setToolTip(recordHint(*records_, columns));
  showRecordCount();
  if (!context_.state.bareLibrary) detailTabs_->follow(*records_);
}

void TfrmDBGrid::showRecordCount() {
  const QString counter =
      app_.recordHint + u':' + QString::number(records_->loadedRecordCount());
  recordNumber_->setText(counter);
  if (host_.showRecordCounter) host_.showRecordCounter(counter);
}

void TfrmDBGrid::DBGridTitleBtnClick(int column) {
  if (!model_) return;
  const int field = model_->fieldIndexOfColumn(column);
  if (field < 0 || data::isBlobKind(records_->field(field).kind)) return;
  const auto clearMarkers = [this] {
    for (int c = 0; c < model_->columnCount(); ++c) model_->setSortIndicator(c, std::nullopt);
    grid_->horizontalHeader()->setSortIndicatorShown(false);
  };
  try {
    if (titleClickModifiers_ & Qt::ControlModifier) {
      clearMarkers();
      records_->setSort(QString());
      return;
    }
    // A title without a marker and one sorted descending sort ascending; an ascending one
    // turns descending.
    const bool descending = model_->sortIndicator(column) == Qt::AscendingOrder;
    records_->setSort(records_->field(field).name +
                      (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
    clearMarkers();
    const Qt::SortOrder order = descending ? Qt::DescendingOrder : Qt::AscendingOrder;
    model_->setSortIndicator(column, order);
    grid_->horizontalHeader()->setSortIndicatorShown(true);
    grid_->horizontalHeader()->setSortIndicator(column, order);
  } catch (const data::DataError& error) {
    if (error.is(data::DataErrorKind::ConnectionLost)) throw;
  }
}

bool TfrmDBGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_->horizontalHeader()->viewport() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease))
    titleClickModifiers_ = static_cast<QMouseEvent*>(event)->modifiers();
  if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonPress) {
    const bool writable = records_ && records_->canModify();
    editMode_->setEnabled(writable);
    importData_->setEnabled(writable);
  }
  return QMainWindow::eventFilter(watched, event);
}

void TfrmDBGrid::moveOnEnter() {
  const QModelIndex current = grid_->currentIndex();
  if (!current.isValid() || !model_) return;
  const QHeaderView* header = grid_->horizontalHeader();
  int row = current.row();
  int visual = header->visualIndex(current.column());
  if (enterMoves_ == EnterMoves::NextRecord) {
    ++row;
  } else {
    do {
      ++visual;
    } while (visual < header->count() && header->isSectionHidden(header->logicalIndex(visual)));
    if (visual >= header->count()) {
      visual = 0;
      while (visual < header->count() && header->isSectionHidden(header->logicalIndex(visual))) ++visual;
      ++row;
    }
  }
  if (row >= model_->rowCount()) return;
  grid_->setCurrentIndex(model_->index(row, header->logicalIndex(visual)));
}

void TfrmDBGrid::setGridLines(GridLines lines) {
  grid_->setShowGrid(lines != GridLines::None);
  grid_->setStyleSheet(lines == GridLines::Horizontal
                           ? QStringLiteral("QTableView { gridline-color: transparent; }"
                                            "QTableView::item { border-bottom: 1px solid gray; }")
                       : lines == GridLines::Vertical
                           ? QStringLiteral("QTableView { gridline-color: transparent; }"
                                            "QTableView::item { border-right: 1px solid gray; }")
                           : QString());
}

void TfrmDBGrid::SetGrid5Click() {
  // Qt draws the alternate colour on even rows counted from 0, the rows with an even
  // record number; the base colour goes to the odd record numbers instead.
  QPalette colours = grid_->palette();
  if (alternateRows_->isChecked()) {
    colours.setColor(QPalette::AlternateBase, palette().color(QPalette::Base));
    colours.setColor(QPalette::Base, ui::toQColor(kAlternateRowColor));
  } else {
    colours.setColor(QPalette::Base, palette().color(QPalette::Base));
  }
  grid_->setPalette(colours);
  grid_->setAlternatingRowColors(alternateRows_->isChecked());
  grid_->viewport()->update();
}

void TfrmDBGrid::mnuEnterClick() {
  enterMoves_ = enterMode_->isChecked() ? EnterMoves::NextColumn : EnterMoves::NextRecord;
}

void TfrmDBGrid::EditModeClick() {
  // A click chooses a cell; typing, F2, a double click or a click on the chosen cell edits.
  constexpr QAbstractItemView::EditTriggers kEditing =
      QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
      QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;
  if (!editMode_->isChecked()) grid_->closeCellEditor(ui::DataGrid::TypedText::Keep);
  grid_->setEditTriggers(editMode_->isChecked() ? kEditing : QAbstractItemView::NoEditTriggers);
}

bool TfrmDBGrid::finishTyping() { return grid_->closeCellEditor(ui::DataGrid::TypedText::Keep); }

void TfrmDBGrid::runOnRecords(const std::function<void(data::Recordset&)>& command) {
  if (!records_ || !finishTyping()) return;
  ui::runCommand(*context_.prompter, windowTitle(), [&] { command(*records_); },
                 [this](const QString& column) { return namedField(column); });
}

// Asked while a failure is being shown: a caption that cannot be read leaves the name.
ui::NamedField TfrmDBGrid::namedField(const QString& column) const {
  const int field = records_ ? records_->fieldIndex(column) : -1;
  const QString name = field < 0 ? column : records_->field(field).name;
  QString caption;
  try {
    caption = fieldCaption()(name);
  } catch (const data::DataError&) {
  }
  return {name, caption.isEmpty() ? name : caption};
}

void TfrmDBGrid::refreshClick() {
  runOnRecords([](data::Recordset& records) { records.requery(); });
  groupTree_->refresh();
}

void TfrmDBGrid::btnAddClick() {
  if (app_.formOrGrid) {
    notYetAvailable(QStringLiteral("数据窗体"));
    return;
  }
  addClick();
}

void TfrmDBGrid::btnModiClick() {
  if (app_.formOrGrid) {
    notYetAvailable(QStringLiteral("数据窗体"));
    return;
  }
  editMode_->setChecked(true);
  EditModeClick();
  grid_->setFocus();
  if (grid_->currentIndex().isValid()) grid_->edit(grid_->currentIndex());
}

void TfrmDBGrid::closewindowClick() {
  if (auto* child = qobject_cast<QMdiSubWindow*>(parentWidget()))
    child->close();
  else
    close();
}

void TfrmDBGrid::closeEvent(QCloseEvent* event) {
  if (!mayClose()) {
    event->ignore();
    return;
  }
  setWindowTitle(QString());
  grid_->setToolTip(QString());
  forgetGridWindow(this);
  QMainWindow::closeEvent(event);
}

bool TfrmDBGrid::mayClose() {
  if (!records_) return true;
  if (!finishTyping()) return false;
  if (!holdsChanges(*records_)) {
    records_->cancel();
    return true;
  }
  const ui::Button answer = context_.prompter->message(
      kCaption, QStringLiteral("正在编辑当前的数据记录，要保存退出吗?"), ui::Icon::Question,
      ui::Button::Yes | ui::Button::No | ui::Button::Cancel);
  if (answer == ui::Button::Cancel) return false;
  if (answer == ui::Button::No) {
    records_->cancel();
    return true;
  }
  ui::runCommand(*context_.prompter, windowTitle(), [this] { records_->post(); });
  return !data::isEditing(records_->state());
}

void TfrmDBGrid::notYetAvailable(const QString& caption) {
  context_.prompter->inform(kCaption, QStringLiteral("该功能模块尚未提供：") + caption);
}

}  // namespace qor::grid
