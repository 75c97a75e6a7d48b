/*
 * Lets the user choose which fields a query panel offers and in what order, stored as a
 * comma-joined list of field names. The constructor drops the USERID field and builds a checkable
 * list, a "全部" box that sets every row's tick, and ↑/↓ buttons that move the current row. The list
 * stays empty until loadFields reads the stored list for the node from usys_system and puts those
 * fields first. On "确定" the ticked names, in list order, go to the settings file under the title,
 * to the application context and back to usys_system, and the dialog then accepts.
 */
#include "stats/windows/TfrmQueryFiled.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/library/AppContext.h"
#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/settings/IniFile.h"

namespace qor::stats {
namespace {

// USERID is matched in any letter case, so "userid" is hidden too.
bool isOffered(const QueryField& field) {
  return field.name.compare(QStringLiteral("USERID"), Qt::CaseInsensitive) != 0;
}

}  // namespace

TfrmQueryFiled::TfrmQueryFiled(core::AppContext& context, QString title, int nodeId,
                               const QList<QueryField>& fields, QWidget* parent)
    : QDialog(parent), context_(context), title_(std::move(title)), nodeId_(nodeId) {
  // fields_ keeps the caller's order minus USERID, and loadFields lists its unmatched fields in
  // that order.
  for (const QueryField& field : fields)
    if (isOffered(field)) fields_.append(field);
  setObjectName(QStringLiteral("frmQueryFiled"));
  setWindowTitle(QStringLiteral("查询字段"));
  auto* layout = new QVBoxLayout(this);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("lstFields"));
  layout->addWidget(list_, 1);
  auto* moves = new QHBoxLayout;
  auto* all = new QCheckBox(QStringLiteral("全部"), this);
  all->setObjectName(QStringLiteral("chkAll"));
  auto* up = new QPushButton(QStringLiteral("↑"), this);
  up->setObjectName(QStringLiteral("btnUp"));
  auto* down = new QPushButton(QStringLiteral("↓"), this);
  down->setObjectName(QStringLiteral("btnDown"));
  moves->addWidget(all);
  moves->addStretch();
  moves->addWidget(up);
  moves->addWidget(down);
  layout->addLayout(moves);
  // The box only sets every row at once; unticking one row later leaves "全部" ticked.
  connect(all, &QCheckBox::toggled, this, [this](bool ticked) {
    for (int row = 0; row < list_->count(); ++row)
      list_->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  });
  connect(up, &QPushButton::clicked, this, [this] { moveCurrent(-1); });
  connect(down, &QPushButton::clicked, this, [this] { moveCurrent(1); });

  auto* buttons = new QDialogButtonBox(this);
  auto* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("btnOK"));
  auto* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &TfrmQueryFiled::btnOKClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void TfrmQueryFiled::loadFields() {
  QString stored;
  try {
    stored = context_.connection
                 ->scalar(core::librarySql(*context_.connection,
                                           QStringLiteral("select {QueryField} from {usys_system} "
                                                          "where {ID}=:HostID")),
                          {{QStringLiteral("HostID"), nodeId_}})
                 .toString();
  } catch (const data::DataError&) {
    // A library without the column lists every field unticked.
  }
  // Clearing first lets loadFields run again without duplicating rows.
  list_->clear();
  const auto add = [this](const QueryField& field, bool ticked) {
    auto* item = new QListWidgetItem(field.caption, list_);
    // The field name, not the caption, is kept under UserRole, and chosenFields reads it back from
    // there.
    item->setData(Qt::UserRole, field.name);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  };
  // Each stored name removes its first case-insensitive match from rest, so stored order decides
  // the ticked rows and repeated or unknown names add nothing; stored "B, a" with fields A,B,C
  // gives B and A ticked, then C unticked.
  QList<QueryField> rest = fields_;
  for (const QString& name : stored.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    for (int i = 0; i < rest.size(); ++i) {
      if (rest[i].name.compare(name.trimmed(), Qt::CaseInsensitive) != 0) continue;
      add(rest.takeAt(i), true);
      break;
    }
  }
  for (const QueryField& field : rest) add(field, false);
}

QString TfrmQueryFiled::chosenFields() const {
  QStringList chosen;
  for (int row = 0; row < list_->count(); ++row)
    if (list_->item(row)->checkState() == Qt::Checked)
      chosen << list_->item(row)->data(Qt::UserRole).toString();
  return chosen.join(QLatin1Char(','));
}

// Does nothing without a current row or when the step would leave the list, such as ↑ on row 0.
void TfrmQueryFiled::moveCurrent(int step) {
  const int row = list_->currentRow();
  const int target = row + step;
  if (row < 0 || target < 0 || target >= list_->count()) return;
  list_->insertItem(target, list_->takeItem(row));
  list_->setCurrentRow(target);
}

void TfrmQueryFiled::btnOKClick() {
  const QString fields = chosenFields();
  // The settings file and the context are written before the database, so they keep the list even
  // when the update fails.
  context_.settings->writeString(title_, QStringLiteral("QueryFieldList"), fields);
  context_.app.queryFields = fields;
  try {
    context_.connection->exec(
        core::librarySql(*context_.connection,
                         QStringLiteral("update {usys_system} set {QueryField}=:FieldList "
                                        "where {ID}=:HostID")),
        {{QStringLiteral("FieldList"), fields}, {QStringLiteral("HostID"), nodeId_}});
  } catch (const data::DataError&) {
    // The list stays in the settings file and for this session.
  }
  accept();
}

}  // namespace qor::stats
