#include "grid/windows/ClassRoster.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/sql/LibrarySql.h"
#include "grid/windows/GroupTree.h"
#include "grid/windows/TfrmPromotion.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/Prompter.h"

namespace qor::grid {
namespace {

const QString kCaption = QStringLiteral("系统提示");
constexpr int kKeyRole = Qt::UserRole;

}  // namespace

ClassRoster::ClassRoster(data::Connection& connection, ui::Prompter& prompter, QWidget* parent)
    : QWidget(parent), connection_(connection), prompter_(prompter) {
  setObjectName(QStringLiteral("PanelRoster"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QHBoxLayout;
  const auto button = [&](const QString& caption, const char* name) {
    auto* command = new QPushButton(caption, this);
    command->setObjectName(QLatin1String(name));
    bar->addWidget(command);
    return command;
  };
  QPushButton* graduate = button(QStringLiteral("毕业处理"), "btnGraduate");
  QPushButton* promote = button(QStringLiteral("升级处理"), "btnPromote");
  QPushButton* change = button(QStringLiteral("学生调班"), "btnChangeClass");
  commands_ = {graduate, change, promote};  // in the order of RosterCommand
  connect(graduate, &QPushButton::clicked, this, &ClassRoster::graduateClick);
  connect(promote, &QPushButton::clicked, this, &ClassRoster::changeClassClick);
  connect(change, &QPushButton::clicked, this, &ClassRoster::changeClassClick);
  connect(button(QStringLiteral("关闭"), "btnRosterClose"), &QPushButton::clicked, this,
          &ClassRoster::closeRequested);
  tickAll_ = new QCheckBox(QStringLiteral("全部选中"), this);
  tickAll_->setObjectName(QStringLiteral("chkAll"));
  tickAll_->setChecked(true);
  connect(tickAll_, &QCheckBox::clicked, this, &ClassRoster::tickAll);
  bar->addStretch(1);
  bar->addWidget(tickAll_);
  layout->addLayout(bar);
  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("ListView1"));
  list_->setRootIsDecorated(false);
  layout->addWidget(list_, 1);
}

void ClassRoster::attach(std::shared_ptr<data::Recordset> records, const RosterTable& table,
                         const FieldCaption& caption) {
  records_ = std::move(records);
  table_ = table;
  columns_.clear();
  QStringList titles;
  for (int index = 0; index < records_->fieldCount(); ++index) {
    const data::Field& field = records_->field(index);
    if (field.calculated || field.name.compare(table_.statusColumn, Qt::CaseInsensitive) == 0)
      continue;
    columns_ << field.name;
    titles << (field.name.toUpper() == QLatin1String("BH") ? QString() : caption(field.name));
  }
  list_->setColumnCount(int(titles.size()));
  list_->setHeaderLabels(titles);
  for (int command = 0; command < commands_.size(); ++command)
    commands_[command]->setVisible(command == int(table_.command));
  showClass(std::nullopt);
}

void ClassRoster::showClass(const std::optional<QString>& className) {
  className_ = className;
  list_->clear();
  if (className_) fillList();
  for (QPushButton* command : commands_) command->setEnabled(list_->topLevelItemCount() > 0);
}

void ClassRoster::followClassTree(GroupTree& tree) {
  connect(&tree, &GroupTree::nodeChosen, this, [this](const QStringList& values) {
    showClass(values.isEmpty() ? std::nullopt : std::optional(values.first()));
  });
  tree.showFixedLevel(table_.classColumn, QStringLiteral("班级分组"), 180);
}

void ClassRoster::fillList() {
  const int key = records_->fieldIndex(table_.keyColumn);
  const bool ticked = tickAll_->isChecked() && table_.command == RosterCommand::Promote;
  for (int row = 0; row < records_->recordCount(); ++row) {
    auto* item = new QTreeWidgetItem(list_);
    for (int column = 0; column < columns_.size(); ++column)
      item->setText(column,
                    records_->valueAt(row, records_->fieldIndex(columns_[column])).toString());
    item->setData(0, kKeyRole, records_->valueAt(row, key));
    item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
  }
}

void ClassRoster::tickAll(bool ticked) {
  for (int row = 0; row < list_->topLevelItemCount(); ++row)
    list_->topLevelItem(row)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
  tickAll_->setText(ticked ? QStringLiteral("全部清除") : QStringLiteral("全部选中"));
}

QList<int> ClassRoster::tickedRows() const {
  QList<int> rows;
  for (int row = list_->topLevelItemCount() - 1; row >= 0; --row)
    if (list_->topLevelItem(row)->checkState(0) == Qt::Checked) rows << row;
  return rows;
}

int ClassRoster::applyToTicked(const std::function<void(data::Recordset&)>& change) {
  int done = 0;
  ui::runCommand(prompter_, kCaption, [&] {
    for (const int row : tickedRows()) {
      QTreeWidgetItem* item = list_->topLevelItem(row);
      if (!records_->locate(table_.keyColumn, item->data(0, kKeyRole))) continue;
      records_->edit();
      change(*records_);
      records_->post();
      delete item;
      ++done;
    }
  });
  return done;
}

void ClassRoster::graduateClick() {
  if (!prompter_.confirm(kCaption, QStringLiteral("请确认要对选中的学生做毕业处理吗？"))) return;
  const int done = applyToTicked([this](data::Recordset& records) {
    records.setValue(table_.statusColumn, QStringLiteral("毕业"));
  });
  prompter_.inform(
      kCaption, QStringLiteral("共处理毕业学生") + QString::number(done) + QStringLiteral("名！"));
}

void ClassRoster::changeClassClick() {
  QStringList classes;
  const bool read = ui::runCommand(prompter_, kCaption, [&] {
    core::forEachRow(
        connection_,
        QStringLiteral("select ") + core::quotedName(connection_, QStringLiteral("班级名称")) +
            QStringLiteral(" from ") + core::quotedName(connection_, table_.classTable),
        {}, [&](const data::Recordset& row) { classes << row.value(0).toString(); });
  });
  if (!read) return;
  if (className_) classes.removeAll(*className_);
  const auto chosen = choosePromotionClass(classes, this);
  if (!chosen) return;
  const int done = applyToTicked(
      [&](data::Recordset& records) { records.setValue(table_.classColumn, *chosen); });
  prompter_.inform(kCaption, QStringLiteral("共完成") + QString::number(done) +
                                 QStringLiteral("名学生班级调整！"));
}

}  // namespace qor::grid
