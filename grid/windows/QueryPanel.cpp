#include "grid/windows/QueryPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "grid/windows/DatePicker.h"
#include "platform/ui/Prompter.h"

namespace qor::grid {

QueryPanel::QueryPanel(data::Connection& connection, ui::Prompter& prompter, ValueSource values,
                       const QList<QueryField>& fields, QWidget* parent)
    : QWidget(parent), connection_(connection), prompter_(prompter), values_(std::move(values)) {
  setObjectName(QStringLiteral("QueryPanel"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  int row = 0;
  int textColumn = 0;  // text fields stand two to a row
  for (int number = 0; number < fields.size(); ++number) {
    const QueryField& field = fields[number];
    Boxes boxes{field};
    boxes.from = addBox(QStringLiteral("QueryEdit%1").arg(number + 1), field.name);
    auto* caption = new QLabel(field.caption + QLatin1Char(':'), this);
    if (!hasUpperBound(field.kind)) {
      auto* browseButton = new QPushButton(QStringLiteral("浏览"), this);
      browseButton->setObjectName(QStringLiteral("btnBrowse%1").arg(number + 1));
      browseButton->setFixedWidth(48);
      const int column = textColumn * 3;
      grid->addWidget(caption, row, column);
      auto* box = new QHBoxLayout;
      box->addWidget(boxes.from);
      box->addWidget(browseButton);
      grid->addLayout(box, row, column + 1, 1, 2);
      connect(browseButton, &QPushButton::clicked, this,
              [this, number] { browse(boxes_[number]); });
      textColumn = 1 - textColumn;
      if (textColumn == 0) ++row;
    } else {
      if (textColumn == 1) ++row;
      textColumn = 0;
      boxes.to = addBox(QStringLiteral("QueryEditTo%1").arg(number + 1), field.name);
      const QString second = field.kind == data::FieldKind::DateTime ? QStringLiteral("至:")
                                                                     : QStringLiteral("小于等于:");
      grid->addWidget(caption, row, 0);
      grid->addWidget(boxes.from, row, 1);
      grid->addWidget(new QLabel(second, this), row, 3);
      grid->addWidget(boxes.to, row, 4);
      for (QLineEdit* box : {boxes.from, boxes.to}) {
        if (data::isNumericKind(field.kind))
          connect(box, &QLineEdit::textChanged, this, [this, box] { checkNumber(box); });
        else if (field.kind == data::FieldKind::Date || field.kind == data::FieldKind::DateTime)
          new DatePicker(box);
      }
      ++row;
    }
    boxes_.append(boxes);
  }

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  const auto button = [&](const QString& text, const QString& name, auto slot) {
    auto* pushButton = new QPushButton(text, this);
    pushButton->setObjectName(name);
    connect(pushButton, &QPushButton::clicked, this, slot);
    buttons->addWidget(pushButton);
  };
  button(QStringLiteral("查询"), QStringLiteral("btnPanelQuery"),
         [this] { emit queryRequested(entries()); });
  button(QStringLiteral("清除"), QStringLiteral("btnPanelClear"), [this] { clearBoxes(); });
  button(QStringLiteral("取消查询"), QStringLiteral("btnPanelCancel"),
         [this] { emit queryCancelled(); });
  button(QStringLiteral("关闭"), QStringLiteral("btnPanelClose"), [this] { hide(); });
  layout->addLayout(buttons);
}

QLineEdit* QueryPanel::addBox(const QString& name, const QString& hint) {
  auto* box = new QLineEdit(this);
  box->setObjectName(name);
  box->setToolTip(hint);
  return box;
}

// A number being typed may lack its digits yet ("-", ".", "1e"): it counts as a number when a
// digit typed next would make it one, so negative and fractional values can be entered.
void QueryPanel::checkNumber(QLineEdit* box) {
  bool number = true;
  if (!box->text().isEmpty()) (box->text() + u'0').toDouble(&number);
  if (number) return;
  prompter_.warn(QStringLiteral("系统提示"), QStringLiteral("输入非法的数值！"));
  box->clear();
}

void QueryPanel::browse(const Boxes& boxes) {
  ValueSource values = values_;
  values.field = boxes.field.name;
  const QString value = chooseValue(connection_, prompter_, values, boxes.field.caption, window());
  if (!value.isEmpty()) boxes.from->setText(value);
}

QList<PanelEntry> QueryPanel::entries() const {
  QList<PanelEntry> entries;
  for (const Boxes& boxes : boxes_)
    entries.append({boxes.field.name, boxes.field.kind, boxes.from->text(),
                    boxes.to ? boxes.to->text() : QString()});
  return entries;
}

void QueryPanel::clearBoxes() {
  for (const Boxes& boxes : boxes_) {
    boxes.from->clear();
    if (boxes.to) boxes.to->clear();
  }
}

}  // namespace qor::grid
