/*
 * Builds a query panel from the record set's queryable fields: text fields get one edit and a
 * browse button, other kinds get a from and an up-to edit. Query gathers the entries into a
 * condition through queryFilter and narrows the filter the set had when the panel was built. 取消查询
 * puts that filter back. Date edits use DateEntry; number edits are cleared with a warning when
 * they hold no number.
 */
#include "forms/windows/QueryPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "forms/windows/DateEntry.h"
#include "grid/FindConditions.h"
#include "grid/windows/TfrmBrowseFieldList.h"
#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/Prompter.h"

namespace qor::forms {
namespace {

// The panel asks about this many entries at the most.
constexpr int kMostEdits = 50;

// Surrounding blanks are allowed: " 12.5 " counts as a number, "12a" does not.
bool isNumber(const QString& text) {
  bool ok = false;
  text.trimmed().toDouble(&ok);
  return ok;
}

}  // namespace

QueryPanel::QueryPanel(const QueryPanelSource& source,
                       const std::function<QString(const QString&)>& captionOf, QWidget* parent)
    : QWidget(parent),
      source_(source),
      baseFilter_(source.records.isFiltered() ? source.records.filter() : QString()) {
  setObjectName(QStringLiteral("QueryPanel"));
  auto* grid = new QGridLayout;
  QList<data::Field> fields;
  for (int i = 0; i < source_.records.fieldCount(); ++i) fields << source_.records.field(i);
  for (const data::Field& field : queryFields(fields, source_.queryFieldList)) {
    const QueryKind kind = *queryKindOf(field.kind);
    const int needed = kind == QueryKind::Text ? 1 : 2;
    // Stops at the first field that does not fit: with 49 edits made, a range field needing 2 ends
    // the panel even if a later text field would fit.
    if (editCount_ + needed > kMostEdits) break;
    // The row's index, not a reference, goes into the browse lambda, because appending to rows_
    // may move its rows.
    const int line = int(rows_.size());
    const QString caption = captionOf(field.name);
    Row row{{field.name, kind, {}, {}}, addEdit(), nullptr};
    row.from->setToolTip(field.name);
    grid->addWidget(new QLabel(caption + u':', this), line, 0);
    grid->addWidget(row.from, line, 1);
    if (kind == QueryKind::Text) {
      auto* browseButton = new QPushButton(QStringLiteral("浏览"), this);
      browseButton->setObjectName(QStringLiteral("btnBrowse") + QString::number(line));
      grid->addWidget(browseButton, line, 2);
      connect(browseButton, &QPushButton::clicked, this,
              [this, line, caption] { browse(rows_[line], caption); });
    } else {
      row.upTo = addEdit();
      row.upTo->setToolTip(field.name);
      const bool dateTime = field.kind == data::FieldKind::DateTime;
      grid->addWidget(
          new QLabel(dateTime ? QStringLiteral("至:") : QStringLiteral("小于等于:"), this), line,
          2);
      grid->addWidget(row.upTo, line, 3);
      for (QLineEdit* edit : {row.from, row.upTo}) {
        // Date edits are left to DateEntry and get no number check.
        if (kind == QueryKind::Date) {
          new DateEntry(*edit);
          continue;
        }
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
          // An empty entry is allowed and ignored by the query; any other non-number is cleared
          // before the warning.
          if (edit->text().trimmed().isEmpty() || isNumber(edit->text())) return;
          edit->clear();
          source_.prompter.warn(QStringLiteral("系统提示"), QStringLiteral("输入非法的数值！"));
        });
      }
    }
    rows_.append(row);
  }

  auto* commands = new QHBoxLayout;
  const auto addCommand = [&](const char* name, const QString& caption,
                              const std::function<void()>& run) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    commands->addWidget(button);
    connect(button, &QPushButton::clicked, this, run);
  };
  addCommand("btnQuery", QStringLiteral("查询"), [this] { query(); });
  addCommand("btnClearQuery", QStringLiteral("清除"), [this] { clearEntries(); });
  addCommand("btnCancelQuery", QStringLiteral("取消查询"), [this] { cancelQuery(); });
  // Closing only hides the panel; the current filter stays.
  addCommand("btnCloseQuery", QStringLiteral("关闭"), [this] { hide(); });
  commands->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(commands);
}

QLineEdit* QueryPanel::addEdit() {
  auto* edit = new QLineEdit(this);
  // Edits are numbered in creation order, so a row's from and up-to edits get consecutive names.
  edit->setObjectName(QStringLiteral("QueryEdit") + QString::number(editCount_++));
  return edit;
}

// The values offered are those of the records the user may see.
void QueryPanel::browse(const Row& row, const QString& caption) {
  grid::ValueSource values{source_.table, row.entry.field, {}, {}};
  // With a restriction, only values from records whose restriction field equals the group are
  // offered, passed as the bound parameter Dept.
  if (!source_.restriction.isEmpty()) {
    values.condition =
        source_.connection.dialect().quote(source_.restriction.field) + QStringLiteral("=:Dept");
    values.conditionParams = {{QStringLiteral("Dept"), source_.restriction.group}};
  }
  const QString chosen =
      grid::chooseValue(source_.connection, source_.prompter, values, caption, window());
  // An empty choice, as when the chooser is closed, leaves the entry as it was.
  if (!chosen.isEmpty()) row.from->setText(chosen);
}

void QueryPanel::query() {
  QList<QueryEntry> entries;
  for (const Row& row : std::as_const(rows_))
    entries.append({row.entry.field, row.entry.kind, row.from->text(),
                    row.upTo ? row.upTo->text() : QString()});
  const QString condition = queryFilter(entries);
  // No entries give the base filter back, and the set stays filtered only while the resulting
  // filter is not empty.
  const QString filter =
      condition.isEmpty() ? baseFilter_ : grid::narrowedFilter(baseFilter_, condition);
  ui::runCommand(source_.prompter, window()->windowTitle(), [&] {
    source_.records.setFilter(filter);
    source_.records.setFiltered(!filter.isEmpty());
  });
}

// Only the entries are cleared; the filter in force is left until the next query or cancel.
void QueryPanel::clearEntries() {
  for (const Row& row : std::as_const(rows_)) {
    row.from->clear();
    if (row.upTo) row.upTo->clear();
  }
}

void QueryPanel::cancelQuery() {
  // Restores the filter taken at construction, dropping whatever the queries added.
  ui::runCommand(source_.prompter, window()->windowTitle(), [&] {
    source_.records.setFilter(baseFilter_);
    source_.records.setFiltered(!baseFilter_.isEmpty());
  });
}

}  // namespace qor::forms
