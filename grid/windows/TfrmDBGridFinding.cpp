// The find bar and the group tree of a grid window.
#include <QHBoxLayout>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "grid/GridRecordsModel.h"
#include "grid/windows/FindBar.h"
#include "grid/windows/GroupPanel.h"
#include "grid/windows/GroupTree.h"
#include "grid/windows/TfrmCheck.h"
#include "grid/windows/TfrmLocate.h"
#include "grid/windows/TfrmReplace.h"
#include "grid/windows/TfrmDBGrid.h"
#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"
#include "platform/ui/DataGrid.h"

namespace qor::grid {

void TfrmDBGrid::buildFinding(QWidget& central, QHBoxLayout& columns, QVBoxLayout& rows) {
  findBar_ = new FindBar(*context_.connection, *context_.prompter, &central);
  findBar_->hide();
  rows.addWidget(findBar_);
  groupTree_ = new GroupTree(*context_.connection, *context_.prompter, *context_.settings,
                             context_.app.groupShowsCounts, &central);
  columns.addWidget(groupTree_);
  columns.addWidget(groupTree_->showButton());
  connect(groupTree_, &GroupTree::savedToFile, this,
          [this](const QString& path) { host_.openUrl(QUrl::fromLocalFile(path)); });
  connect(grid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    const int field = model_ ? model_->fieldIndexOfColumn(index.column()) : -1;
    if (field >= 0) findBar_->takeCellValue(records_->field(field).name, index.data().toString());
  });
}

QList<OfferedField> TfrmDBGrid::offeredFields() const {
  const FieldCaption caption = fieldCaption();
  QList<OfferedField> fields;
  for (int index = 0; index < records_->fieldCount(); ++index) {
    const data::Field& field = records_->field(index);
    if (!field.calculated && isSearchableKind(field.kind, FieldSelector::GridWindow))
      fields.append({field.name, caption(field.name), field.kind});
  }
  return fields;
}

void TfrmDBGrid::attachFinding() {
  // The dialogs list the fields of one application: a window shown for another makes them anew.
  delete locateDialog_;
  delete replaceDialog_;
  locateDialog_ = nullptr;
  replaceDialog_ = nullptr;
  const QList<OfferedField> fields = offeredFields();
  const QString windowFilter = recordFilter(fullFilter_);
  findBar_->attach(records_, table_, fields, windowFilter);
  const BoundCondition treeCondition = groupTreeCondition(*context_.connection, fullFilter_, restriction_);
  const bool wholeTable = restriction_.isEmpty() && modeCondition_.text.isEmpty();
  groupTree_->attach({records_, table_, app_.title, app_.groupHint, fields, treeCondition.text,
                      treeCondition.params, windowFilter, wholeTable});
  groupTree_->loadGroupSettings();
}

void TfrmDBGrid::locateClick() {
  if (!records_) return;
  if (!locateDialog_)
    locateDialog_ = new TfrmLocate(*context_.prompter, fieldCaption(), this);
  locateDialog_->locateIn(*records_);
}

void TfrmDBGrid::mnuRepClick() {
  if (!records_) return;
  if (!replaceDialog_)
    replaceDialog_ = new TfrmReplace(*context_.connection, *context_.prompter, fieldCaption(), this);
  replaceDialog_->replaceIn(*records_);
}

FieldCaption TfrmDBGrid::fieldCaption() const {
  return dictionaryCaption(*context_.connection, context_.state.libraryKind(), app_.title);
}

void TfrmDBGrid::checkDuplicatesClick() {
  if (records_) checkDuplicates(context_, table_, app_.title, TableAccess::ReadOnly, this);
}

void TfrmDBGrid::ToolButton1Click() { findBar_->setVisible(!findBar_->isVisible()); }

void TfrmDBGrid::btnGroupClick() {
  if (!records_) return;
  if (editGroupSettings(*context_.settings, app_.title, offeredFields(), this))
    groupTree_->loadGroupSettings();
}

}  // namespace qor::grid
