/*
 * Edits the detail-table relations of one master application: the usys_mastdetail rows whose ID is
 * the master's appId. They are shown one at a time on the definition page and all together in the
 * grid of the second page. The constructor only builds widgets and installs the recordset hooks;
 * FormCreate must run next to open the rows and bind the controls, as showRelationEditor does
 * before exec. Inserts, posts and deletes go through the navigator. The hooks cap the number of
 * details, number new ones, check and normalise a row before it is stored, and ask before a
 * delete; the status bar recounts the details after changes.
 */
#include "definition/windows/TfrmRelation.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/dictionary/ApplicationChecks.h"
#include "core/schema/SystemTables.h"
#include "definition/DetailRelations.h"
#include "definition/ProgramFolderPath.h"
#include "definition/windows/ColumnOrder.h"
#include "definition/windows/ComboItems.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Named.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/RecordBinder.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/RecordNavigator.h"

namespace qor::definition {
namespace {

const QString kCaption = QStringLiteral("系统提示");
const QString kWindowCaption = QStringLiteral("主子表关联定义");

// Each field name is also the object name of its control on the definition page. FormCreate binds
// controls by that name, and beforePost focuses the control named by a problem. The array order is
// also the grid's column order.
struct Column {
  const char* field;
  const char* label;  // on the definition page
  const char* title;  // in the list of details
};
constexpr Column kColumns[] = {{"DetailTitle", "子表标题", "标题"},
                               {"SecondTable", "子表名称", "子表名称"},
                               {"MField1", "主表关联项1", "主表关联1"},
                               {"DField1", "子表关联项1", "子表关联1"},
                               {"MField2", "主表关联项2", "主表关联2"},
                               {"DField2", "子表关联项2", "子表关联2"},
                               {"sFilter", "条件", "条件"},
                               {"DetailId", "子表编号", "子表编号"}};

// The lookup is linear; a field not in kColumns gets an empty label.
QString labelOf(const char* field) {
  for (const Column& column : kColumns)
    if (QLatin1String(column.field) == QLatin1String(field)) return QString::fromUtf8(column.label);
  return QString();
}

// The field names of a table, or none when it cannot be read.
QStringList fieldNames(data::Connection& connection, const QString& table) {
  QStringList names;
  // A blank table name gives no fields without running a query.
  if (table.trimmed().isEmpty()) return names;
  try {
    // The always-false condition returns no rows but still exposes the table's columns.
    const auto fields = data::openRecordset(
        connection, QStringLiteral("select * from ") + connection.dialect().quote(table.trimmed()) +
                        QStringLiteral(" where 1=0"));
    for (int i = 0; i < fields->fieldCount(); ++i) names.append(fields->field(i).name);
  } catch (const data::DataError& error) {
    // A missing table or a rejected statement gives an empty list; any other data error is passed
    // on to the caller's runCommand.
    if (!error.is(data::DataErrorKind::MissingTable) && !error.is(data::DataErrorKind::Statement))
      throw;
  }
  return names;
}

}  // namespace

TfrmRelation::TfrmRelation(data::Connection& connection, ui::Prompter& prompter,
                           RelationMaster master, QWidget* parent)
    : QDialog(parent), connection_(connection), prompter_(prompter), master_(std::move(master)) {
  setObjectName(QStringLiteral("frmRelation"));
  setWindowTitle(kWindowCaption);
  // The hooks are installed before any widget exists, so they are in place when FormCreate opens
  // the rows.
  records_ = std::make_shared<data::Recordset>(connection_);
  records_->setBeforeInsert([this] { return beforeInsert(); });
  records_->setOnNewRecord([this] { newDetail(); });
  records_->setBeforePost([this] { return beforePost(); });
  records_->setBeforeDelete([this] { return confirmDelete(); });

  // The field is read-only because the master stays fixed for the whole window.
  titleEdit_ = ui::named(new QLineEdit(master_.title, this), "edtTitle");
  titleEdit_->setReadOnly(true);
  auto* head = new QFormLayout;
  head->addRow(QStringLiteral("窗体名称"), titleEdit_);
  pages_ = ui::named(new QTabWidget(this), "PageControl1");
  pages_->addTab(buildDefinitionPage(), QStringLiteral("关系定义"));
  pages_->addTab(buildListPage(), QStringLiteral("已定义关系"));
  navigator_ = ui::named(new ui::RecordNavigator(prompter_, kWindowCaption, this), "DBNavigator1");
  navigator_->setToolTip(QStringLiteral("数据管理"));
  auto* close = ui::named(new QPushButton(QStringLiteral("关闭"), this), "btnClose");
  auto* status = ui::named(new QStatusBar(this), "StatusBar1");
  status_ = new QLabel(status);
  status->addWidget(status_, 1);
  auto* commands = new QHBoxLayout;
  commands->addWidget(navigator_);
  commands->addLayout(ui::buttonRow({close}));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(head);
  layout->addWidget(pages_, 1);
  layout->addLayout(commands);
  layout->addWidget(status);
  resize(520, 420);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmRelation::~TfrmRelation() = default;

QComboBox* TfrmRelation::fieldCombo(const char* name) {
  auto* box = ui::named(new QComboBox(this), name);
  // The box is editable so a field or table name not in the list can be typed.
  box->setEditable(true);
  return box;
}

QWidget* TfrmRelation::buildDefinitionPage() {
  auto* page = ui::named(new QWidget(this), "TabSheet1");
  auto* form = new QFormLayout(page);
  form->addRow(labelOf("DetailTitle"), ui::named(new QLineEdit(page), "DetailTitle"));
  secondTable_ = fieldCombo("SecondTable");
  browse_ = ui::named(new QPushButton(QStringLiteral("..."), page), "btnBrowse");
  // The browse button is shown only when fillTableList cannot read the table list.
  browse_->hide();
  auto* tableRow = new QHBoxLayout;
  tableRow->addWidget(secondTable_, 1);
  tableRow->addWidget(browse_);
  form->addRow(labelOf("SecondTable"), tableRow);
  masterField1_ = fieldCombo("MField1");
  detailField1_ = fieldCombo("DField1");
  masterField2_ = fieldCombo("MField2");
  detailField2_ = fieldCombo("DField2");
  for (QComboBox* box : {masterField1_, detailField1_, masterField2_, detailField2_})
    form->addRow(labelOf(box->objectName().toLatin1().constData()), box);
  // The filter and detail-number edits have no member; FormCreate finds them by name.
  form->addRow(labelOf("sFilter"), ui::named(new QLineEdit(page), "sFilter"));
  form->addRow(labelOf("DetailId"), ui::named(new QLineEdit(page), "DetailId"));
  form->addRow(new QLabel(QStringLiteral("(注:相关联的数据项应具有相同的数据类型)"), page));
  // currentTextChanged fires for typed and programmatic changes alike, so the detail field lists
  // follow whatever table the box holds.
  connect(secondTable_, &QComboBox::currentTextChanged, this, &TfrmRelation::SecondTableChange);
  connect(browse_, &QPushButton::clicked, this, &TfrmRelation::btnBrowseClick);
  return page;
}

QWidget* TfrmRelation::buildListPage() {
  grid_ = ui::named(new ui::DataGrid(this), "DBGrid1");
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  return grid_;
}

void TfrmRelation::FormCreate() {
  // This selects only this master's rows, ordered by detail number.
  records_->setSql(
      QStringLiteral("select * from usys_mastdetail where ID=:HostID order by DetailId"),
      {{QStringLiteral("HostID"), master_.appId}});
  // All database work runs as one command. On failure the method returns before the grid, binder
  // and navigator are set up, and the window opens with nothing bound.
  const bool opened = ui::runCommand(prompter_, kWindowCaption, [this] {
    records_->open();
    // Every field is hidden first; then only the kColumns fields are shown, with their list
    // titles. A listed field missing from the table is skipped.
    for (int i = 0; i < records_->fieldCount(); ++i) records_->field(i).visible = false;
    for (const Column& column : kColumns) {
      const int index = records_->fieldIndex(QLatin1String(column.field));
      if (index < 0) continue;
      records_->field(index).visible = true;
      records_->field(index).displayLabel = QString::fromUtf8(column.title);
    }
    const QStringList masterFields =
        fieldNames(connection_, relationMasterTable(connection_, master_.title));
    replaceChoices(*masterField1_, masterFields);
    replaceChoices(*masterField2_, masterFields);
  });
  if (!opened) return;
  fillTableList();
  const data::RecordsetModel* model = ui::showRecordsInGrid(
      *grid_, records_,
      [this](const auto& move) { ui::runCommand(prompter_, kWindowCaption, move); });
  QStringList order;
  for (const Column& column : kColumns) order.append(QLatin1String(column.field));
  showColumnsInOrder(*grid_, *model, order);
  binder_ = new ui::RecordBinder(*records_, prompter_, this);
  for (const Column& column : kColumns) {
    // findChild searches the whole dialog by the column's field name. A QLineEdit or QComboBox
    // found is bound to that field; any other widget is left unbound.
    auto* control = findChild<QWidget*>(QLatin1String(column.field));
    if (auto* edit = qobject_cast<QLineEdit*>(control)) binder_->bind(edit, control->objectName());
    if (auto* box = qobject_cast<QComboBox*>(control)) binder_->bind(box, control->objectName());
  }
  binder_->refresh();
  navigator_->setRecordset(records_.get());
  // The count is refreshed after posts, deletes, reloads and state changes.
  for (auto signal : {&data::Recordset::afterPost, &data::Recordset::afterDelete,
                      &data::Recordset::rowsReset, &data::Recordset::stateChanged})
    connect(records_.get(), signal, this, &TfrmRelation::showDetailCount);
  showDetailCount();
}

void TfrmRelation::fillTableList() {
  try {
    // System tables are left out of the choices.
    replaceChoices(*secondTable_, core::withoutSystemTables(connection_.tables()));
  } catch (const data::DataError&) {
    // A source that lists no tables: the detail is picked as a desktop-database file.
    browse_->show();
  }
}

void TfrmRelation::SecondTableChange(const QString& table) {
  // Blank text leaves the detail field lists as they were.
  if (table.trimmed().isEmpty()) return;
  QStringList names;
  if (!ui::runCommand(prompter_, kWindowCaption, [&] { names = fieldNames(connection_, table); }))
    return;
  replaceChoices(*detailField1_, names);
  replaceChoices(*detailField2_, names);
}

void TfrmRelation::btnBrowseClick() {
  const auto file = prompter_.openFile(QStringLiteral("选择库文件"), master_.programFolder,
                                       QStringLiteral("数据库文件(*.db;*.dbf)|*.db;*.dbf"));
  if (!file) return;
  // The chosen file is stored through storedProgramPath against the program folder, not as the raw
  // path.
  secondTable_->setEditText(storedProgramPath(file->path, master_.programFolder));
}

// The details counted are those stored, so a new one is numbered after them whatever the
// window shows meanwhile.
bool TfrmRelation::beforeInsert() {
  int stored = 0;
  if (!ui::runCommand(prompter_, kWindowCaption,
                      [&] { stored = core::CountDetails(connection_, master_.appId); }))
    return false;
  // The insert is refused when kMaxDetails details are stored or when counting fails.
  if (stored < kMaxDetails) return true;
  prompter_.message(kCaption, QStringLiteral("子表个数定义只能是10个"), ui::Icon::Warning);
  return false;
}

void TfrmRelation::newDetail() {
  // The new row belongs to this master and takes the next number after the stored details; with 3
  // stored, it gets DetailId 4.
  records_->setValue(QStringLiteral("ID"), master_.appId);
  records_->setValue(QStringLiteral("DetailId"),
                     core::CountDetails(connection_, master_.appId) + 1);
}

bool TfrmRelation::beforePost() {
  // detailProblem checks the table and title. On a problem the row is not posted, the definition
  // page comes forward and the control named by problem->field gets focus.
  const auto problem = detailProblem(records_->value(QStringLiteral("SecondTable")).toString(),
                                     records_->value(QStringLiteral("DetailTitle")).toString());
  if (problem) {
    prompter_.message(kCaption, problem->message, ui::Icon::Warning);
    pages_->setCurrentIndex(0);
    if (auto* control = findChild<QWidget*>(problem->field)) control->setFocus();
    return false;
  }
  // The four link fields are rewritten into their stored form before posting.
  for (const char* link : {"MField1", "MField2", "DField1", "DField2"})
    records_->setValue(QLatin1String(link),
                       storedLinkField(records_->value(QLatin1String(link)).toString()));
  return true;
}

bool TfrmRelation::confirmDelete() {
  // Only an explicit Yes lets the delete go ahead.
  return prompter_.message(kCaption, QStringLiteral("确定要删除这条数据吗?"), ui::Icon::Question,
                           ui::Button::Yes | ui::Button::No) == ui::Button::Yes;
}

void TfrmRelation::showDetailCount() {
  // A closed recordset, for example after FormCreate failed, shows 0. Otherwise the text reads
  // like [title]子表个数：2.
  const int count = records_->isOpen() ? records_->recordCount() : 0;
  status_->setText(u'[' + master_.title + QStringLiteral("]子表个数：") + QString::number(count));
}

void showRelationEditor(data::Connection& connection, ui::Prompter& prompter,
                        const RelationMaster& master, QWidget* parent) {
  TfrmRelation window(connection, prompter, master, parent);
  // FormCreate must run between construction and exec; the modal result is ignored.
  window.FormCreate();
  window.exec();
}

}  // namespace qor::definition
