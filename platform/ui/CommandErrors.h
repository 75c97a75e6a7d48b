#pragma once

#include <QString>
#include <functional>

namespace qor::data {
class DataError;
}

namespace qor::ui {

class Prompter;

// How a window names a column the engine reported: the field's own spelling and the
// caption its messages use.
struct NamedField {
  QString name;
  QString caption;
};
using FieldNaming = std::function<NamedField(const QString& column)>;

// Runs a command of a window. A database failure that escapes it is shown (showDataFailure)
// instead of unwinding through the event loop; true when nothing failed.
bool runCommand(Prompter& prompter, const QString& caption, const std::function<void()>& command,
                const FieldNaming& naming = {});

// Shows a failure of the data layer. A unique or NOT NULL rule of the table that refused a
// row is said as the save checks say it (FieldCheckMessages, caption "系统提示"), a text
// too long for its column in the data layer's own words; anything else as
// "操作未能完成：数据库报告了错误。" under the caption. The engine's words go beneath each,
// and beneath the last also the statement the engine refused, under "详细".
// Without a naming the column is named as the engine spelled it.
void showDataFailure(Prompter& prompter, const QString& caption, const data::DataError& error,
                     const FieldNaming& naming = {});
// Shows that box for a failure the engine described in `engineMessage`.
void showDataFailure(Prompter& prompter, const QString& caption, const QString& engineMessage);

}  // namespace qor::ui
