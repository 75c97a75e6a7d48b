// The "模板属性" page of the template window: which field goes to which bookmark or column.

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/library/AppContext.h"
#include "definition/TemplateMappings.h"
#include "definition/windows/TfrmTemplate.h"
#include "definition/windows/TitledColumns.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Named.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/RecordNavigator.h"

namespace qor::definition {
namespace {

const QString kCaption = QStringLiteral("系统提示");

}  // namespace

QWidget* TfrmTemplate::buildMappingPage() {
  auto* page = ui::named(new QWidget(this), "TabSheet2");
  mappingGrid_ = ui::named(new ui::DataGrid(page), "DBGrid2");
  navigator_ =
      ui::named(new ui::RecordNavigator(*context_.prompter, QStringLiteral("模板属性"), page),
                "DBNavigator1");
  // The back button goes through btnReturnClick, the same path as switching to the list tab by
  // hand.
  auto* back = ui::named(new QPushButton(QStringLiteral("返回模板列表"), page), "btnReturn");
  auto* commands = new QHBoxLayout;
  commands->addWidget(navigator_);
  commands->addStretch();
  commands->addWidget(back);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(mappingGrid_, 1);
  layout->addWidget(ui::named(
      new QLabel(
          QStringLiteral(
              "提示：书签后加\",起始位置,长度\"只写入取值的一部分，如日期字段的年份：书签名,1,4"),
          page),
      "Label1"));
  layout->addWidget(ui::named(
      new QLabel(QStringLiteral("书签后加\",日期大写\"把日期写成中文大写，如：书签名,日期大写"),
                 page),
      "Label2"));
  layout->addLayout(commands);
  connect(back, &QPushButton::clicked, this, &TfrmTemplate::btnReturnClick);
  return page;
}

void TfrmTemplate::btnPropertyClick() {
  // Nothing happens on an empty list. A pending template edit is posted first, so the values read
  // below are the stored ones, and a failed post stops here.
  if (templates_->isEmpty() || !ui::runCommand(*context_.prompter, windowTitle(), [this] {
        if (data::isEditing(templates_->state())) templates_->post();
      }))
    return;
  // The current template's Tableid, TableName and AppName, which generateTemplateMappings works
  // from.
  const MappedTemplate mapped{templates_->value(QStringLiteral("Tableid")).toInt(),
                              templates_->value(QStringLiteral("TableName")).toString(),
                              templates_->value(QStringLiteral("AppName")).toString()};
  try {
    generateTemplateMappings(*context_.connection, registry(), mapped);
  } catch (const data::DataError& error) {
    context_.prompter->message(kCaption, QStringLiteral("数据表不存在..."), ui::Icon::Error,
                               ui::Button::Ok, error.message());
    return;
  }
  // Opening the mappings runs inside runCommand, so a failed open is shown and the page stays
  // disabled.
  ui::runCommand(*context_.prompter, windowTitle(), [this, &mapped] { showMappings(mapped.id); });
}

void TfrmTemplate::showMappings(int templateId) {
  auto records = std::make_shared<data::Recordset>(*context_.connection);
  // Reads the registry's mapping table, with the template id bound to the :TableId parameter
  // rather than written into the SQL text.
  records->setSql(QStringLiteral("select * from ") + registry().mappingTable +
                      QStringLiteral(" where Tableid=:TableId"),
                  {{QStringLiteral("TableId"), templateId}});
  records->open();
  records->setOnNewRecord([this] { newMapping(); });
  records->setBeforeDelete([this] { return confirmMappingDelete(); });
  // Kept so that newMapping stamps every new mapping row with this template's id.
  mappedTemplate_ = templateId;
  mappings_ = records;
  showTitledColumns(
      *mappingGrid_, mappings_,
      {{QStringLiteral("Field"), QStringLiteral("字段")},
       {registry().mappingColumn, registry().mappingTitle}},
      [this](const auto& move) { ui::runCommand(*context_.prompter, windowTitle(), move); });
  // The navigator moves to the new recordset along with the grid.
  navigator_->setRecordset(mappings_.get());
  // The tab is enabled and shown only after the open has succeeded.
  pages_->setTabEnabled(1, true);
  pages_->setCurrentIndex(1);
}

void TfrmTemplate::newMapping() { mappings_->setValue(QStringLiteral("Tableid"), mappedTemplate_); }

bool TfrmTemplate::confirmMappingDelete() {
  return context_.prompter->message(kCaption, QStringLiteral("确定要删除这条模板属性吗?"),
                                    ui::Icon::Question,
                                    ui::Button::Yes | ui::Button::No) == ui::Button::Yes;
}

// The mapping page stays reachable only through 属性定义, which names its template.
void TfrmTemplate::btnReturnClick() {
  // A failed post keeps the user on the mapping page with the edit still pending.
  if (!postPendingEdits()) {
    pages_->setCurrentIndex(1);
    return;
  }
  pages_->setCurrentIndex(0);
  pages_->setTabEnabled(1, false);
}

}  // namespace qor::definition
