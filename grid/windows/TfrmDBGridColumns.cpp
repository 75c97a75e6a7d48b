// The columns, footers, rights and commands of a grid window, built from the dictionary,
// the settings file and the user's rights.
#include <QAction>
#include <QHeaderView>
#include <QLabel>

#include "core/dictionary/CaptionServices.h"
#include "core/dictionary/ChoiceList.h"
#include "core/dictionary/FieldDescriptionServices.h"
#include "core/dictionary/StatisticsServices.h"
#include "definition/windows/TfrmGridField.h"
#include "definition/windows/TfrmTableDesign.h"
#include "grid/ColumnWidths.h"
#include "grid/GridRecordsModel.h"
#include "grid/windows/TfrmDBGrid.h"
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
  QStringList fields;
  for (const QString& name : settings.readString(section, QStringLiteral("FieldList")).split(u','))
    if (!name.trimmed().isEmpty()) fields.append(name.trimmed());
  if (fields.isEmpty())
    for (int i = 0; i < records.fieldCount(); ++i) fields.append(records.field(i).name);
  return fields;
}

// "xxkzm" holds the file extension of the attachment field "xx".
QString attachmentOfCompanion(const QString& field) {
  const qsizetype at = field.toLower().indexOf(QLatin1String("kzm"));
  return at < 0 ? QString() : field.left(at);
}

}  // namespace

// "视图": the custom view of the application's fields; the columns follow what it stores.
void TfrmDBGrid::viewClick() {
  if (!records_ || !records_->isOpen()) return;
  bool changed = false;
  ui::runCommand(*context_.prompter, windowTitle(), [&] {
    changed = definition::showGridViewEditor(context_, app_.title, *records_, definition::CalculatedPage::Shown, this);
  });
  if (changed) openData();
}

void TfrmDBGrid::buildColumns() {
  const bool bare = context_.state.bareLibrary;
  const int level = context_.user.level;
  data::Connection& connection = *context_.connection;
  const QString section = windowTitle();
  const QStringList fields = listedFields(*context_.settings, section, *records_);
  const bool checkFieldRights = !bare && level != 0 && !isOwner_ && canUpdate_;
  QString remark = remark_->text();

  for (int i = 0; i < records_->fieldCount(); ++i) records_->field(i).visible = false;
  QList<int> shown;
  for (const QString& name : fields) {
    const int index = records_->fieldIndex(name);
    if (index < 0 || name.compare(QLatin1String("ShareMemo"), Qt::CaseInsensitive) == 0) continue;
    data::Field& field = records_->field(index);
    if (field.calculated) continue;
    if (!bare && level != 0 && !isOwner_ &&
        !users::IsFieldReadable(connection, context_.user.userName, app_.number, field.name))
      continue;
    const QString attachment = attachmentOfCompanion(field.name);
    if (!attachment.isEmpty()) {
      if (records_->fieldIndex(attachment) >= 0) continue;
      remark += QStringLiteral("(\"") + attachment + QStringLiteral("\"双击打开!)  ");
    }
    if (field.kind == data::FieldKind::AutoInc) continue;
    if (checkFieldRights &&
        users::IsFieldWriteDenied(connection, context_.user.userName, app_.number, field.name))
      field.readOnly = true;
    if (level != 0 && field.name.compare(QLatin1String("UserID"), Qt::CaseInsensitive) == 0)
      field.readOnly = true;
    field.displayLabel = bare ? field.name : core::GetGridTitle(connection, app_.title, field.name);
    field.visible = true;
    shown.append(index);
  }
  showCalculatedColumns(shown);
  remark_->setText(remark);
  model_->refreshFields();
  applyColumnKinds();

  // The columns follow the order of the field list.
  QHeaderView* header = grid_->horizontalHeader();
  for (int position = 0; position < shown.size(); ++position)
    for (int column = 0; column < model_->columnCount(); ++column)
      if (model_->fieldIndexOfColumn(column) == shown[position]) {
        header->moveSection(header->visualIndex(column), position);
        break;
      }
  if (context_.settings->readBool(QStringLiteral("qor2000"), QStringLiteral("GridTitleAlign"), false))
    header->setDefaultAlignment(Qt::AlignCenter);
  sizeColumnsToContents(*grid_, *model_, kMaxColumnWidth);
  sizeCalculatedColumns();
  placeFooters();
  grid_->fitColumnsToFooters();
}

// What each column's cells are: read-only (drawn silver) or offering the field's value list
// as a pick list (not for dates).
void TfrmDBGrid::applyColumnKinds() {
  grid_->clearColumnSettings();
  const bool bare = context_.state.bareLibrary;
  data::Connection& connection = *context_.connection;
  for (int column = 0; column < model_->columnCount(); ++column) {
    const data::Field& field = records_->field(model_->fieldIndexOfColumn(column));
    if (!field.visible) continue;
    if (field.readOnly) grid_->setColumnAccess(column, ui::ColumnAccess::ReadOnly);
    applyFileColumnKind(column);
    if (bare) continue;
    if (data::isDateKind(field.kind)) continue;
    QString valueList = core::GetValueList(connection, app_.title, field.name);
    if (valueList.isEmpty() && !core::IsFieldDescribed(connection, app_.title, field.name))
      valueList = core::GetPublicValueList(connection, field.name);
    const QStringList items = core::choiceLines(valueList);
    if (!items.isEmpty()) grid_->setPickList(column, items);
  }
}

void TfrmDBGrid::placeFooters() {
  const bool everyNumber = context_.state.bareLibrary;
  core::FooterFields dictionary;
  if (!everyNumber) dictionary = core::GetFooterFields(*context_.connection, app_.title);
  struct Row {
    FooterKind kind;
    QStringList fields;
    QString label;
  };
  QList<Row> rows;
  if (everyNumber) {
    rows = {{FooterKind::Sum, {}, QStringLiteral("合计")}, {FooterKind::Average, {}, QStringLiteral("平均")}};
  } else {
    if (!dictionary.sum.isEmpty()) rows.append({FooterKind::Sum, dictionary.sum, QStringLiteral("合计")});
    if (!dictionary.avg.isEmpty()) rows.append({FooterKind::Average, dictionary.avg, QStringLiteral("平均")});
    if (!dictionary.count.isEmpty()) rows.append({FooterKind::Count, dictionary.count, QStringLiteral("记数")});
  }
  grid_->setFooterRowCount(static_cast<int>(rows.size()));
  const auto carries = [&](const Row& row, const data::Field& field) {
    if (!data::isNumericKind(field.kind)) return false;
    return everyNumber || row.fields.contains(field.name, Qt::CaseInsensitive);
  };
  // Each kind a field carries stands on its own row; rows it does not use stay empty.
  for (int column = 0; column < model_->columnCount(); ++column) {
    const data::Field& field = records_->field(model_->fieldIndexOfColumn(column));
    for (int r = 0; r < rows.size(); ++r)
      if (carries(rows[r], field)) grid_->showFooterValue(r, column, rows[r].kind);
  }
  const int first = grid_->horizontalHeader()->logicalIndex(0);
  if (first >= 0 && !data::isNumericKind(records_->field(model_->fieldIndexOfColumn(first)).kind))
    for (int r = 0; r < rows.size(); ++r) grid_->setFooterText(r, first, rows[r].label);
}

void TfrmDBGrid::changeTableClick() {
  if (definition::changeTableDesign(context_, table_, this)) showApplication(table_, app_.title, fullFilter_);
}

void TfrmDBGrid::applyRightsAndCommands() {
  remark_->clear();
  changeTable_->setVisible(context_.user.level == 0);
  detail_->setVisible(app_.formOrGrid);
  const bool bare = context_.state.bareLibrary;
  const users::UpdateRight update =
      users::GetUpdateRight(*context_.connection, context_.user, app_, context_.state.libraryKind());
  canUpdate_ = context_.user.level == 0 || update.canUpdate;
  isOwner_ = update.isOwner;
  records_->setReadOnly(!canUpdate_);
  addButton_->setVisible(canUpdate_);
  deleteButton_->setVisible(canUpdate_);
  modifyButton_->setVisible(canUpdate_);
  if (!canUpdate_) {
    editMode_->setChecked(false);
    EditModeClick();
  }
  for (QAction* action : {editMode_, deleteRecord_, copyMenu_, deleteAll_, deleteAllPopup_, multiRow_,
                          fileMenu_, appendRecord_, insertRecord_, carryMode_, replace_, importData_})
    action->setEnabled(canUpdate_);

  if (!bare) {
    QStringList captions;
    for (int i = 0; i < records_->fieldCount(); ++i) {
      const data::Field& field = records_->field(i);
      if (!data::isTextKind(field.kind) ||
          !core::IsDocFileField(*context_.connection, app_.title, field.name))
        continue;
      captions.append(core::GetGridTitle(*context_.connection, app_.title, field.name));
    }
    if (!captions.isEmpty())
      remark_->setText(QStringLiteral("(") + captions.join(QStringLiteral("、")) + QStringLiteral("双击打开)"));
    bool attachments = false;
    for (int i = 0; i < records_->fieldCount(); ++i)
      if (data::isBlobKind(records_->field(i).kind) &&
          records_->fieldIndex(records_->field(i).name + QStringLiteral("kzm")) >= 0)
        attachments = true;
    if (attachments) remark_->setText(remark_->text() + QStringLiteral("(双击可查看文档内容)"));
  }
  statButton_->setVisible(!bare && core::AppHasStatFields(*context_.connection, app_.title));
  if (app_.recordHint.isEmpty()) app_.recordHint = QStringLiteral("记录数");
}

void TfrmDBGrid::applyApplicationRights() {
  if (isOwner_) return;
  const users::AppRights rights =
      users::GetAppRights(*context_.connection, context_.user.userName, app_.number);
  addButton_->setVisible(rights.add);
  insertRecord_->setEnabled(rights.add);
  deleteButton_->setVisible(rights.remove);
  for (QAction* action : {deleteRecord_, deleteAll_, deleteAllPopup_}) action->setEnabled(rights.remove);
  modifyButton_->setVisible(rights.update);
  editMode_->setEnabled(rights.update);
  printButton_->setVisible(rights.print);
  printPreview_->setEnabled(rights.print);
  printPreviewPopup_->setEnabled(rights.print);
  exportData_->setEnabled(rights.exportData);
  dataExport_->setEnabled(rights.exportData);
  copyMenu_->setEnabled(rights.update && rights.add);
  multiRow_->setEnabled(rights.update && rights.remove && rights.add);
}

}  // namespace qor::grid
