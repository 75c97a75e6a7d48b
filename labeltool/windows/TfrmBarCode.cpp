#include "labeltool/windows/TfrmBarCode.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include "labeltool/EquipmentFilter.h"
#include "labeltool/EquipmentQuery.h"
#include "labeltool/ExportFileName.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"
#include "platform/report/LabelReport.h"
#include "platform/report/LabelSheet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridFindDialog.h"
#include "platform/ui/GridXlsExport.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/RowIndicatorHeader.h"

namespace qor::labeltool {

namespace {

const QString kPromptCaption = QStringLiteral("系统提示");
// The caption of the standard error box, which shows the program's title.
const QString kErrorCaption = QStringLiteral("qorlabel");

QComboBox* filterList(QWidget* parent, const QString& name, int x) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->setEditable(true);
  list->setInsertPolicy(QComboBox::NoInsert);
  list->setGeometry(x, 12, 94, 21);
  return list;
}

void addLabel(QWidget* parent, const QString& text, int x) {
  auto* label = new QLabel(text, parent);
  label->move(x, 16);
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QIcon& glyph,
                    int x) {
  auto* button = new QPushButton(glyph, text, parent);
  button->setObjectName(name);
  button->setGeometry(x, 8, 75, 25);
  return button;
}

QIcon glyph(const QString& themeName, QStyle::StandardPixmap fallback) {
  return QIcon::fromTheme(themeName, QApplication::style()->standardIcon(fallback));
}

}  // namespace

TfrmBarCode::TfrmBarCode(const QString& folder, const QString& libraryPassword,
                         ui::Prompter& prompter, QWidget* parent)
    : QMainWindow(parent),
      folder_(folder),
      libraryPassword_(libraryPassword),
      prompter_(prompter),
      openFile_([](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }) {
  buildWindow();
  FormCreate();
}

TfrmBarCode::~TfrmBarCode() = default;

void TfrmBarCode::setFileOpener(std::function<void(const QString&)> opener) {
  openFile_ = std::move(opener);
}

void TfrmBarCode::buildWindow() {
  setObjectName(QStringLiteral("frmBarCode"));
  setWindowTitle(QStringLiteral("办公设备条码打印输出管理"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  QFont windowFont(QStringLiteral("宋体"));
  windowFont.setPixelSize(13);
  setFont(windowFont);
  resize(790, 525);
  move(screen()->geometry().center() - rect().center());

  auto* central = new QWidget(this);
  auto* top = new QWidget(central);
  top->setObjectName(QStringLiteral("Panel1"));
  top->setFixedHeight(41);
  auto* icon = new QLabel(top);
  icon->setObjectName(QStringLiteral("Image1"));
  icon->setGeometry(4, 4, 32, 32);
  icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
  addLabel(top, QStringLiteral("分类"), 43);
  categoryList_ = filterList(top, QStringLiteral("fl"), 75);
  addLabel(top, QStringLiteral("部门"), 173);
  departmentList_ = filterList(top, QStringLiteral("bm"), 203);
  addLabel(top, QStringLiteral("使用情况"), 299);
  stateList_ = filterList(top, QStringLiteral("state"), 354);
  auto* query = button(top, QStringLiteral("btnQuery"), QStringLiteral("查询"),
                       glyph(QStringLiteral("edit-find"), QStyle::SP_FileDialogContentsView), 472);
  auto* print =
      button(top, QStringLiteral("btnPrint"), QStringLiteral("打印"),
             glyph(QStringLiteral("document-print"), QStyle::SP_FileDialogDetailedView), 552);
  auto* excel =
      button(top, QStringLiteral("btnExcel"), QStringLiteral("Excel"),
             glyph(QStringLiteral("x-office-spreadsheet"), QStyle::SP_DialogSaveButton), 632);
  connect(query, &QPushButton::clicked, this, &TfrmBarCode::btnQueryClick);
  connect(print, &QPushButton::clicked, this, &TfrmBarCode::btnPrintClick);
  connect(excel, &QPushButton::clicked, this, &TfrmBarCode::btnExcelClick);

  grid_ = new ui::DataGrid(central);
  grid_->setObjectName(QStringLiteral("DBGridEh1"));
  grid_->setFooterRowCount(1);  // one footer row, left blank
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setShowGrid(true);
  auto* indicator = new ui::RowIndicatorHeader(*grid_);
  indicator->setDefaultSectionSize(18);
  QHeaderView* titles = grid_->horizontalHeader();
  titles->setSectionsClickable(true);
  titles->setSectionResizeMode(QHeaderView::Interactive);
  titles->setHighlightSections(true);
  connect(titles, &QHeaderView::sectionClicked, this, &TfrmBarCode::DBGridEh1TitleBtnClick);
  auto* find = new QShortcut(QKeySequence::Find, grid_);
  connect(find, &QShortcut::activated, this, [this] {
    ui::GridFindDialog dialog(*grid_, prompter_, this);
    dialog.exec();
  });

  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(top);
  layout->addWidget(grid_);
  setCentralWidget(central);

  auto* title = new QLabel(QStringLiteral("办公设备管理"));
  title->setObjectName(QStringLiteral("StatusBar1Panel0"));
  title->setFixedWidth(200);
  auto* version = new QLabel(QStringLiteral("V1.0"));
  version->setObjectName(QStringLiteral("StatusBar1Panel1"));
  version->setFixedWidth(50);
  statusBar()->setObjectName(QStringLiteral("StatusBar1"));
  statusBar()->addWidget(title);
  statusBar()->addWidget(version);
  grid_->setFocus();
}

void TfrmBarCode::FormCreate() {
  if (openEquipment()) fillFilterLists();
}

void TfrmBarCode::showDataError(const QString& message) {
  prompter_.message(kErrorCaption, message, ui::Icon::Error, ui::Button::Ok, openFailure_);
}

bool TfrmBarCode::openEquipment() {
  const QString connectionString = data::ConnectionString::libraryFile(
      QDir(folder_).filePath(kLibraryFileName), libraryPassword_);
  connection_ = std::make_unique<data::Connection>();
  // A library that cannot be opened (missing, empty, of another kind) leaves the list
  // empty: it reports the failure, with the cause of the failed connect under it.
  try {
    connection_->open(connectionString);
  } catch (const data::DataError& e) {
    openFailure_ = e.message();
  }
  equipment_ = std::make_shared<data::Recordset>(*connection_);
  try {
    equipment_->setSql(kEquipmentSql);
    equipment_->open();
  } catch (const data::DataError& e) {
    showDataError(e.message());
    return false;
  }
  for (const EquipmentColumn& column : equipmentColumns()) {
    const int index = equipment_->fieldIndex(column.alias);
    if (index >= 0) equipment_->field(index).displayLabel = column.title;
  }
  model_ = new data::RecordsetModel(equipment_, this);
  grid_->setModel(model_);
  followCurrentRecord();
  for (int c = 0; c < model_->columnCount(); ++c) {
    const QString alias = equipment_->field(model_->fieldIndexOfColumn(c)).name;
    for (const EquipmentColumn& column : equipmentColumns())
      if (alias.compare(column.alias, Qt::CaseInsensitive) == 0)
        grid_->setColumnWidth(c, column.width);
  }
  return true;
}

void TfrmBarCode::followCurrentRecord() {
  // The grid's current row is the list's current record: a click moves the record, and a
  // sort or filter (which rebuild the model) leaves the grid on the record the list kept.
  const auto showRecord = [this](int row) {
    if (row < 0) return;
    const int column = grid_->currentIndex().isValid() ? grid_->currentIndex().column() : 0;
    grid_->setCurrentIndex(model_->index(row, column));
  };
  connect(model_, &data::RecordsetModel::currentRowChanged, grid_, showRecord);
  // Through the model, which the connection cannot outlive (the window's own members may
  // be gone while its children are being deleted).
  connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, model_,
          [this](const QModelIndex& current) {
            if (current.isValid()) model_->recordset().setRecNo(current.row() + 1);
          });
  showRecord(equipment_->recNo() - 1);
}

void TfrmBarCode::fillFilterLists() {
  data::Connection lists;
  try {
    lists.open(connection_->connectionString());
    const std::pair<QComboBox*, QString> sources[] = {{categoryList_, kCategoryListSql},
                                                      {departmentList_, kDepartmentListSql},
                                                      {stateList_, kStateListSql}};
    for (const auto& [list, sql] : sources) {
      list->clear();
      data::Recordset values(lists);
      values.setSql(sql);
      values.open();
      for (values.first(); !values.eof(); values.next()) {
        const QString value = values.value(0).toString();
        if (!value.trimmed().isEmpty()) list->addItem(value);
      }
      list->setCurrentIndex(-1);  // nothing chosen: any value
    }
  } catch (const data::DataError& e) {
    showDataError(e.message());
  }
}

std::optional<QString> TfrmBarCode::chosenValue(const QComboBox& list) const {
  // Text typed without choosing an entry adds no condition.
  const int index = list.currentIndex();
  if (index < 0 || list.currentText() != list.itemText(index)) return std::nullopt;
  return list.itemText(index);
}

void TfrmBarCode::btnQueryClick() {
  if (!equipment_ || !equipment_->isOpen()) return;
  try {
    equipment_->setFilter(equipmentFilter(chosenValue(*categoryList_),
                                          chosenValue(*departmentList_), chosenValue(*stateList_)));
    equipment_->setFiltered(true);
  } catch (const data::DataError& e) {
    showDataError(e.message());
  }
}

void TfrmBarCode::DBGridEh1TitleBtnClick(int column) {
  if (!model_) return;
  const int fieldIndex = model_->fieldIndexOfColumn(column);
  if (fieldIndex < 0) return;
  const QString alias = equipment_->field(fieldIndex).name;
  if (alias.isEmpty()) return;
  // Ascending first; a second click on an ascending column reverses it.
  const bool descending = model_->sortIndicator(column) == Qt::AscendingOrder;
  try {
    equipment_->setSort(alias + (descending ? QLatin1String(" DESC") : QLatin1String(" ASC")));
  } catch (const data::DataError&) {
    return;  // the list keeps its order
  }
  const Qt::SortOrder order = descending ? Qt::DescendingOrder : Qt::AscendingOrder;
  for (int c = 0; c < model_->columnCount(); ++c)
    model_->setSortIndicator(c, c == column ? std::optional(order) : std::nullopt);
  // Qt draws an ascending indicator as a down arrow; this grid's marker points up after
  // an ascending sort and down after a descending one.
  grid_->horizontalHeader()->setSortIndicatorShown(true);
  grid_->horizontalHeader()->setSortIndicator(
      column, descending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

std::shared_ptr<report::LabelSheet> TfrmBarCode::prepareLabelSheet() {
  QString error;
  const auto report = report::LabelReport::load(QDir(folder_).filePath(kReportFileName), &error);
  std::shared_ptr<report::LabelSheet> sheet;
  if (report) {
    QList<report::LabelRecord> records;
    const int rows = equipment_ && equipment_->isOpen() ? equipment_->recordCount() : 0;
    for (int row = 0; row < rows; ++row) {
      report::LabelRecord record;
      for (const EquipmentColumn& column : equipmentColumns()) {
        const int index = equipment_->fieldIndex(column.alias);
        record.insert(column.alias,
                      index < 0 ? QString() : equipment_->valueAt(row, index).toString());
      }
      records.append(record);
    }
    sheet = std::make_shared<report::LabelSheet>(*report, records);
    if (!sheet->prepare(&error)) sheet.reset();
  }
  // The message is the program's own; what is wrong with the report goes in its detail.
  if (!sheet)
    prompter_.message(kPromptCaption, QStringLiteral("报表文件bgsb.frm未发现错误!"),
                      ui::Icon::Warning, ui::Button::Ok, error);
  return sheet;
}

bool TfrmBarCode::printLabels(QPrinter& printer) {
  const auto sheet = prepareLabelSheet();
  if (!sheet) return false;
  sheet->print(printer);
  return true;
}

void TfrmBarCode::btnPrintClick() {
  const auto sheet = prepareLabelSheet();
  if (!sheet) return;
  auto* printer = new QPrinter(QPrinter::HighResolution);
  sheet->setUpPrinter(*printer);
  auto* preview = new QPrintPreviewDialog(printer, this);
  preview->setObjectName(QStringLiteral("labelPreview"));
  preview->setAttribute(Qt::WA_DeleteOnClose);
  connect(preview, &QPrintPreviewDialog::paintRequested, preview,
          [sheet](QPrinter* target) { sheet->print(*target); });
  connect(preview, &QObject::destroyed, [printer] { delete printer; });
  preview->open();
}

void TfrmBarCode::btnExcelClick() {
  const auto chosen =
      prompter_.saveFile(QString(), folder_, QStringLiteral("Excel文档(*.xls)|*.xls"), 1, {},
                         ui::ExistingFile::Replace);
  if (!chosen) return;
  const QString path = withXlsExtension(chosen->path);
  QString error, warning;
  if (!ui::exportGridToXls(*grid_, path, &error, &warning)) {
    showDataError(error);
    return;
  }
  if (!warning.isEmpty()) prompter_.message(kPromptCaption, warning, ui::Icon::Warning);
  if (prompter_.message(QStringLiteral("系统提示！"), path + QStringLiteral("文件已生成!打开吗？"),
                        ui::Icon::Information, ui::Button::Yes | ui::Button::No) == ui::Button::Yes)
    openFile_(path);
}

}  // namespace qor::labeltool
