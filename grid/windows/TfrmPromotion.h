#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace qor::grid {

// "班级调整处理": the class the ticked students move to, chosen from the list; nothing when
// the user cancels or chooses none.
std::optional<QString> choosePromotionClass(const QStringList& classes, QWidget* parent);

}  // namespace qor::grid
