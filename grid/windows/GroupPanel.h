#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace qor::settings {
class IniFile;
}

namespace qor::grid {

struct OfferedField;

// The group panel of a grid window: up to three captions of the offered fields, written as
// ClassField, ClassField1 and ClassField2 of the application's section on "确定" (a level
// repeating a higher one is written empty). Opening it writes ClassDisplay as true. True
// when the user chose "确定".
bool editGroupSettings(settings::IniFile& settings, const QString& appTitle,
                       const QList<OfferedField>& fields, QWidget* parent);

}  // namespace qor::grid
