#pragma once

#include <gtest/gtest.h>
#include <QString>
#include <QVariant>
#include <memory>

#include "core/library/AppContext.h"
#include "forms/windows/TfrmMdiChildNew.h"
#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"

namespace qor::test {

// The data form of the application over the table, opened as from the tree (or in the mode
// given, on the filter given) and shown.
inline std::unique_ptr<forms::TfrmMdiChildNew> openDataForm(core::AppContext& context,
                                                            const QString& table,
                                                            const QString& title,
                                                            const QString& mode = {},
                                                            const QString& filter = {}) {
  auto window =
      std::make_unique<forms::TfrmMdiChildNew>(context, table, title, mode, filter, nullptr);
  EXPECT_TRUE(window->isReady());
  window->show();
  return window;
}

// What the table holds in the column of the record numbered (编号) so.
inline QVariant storedValue(data::Connection& db, const QString& table, const QString& column,
                            const QString& number) {
  const data::Dialect& dialect = db.dialect();
  return db.scalar(QStringLiteral("select %1 from %2 where %3 = :number")
                       .arg(dialect.quote(column), dialect.quote(table), dialect.quote("编号")),
                   {{QStringLiteral("number"), number}});
}

}  // namespace qor::test
