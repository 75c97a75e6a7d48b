// The columns, footers and rights of a grid window, built from the dictionary, the settings
// file and the user's rights.
#include <QHeaderView>
#include <QLabel>

#include "core/dictionary/CaptionServices.h"
#include "core/dictionary/ChoiceList.h"
#include "core/dictionary/FieldDescriptionServices.h"
#include "core/dictionary/StatisticsServices.h"
#include "grid/ColumnWidths.h"
#include "grid/GridRecordsModel.h"
#include "grid/windows/TfrmDBGridParts.h"
#include "platform/data/Recordset.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/DataGrid.h"
#include "users/FieldRights.h"

namespace qor::grid {
namespace {

constexpr int kMaxColumnWidth = 150;

using FooterKind = data::RecordsetModel::FooterKind;

// The fields the columns show: the settings' FieldList, else every field in order.
QStringList listedFields(const settings::IniFile& settings, const QString& section,
                         const data::Recordset& records) {
  // The list is split on commas, trimmed, and empty names are dropped, e.g. "a, b,,c" gives a, b,
  // c. An empty list falls back to every field in recordset order.
  QStringList fields;
  for (const QString& name : settings.readString(section, QStringLiteral("FieldList")).split(u','))
    if (!name.trimmed().isEmpty()) fields.append(name.trimmed());
  if (fields.isEmpty())
    for (int i = 0; i < records.fieldCount(); ++i) fields.append(records.field(i).name);
  return fields;
}

// "xxkzm" holds the file extension of the attachment field "xx".
QString attachmentOfCompanion(const QString& field) {
  // The first "kzm" is searched for anywhere, ignoring case, e.g. "photoKZM" gives "photo". A name
  // starting with "kzm" gives an empty string and is not treated as a companion.
  const qsizetype at = field.toLower().indexOf(QLatin1String("kzm"));
  return at < 0 ? QString() : field.left(at);
}

}  // namespace

void TfrmDBGrid::buildColumns() {
  const bool bare = d_->context.state.bareLibrary;
  const int level = d_->context.user.level;
  data::Connection& connection = *d_->context.connection;
  const QString section = windowTitle();
  const QStringList fields = listedFields(*d_->context.settings, section, *d_->records);
  // canUpdate and isOwner are set by applyRightsAndCommands, so that must run before this. Write
  // denials are only checked for users who may update at all.
  const bool checkFieldRights = !bare && level != 0 && !d_->isOwner && d_->canUpdate;
  // The remark keeps what applyRightsAndCommands put there, and the attachment hints below are
  // appended to it.
  QString remark = d_->remark->text();

  // Every field is hidden first, so only fields that pass the checks below become columns.
  for (int i = 0; i < d_->records->fieldCount(); ++i) d_->records->field(i).visible = false;
  QList<int> shown;
  for (const QString& name : fields) {
    const int index = d_->records->fieldIndex(name);
    if (index < 0 || name.compare(QLatin1String("ShareMemo"), Qt::CaseInsensitive) == 0) continue;
    data::Field& field = d_->records->field(index);
    if (field.calculated) continue;
    if (!bare && level != 0 && !d_->isOwner &&
        !users::IsFieldReadable(connection, d_->context.user.userName, d_->app.number, field.name))
      continue;
    const QString attachment = attachmentOfCompanion(field.name);
    if (!attachment.isEmpty()) {
      // A companion whose attachment field exists is hidden. A companion without its field stays
      // visible and adds a double-click hint naming it.
      if (d_->records->fieldIndex(attachment) >= 0) continue;
      remark += QStringLiteral("(\"") + attachment + QStringLiteral("\"双击打开!)  ");
    }
    if (field.kind == data::FieldKind::AutoInc) continue;
    if (checkFieldRights && users::IsFieldWriteDenied(connection, d_->context.user.userName,
                                                      d_->app.number, field.name))
      field.readOnly = true;
    // UserID is writable only for level 0.
    if (level != 0 && field.name.compare(QLatin1String("UserID"), Qt::CaseInsensitive) == 0)
      field.readOnly = true;
    field.displayLabel =
        bare ? field.name : core::GetGridTitle(connection, d_->app.title, field.name);
    field.visible = true;
    shown.append(index);
  }
  d_->calculatedColumns.show(*d_->records, shown);
  d_->remark->setText(remark);
  d_->model->refreshFields();
  applyColumnKinds();

  // The columns follow the order of the field list.
  QHeaderView* header = d_->grid->horizontalHeader();
  // Each shown field's column is moved to its place in the list. E.g. shown = [5, 2] puts field
  // 5's column first and field 2's second.
  for (int position = 0; position < shown.size(); ++position)
    for (int column = 0; column < d_->model->columnCount(); ++column)
      if (d_->model->fieldIndexOfColumn(column) == shown[position]) {
        header->moveSection(header->visualIndex(column), position);
        break;
      }
  if (d_->context.settings->readBool(QStringLiteral("qor2000"), QStringLiteral("GridTitleAlign"),
                                     false))
    header->setDefaultAlignment(Qt::AlignCenter);
  // Columns are sized to their contents, but never wider than 150.
  sizeColumnsToContents(*d_->grid, *d_->model, kMaxColumnWidth);
  d_->calculatedColumns.size(*d_->grid, *d_->model, *d_->records);
  placeFooters();
  d_->grid->fitColumnsToFooters();
}

// What each column's cells are: read-only (drawn silver) or offering the field's value list
// as a pick list (not for dates); the contributions add theirs (attachments, links).
void TfrmDBGrid::applyColumnKinds() {
  // Earlier settings are cleared so a rebuild keeps no kinds from the previous columns.
  d_->grid->clearColumnSettings();
  const bool bare = d_->context.state.bareLibrary;
  data::Connection& connection = *d_->context.connection;
  for (int column = 0; column < d_->model->columnCount(); ++column) {
    const data::Field& field = d_->records->field(d_->model->fieldIndexOfColumn(column));
    if (!field.visible) continue;
    if (field.readOnly) d_->grid->setColumnAccess(column, ui::ColumnAccess::ReadOnly);
    // In a bare library, the read-only marking above is the only setting made.
    if (bare) continue;
    if (data::isDateKind(field.kind)) continue;
    // The application's own value list is used first. The public list is used only when that list
    // is empty and the field is not described for the application. An empty result sets no pick
    // list.
    QString valueList = core::GetValueList(connection, d_->app.title, field.name);
    if (valueList.isEmpty() && !core::IsFieldDescribed(connection, d_->app.title, field.name))
      valueList = core::GetPublicValueList(connection, field.name);
    const QStringList items = core::choiceLines(valueList);
    if (!items.isEmpty()) d_->grid->setPickList(column, items);
  }
  // The contributions run after the clear and the pick lists, so the kinds they set stay in place.
  for (const auto& contribution : d_->contributions) contribution->columnsBuilt();
}

void TfrmDBGrid::placeFooters() {
  // In a bare library, every numeric column gets a Sum and an Average row. Otherwise rows are made
  // only for non-empty dictionary lists, in the order Sum, Average, Count, e.g. only avg fields
  // give a single row 0 for Average.
  const bool everyNumber = d_->context.state.bareLibrary;
  core::FooterFields dictionary;
  if (!everyNumber) dictionary = core::GetFooterFields(*d_->context.connection, d_->app.title);
  struct Row {
    FooterKind kind;
    QStringList fields;
    QString label;
  };
  QList<Row> rows;
  if (everyNumber) {
    rows = {{FooterKind::Sum, {}, QStringLiteral("合计")},
            {FooterKind::Average, {}, QStringLiteral("平均")}};
  } else {
    if (!dictionary.sum.isEmpty())
      rows.append({FooterKind::Sum, dictionary.sum, QStringLiteral("合计")});
    if (!dictionary.avg.isEmpty())
      rows.append({FooterKind::Average, dictionary.avg, QStringLiteral("平均")});
    if (!dictionary.count.isEmpty())
      rows.append({FooterKind::Count, dictionary.count, QStringLiteral("记数")});
  }
  d_->grid->setFooterRowCount(static_cast<int>(rows.size()));
  const auto carries = [&](const Row& row, const data::Field& field) {
    if (!data::isNumericKind(field.kind)) return false;
    return everyNumber || row.fields.contains(field.name, Qt::CaseInsensitive);
  };
  // Each kind a field carries stands on its own row; rows it does not use stay empty.
  for (int column = 0; column < d_->model->columnCount(); ++column) {
    const data::Field& field = d_->records->field(d_->model->fieldIndexOfColumn(column));
    for (int r = 0; r < rows.size(); ++r)
      if (carries(rows[r], field)) d_->grid->showFooterValue(r, column, rows[r].kind);
  }
  // The labels go into the visually first column, and only when it is not numeric, so they never
  // replace a footer value.
  const int first = d_->grid->horizontalHeader()->logicalIndex(0);
  if (first >= 0 &&
      !data::isNumericKind(d_->records->field(d_->model->fieldIndexOfColumn(first)).kind))
    for (int r = 0; r < rows.size(); ++r) d_->grid->setFooterText(r, first, rows[r].label);
}

void TfrmDBGrid::applyRightsAndCommands() {
  core::AppContext& context = d_->context;
  data::Recordset& records = *d_->records;
  d_->remark->clear();
  const bool bare = context.state.bareLibrary;
  const users::UpdateRight update = users::GetUpdateRight(*context.connection, context.user,
                                                          d_->app, context.state.libraryKind());
  // Level 0 may always update; everyone else depends on the update right, and without it the
  // recordset becomes read-only.
  d_->canUpdate = context.user.level == 0 || update.canUpdate;
  d_->isOwner = update.isOwner;
  records.setReadOnly(!d_->canUpdate);
  // Application rights are only loaded for a user below level 0 who does not own the application,
  // outside a bare library.
  if (!bare && context.user.level != 0 && !d_->isOwner)
    d_->rights = users::GetAppRights(*context.connection, context.user.userName, d_->app.number);

  if (!bare) {
    QStringList captions;
    for (int i = 0; i < records.fieldCount(); ++i) {
      const data::Field& field = records.field(i);
      if (!data::isTextKind(field.kind) ||
          !core::IsDocFileField(*context.connection, d_->app.title, field.name))
        continue;
      captions.append(core::GetGridTitle(*context.connection, d_->app.title, field.name));
    }
    // The grid titles of the document fields are joined with "、" into one hint.
    if (!captions.isEmpty())
      d_->remark->setText(QStringLiteral("(") + captions.join(QStringLiteral("、")) +
                          QStringLiteral("双击打开)"));
    bool attachments = false;
    for (int i = 0; i < records.fieldCount(); ++i)
      if (data::isBlobKind(records.field(i).kind) &&
          records.fieldIndex(records.field(i).name + QStringLiteral("kzm")) >= 0)
        attachments = true;
    // The attachment hint follows the document hint, and it is added once however many attachment
    // fields there are.
    if (attachments)
      d_->remark->setText(d_->remark->text() + QStringLiteral("(双击可查看文档内容)"));
  }
  d_->statistics = !bare && core::AppHasStatFields(*context.connection, d_->app.title);
  // A default record hint is set only when the application gives none.
  if (d_->app.recordHint.isEmpty()) d_->app.recordHint = QStringLiteral("记录数");
}

}  // namespace qor::grid
