#include "grid/commands/RecordImport.h"

#include <QFileInfo>

#include "core/dictionary/CaptionServices.h"
#include "core/library/AppContext.h"
#include "grid/ImportColumns.h"
#include "grid/RecordRules.h"
#include "grid/TableFileImport.h"
#include "grid/commands/GridCommands.h"
#include "grid/commands/GridSurface.h"
#include "platform/data/DataError.h"
#include "platform/data/DataText.h"
#include "platform/data/Recordset.h"
#include "platform/data/RowsetXml.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"

namespace qor::grid {
namespace {

const QString kCaption = QStringLiteral("系统提示");
const QString kImportMenu = QStringLiteral("数据/导入数据");
// Workbooks of Excel 2007 and later (.xlsx) are offered beside the older .xls ones, and the
// XML files the grid's export writes.
const QString kImportFilter = QStringLiteral(
    "All (*.db;*.dbf;*.xls;*.xlsx;*.csv;*.xml)|*.db;*.dbf;*.xls;*.xlsx;*.csv;*.xml|"
    "Paradox db (*.db)|*.db|XBase dbf (*.dbf)|*.dbf|Excel(*.xls;*.xlsx)|*.xls;*.xlsx|"
    "CSV(逗号分隔)|*.csv|XML文档(*.xml)|*.xml");
const QString kDifferentFields =
    QStringLiteral("导入的表和当前表数据结构不同，要继续使用导入功能吗？");
const QString kConfirmImport = QStringLiteral("确定要导入数据吗？");
const QString kNothingInCommon = QStringLiteral(
    "数据导入失败，导入的收据表与在使用的表数据结构完全不同。\n"
    "您可使用数据转换功能，实现不同数据库结构的表间转换!");

QString importedCount(int count, const QStringList& leftOutColumns) {
  return QStringLiteral("共导入") + QString::number(count) + QStringLiteral("条数据") +
         leftOutColumnsText(leftOutColumns);
}

// A failure of the chosen file itself (unreadable, of another format, without tables),
// shown to the user; anything else is the library's and goes on up.
bool isFileFailure(const data::DataError& error) {
  return error.is(data::DataErrorKind::BadInput) || error.is(data::DataErrorKind::CannotOpen);
}

// The names an imported file's columns may carry to reach the grid's fields.
ImportColumns importColumns(const GridSurface& surface, const data::Recordset& rows) {
  const core::AppContext& context = surface.context();
  const core::CaptionMap captions =
      context.state.bareLibrary ? core::CaptionMap()
                                : core::GetCaptionMap(*context.connection, surface.app().title);
  return ImportColumns(rows, captions);
}

// Keeps the dictionary's record rules (new-record values, save checks) out of the records an
// import brings in, for the life of the object.
class ImportScope {
 public:
  explicit ImportScope(RecordRules* rules) : rules_(rules) {
    if (!rules_) return;
    before_ = rules_->mode();
    rules_->setMode(RulesMode::Importing);
  }
  ~ImportScope() {
    if (rules_) rules_->setMode(before_);
  }
  ImportScope(const ImportScope&) = delete;
  ImportScope& operator=(const ImportScope&) = delete;

 private:
  RecordRules* rules_;
  RulesMode before_ = RulesMode::Active;
};

}  // namespace

std::unique_ptr<GridContribution> RecordImport::contribute(GridSurface& surface,
                                                           GridCommands& commands) {
  auto import = std::make_unique<RecordImport>(surface);
  commands.addMenu(kImportMenu, 20, QStringLiteral("mnuImport"),
                   inOrdinaryGrid([](const GridCommandState& state) { return state.mayUpdate; }));
  const auto place = [&](const char* name, const QString& caption, int order,
                         NewRecordPlace where) {
    GridCommand command = gridCommand(QLatin1String(name), caption,
                                      [self = import.get(), where] { self->importFile(where); });
    command.menu = MenuPlace{kImportMenu, order};
    commands.add(std::move(command));
  };
  place("dataAppend", QStringLiteral("数据追加"), 10, NewRecordPlace::Append);
  place("datainsert", QStringLiteral("数据插入"), 20, NewRecordPlace::Insert);
  return import;
}

RecordImport::RecordImport(GridSurface& surface) : surface_(surface) {}

void RecordImport::importFile(NewRecordPlace place) {
  if (!surface_.records()) return;
  const ImportScope importing(surface_.recordRules());
  bool posted = false;  // stays false when saving the record being edited failed
  surface_.runOnRecords([&posted](data::Recordset& rows) {
    if (!rows.isEmpty() && data::isEditing(rows.state())) rows.post();
    posted = !data::isEditing(rows.state());
  });
  if (!posted) return;
  const auto chosen =
      surface_.context().prompter->openFile(QStringLiteral("选择库文件"), QString(), kImportFilter);
  if (!chosen) return;
  const QString extension = u'.' + QFileInfo(chosen->path).suffix().toUpper();
  const QString& path = chosen->path;
  // Text and XML files are always appended.
  if (extension == QLatin1String(".CSV")) {
    appendFromFile([this, &path](data::Recordset& rows) {
      const ImportColumns names = importColumns(surface_, rows);
      const data::DataTextImport imported = data::ImportDataText(
          path, rows, [&names](const QString& header) { return names.fieldOf(header); });
      return AppendedRecords{imported.records, imported.leftOutColumns};
    });
  } else if (extension == QLatin1String(".XML")) {
    appendFromFile([&path](data::Recordset& rows) {
      const data::RowsetXmlImport imported = data::loadRowsetXml(path, rows);
      return AppendedRecords{imported.records, imported.leftOutColumns};
    });
  } else {
    importTableFile(path, place);
  }
}

void RecordImport::importTableFile(const QString& fileName, NewRecordPlace place) {
  ui::Prompter& prompter = *surface_.context().prompter;
  surface_.runOnRecords([&](data::Recordset& rows) {
    std::unique_ptr<ImportTable> source;
    try {
      const ui::WaitCursor wait;
      source = std::make_unique<ImportTable>(fileName);
    } catch (const data::DataError& error) {
      if (!isFileFailure(error)) throw;
      prompter.message(kCaption, error.message(), ui::Icon::Warning);
      return;
    }
    const bool sameFields = hasSameFields(source->records(), rows);
    if (!prompter.confirm(kCaption, sameFields ? kConfirmImport : kDifferentFields)) return;
    CopiedRecords copied;
    try {
      const ui::WaitCursor wait;
      copied = copyRecords(source->records(), rows,
                           sameFields ? ColumnMatch::ByPosition : ColumnMatch::ByName,
                           importColumns(surface_, rows), place);
    } catch (const data::DataError& error) {
      if (!error.is(data::DataErrorKind::BadInput)) throw;
      prompter.error(kCaption, kNothingInCommon);
      return;
    }
    prompter.inform(kCaption, importedCount(copied.records, copied.leftOutColumns));
  });
}

void RecordImport::appendFromFile(
    const std::function<AppendedRecords(data::Recordset& rows)>& read) {
  ui::Prompter& prompter = *surface_.context().prompter;
  surface_.runOnRecords([&](data::Recordset& rows) {
    AppendedRecords imported;
    try {
      const ui::WaitCursor wait;
      imported = read(rows);
    } catch (const data::DataError& error) {
      // A file that cannot be read or names no column of the grid.
      if (!isFileFailure(error)) throw;
      prompter.message(kCaption, error.message(), ui::Icon::Warning);
      return;
    }
    prompter.inform(kCaption, importedCount(imported.records, imported.leftOutColumns));
  });
}

}  // namespace qor::grid
