// 数据追加 and 数据插入: records brought into the grid's table from a file.
#include <QFileInfo>

#include "grid/RecordRules.h"
#include "grid/windows/TfrmDBGrid.h"
#include "platform/data/DataError.h"
#include "platform/data/DataText.h"
#include "platform/data/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"

namespace qor::grid {
namespace {

const QString kCaption = QStringLiteral("系统提示");
const QString kImportFilter = QStringLiteral(
    "All (*.db;*.dbf;*.xls;*.csv)|*.db;*.dbf;*.xls;*.csv|Paradox db (*.db)|*.db|"
    "XBase dbf (*.dbf)|*.dbf|Excel(*.xls)|*.xls|CSV(逗号分隔)|*.csv");

// The format names of the table files qordesk does not read yet, by upper-case extension.
QString tableFileFormat(const QString& extension) {
  if (extension == QLatin1String(".XLS")) return QStringLiteral("Excel(*.xls)");
  if (extension == QLatin1String(".DB")) return QStringLiteral("Paradox db (*.db)");
  return QStringLiteral("XBase dbf (*.dbf)");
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

void TfrmDBGrid::importFile() {
  if (!records_) return;
  const ImportScope importing(recordRules_.get());
  bool posted = true;
  runOnRecords([&posted](data::Recordset& rows) {
    if (!rows.isEmpty() && data::isEditing(rows.state())) rows.post();
    posted = !data::isEditing(rows.state());
  });
  if (!posted) return;
  const auto chosen = context_.prompter->openFile(QStringLiteral("选择库文件"), QString(), kImportFilter);
  if (!chosen) return;
  const QString extension = u'.' + QFileInfo(chosen->path).suffix().toUpper();
  if (extension == QLatin1String(".CSV"))
    importDataText(chosen->path);  // text files are always appended
  else
    notYetAvailable(tableFileFormat(extension));
}

void TfrmDBGrid::importDataText(const QString& fileName) {
  runOnRecords([&](data::Recordset& rows) {
    int imported = 0;
    try {
      const ui::WaitCursor wait;
      imported = data::ImportDataText(fileName, rows);
    } catch (const data::DataError& error) {
      // A file that cannot be read or names no column of the grid.
      if (!error.is(data::DataErrorKind::BadInput) && !error.is(data::DataErrorKind::CannotOpen)) throw;
      context_.prompter->message(kCaption, error.message(), ui::Icon::Warning);
      return;
    }
    context_.prompter->message(
        kCaption, QStringLiteral("共导入") + QString::number(imported) + QStringLiteral("条数据"),
        ui::Icon::Information);
  });
}

}  // namespace qor::grid
