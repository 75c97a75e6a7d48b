#include "grid/windows/DetailTabs.h"

#include <QHeaderView>

#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Prompter.h"

namespace qor::grid {
namespace {

constexpr int kMaxDetails = 9;
constexpr int kDetailFontSize = 11;

}  // namespace

struct DetailTabs::Detail {
  QString table;
  QString filter;
  QString masterField1, detailField1, masterField2, detailField2;
  std::shared_ptr<data::Recordset> records;
  data::RecordsetModel* model = nullptr;
  ui::DataGrid* grid = nullptr;
};

DetailTabs::DetailTabs(data::Connection& connection, ui::Prompter& prompter, QWidget* parent)
    : QTabWidget(parent), connection_(connection), prompter_(prompter) {
  setObjectName(QStringLiteral("PageControl1"));
  hide();
}

DetailTabs::~DetailTabs() = default;

void DetailTabs::removeAll() {
  clear();
  details_.clear();
  hide();
}

void DetailTabs::build(int appId) {
  removeAll();
  core::forEachRow(
      connection_,
      QStringLiteral("Select * from usys_mastdetail where id=:hostID order by  detailid"),
      {{QStringLiteral("hostID"), appId}}, [this](const data::Recordset& row) {
        const QString table = row.value(QStringLiteral("SecondTable")).toString().trimmed();
        if (table.isEmpty() || details_.size() == kMaxDetails) return;
        auto detail = std::make_unique<Detail>();
        detail->table = table;
        detail->filter = row.value(QStringLiteral("sFilter")).toString().trimmed();
        detail->masterField1 = row.value(QStringLiteral("MField1")).toString().trimmed();
        detail->detailField1 = row.value(QStringLiteral("DField1")).toString().trimmed();
        detail->masterField2 = row.value(QStringLiteral("MField2")).toString().trimmed();
        detail->detailField2 = row.value(QStringLiteral("DField2")).toString().trimmed();
        auto* grid = new ui::DataGrid(this);
        grid->setObjectName(QStringLiteral("DetailGrid") + QString::number(details_.size() + 1));
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        QFont font = grid->font();
        font.setPointSize(kDetailFontSize);
        grid->setFont(font);
        grid->horizontalHeader()->setFont(font);
        detail->grid = grid;
        addTab(grid, row.value(QStringLiteral("DetailTitle")).toString());
        details_.push_back(std::move(detail));
      });
  for (const auto& detail : details_) openDetail(*detail, nullptr);
  setVisible(!details_.empty());
}

bool DetailTabs::openDetail(Detail& detail, const data::Recordset* master) {
  QString sql = QStringLiteral("select * from ") + core::quotedName(connection_, detail.table);
  data::Params params;
  const auto bindPair = [&](const QString& masterField, const QString& detailField) {
    if (masterField.isEmpty() || detailField.isEmpty() || !master) return;
    sql += (params.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ")) +
           core::quotedName(connection_, detailField) + QStringLiteral(" = :HostMaster") +
           QString::number(params.size() + 1);
    params.append({QStringLiteral("HostMaster") + QString::number(params.size() + 1),
                   master->isEmpty() ? QVariant() : master->value(masterField)});
  };
  bindPair(detail.masterField1, detail.detailField1);
  if (!params.isEmpty()) bindPair(detail.masterField2, detail.detailField2);
  try {
    auto records = std::make_shared<data::Recordset>(connection_);
    records->setSql(sql, params);
    records->open();
    records->setReadOnly(true);
    if (!detail.filter.isEmpty()) {
      records->setFilter(detail.filter);
      records->setFiltered(true);
    }
    auto* model = new data::RecordsetModel(records, detail.grid);
    detail.grid->setModel(model);
    if (detail.model) detail.model->deleteLater();
    detail.model = model;
    detail.records = std::move(records);
  } catch (const data::DataError& error) {
    // Following the master is quiet about a detail table that cannot be read, but not
    // about a lost connection.
    if (!master || error.is(data::DataErrorKind::ConnectionLost))
      prompter_.message(QStringLiteral("系统提示"),
                        QStringLiteral("打开数据表") + detail.table + QStringLiteral("错误!"),
                        ui::Icon::Warning, ui::Button::Ok, error.message());
    return !error.is(data::DataErrorKind::ConnectionLost);
  }
  return true;
}

void DetailTabs::follow(const data::Recordset& master) {
  for (const auto& detail : details_)
    if (!detail->masterField1.isEmpty() && !detail->detailField1.isEmpty() &&
        !openDetail(*detail, &master))
      return;  // one box is enough when the library is gone
}

}  // namespace qor::grid
