#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace qor::data {
enum class FieldKind;
}
namespace qor::settings {
class IniFile;
}

namespace qor::definition {

// What a grid shows of an application, kept in the application's section of the settings
// file: "FieldList" (the shown fields in order, joined by ","), "CalcFieldCount" and
// "CalcField0", "CalcField1", ... ("caption:expression"). The grid window reads the same keys.

struct CalculatedColumnSetting {
  QString name;
  QString expression;
};

struct GridViewSetting {
  QStringList fieldList;
  QList<CalculatedColumnSetting> calculated;
};

// A setting without ":" is skipped; the caption ends at the first ":", the expression is
// the rest, so an expression holding ":" reads back whole.
GridViewSetting readGridViewSetting(const settings::IniFile& settings, const QString& appTitle);
// False when the settings file could not be written.
bool writeGridViewSetting(settings::IniFile& settings, const QString& appTitle,
                          const GridViewSetting& setting);

// A field of the data source the custom view chooses from.
struct SourceField {
  QString name;
  data::FieldKind kind;
  bool calculated = false;
};

// One line of the custom view's field list.
struct FieldChoice {
  QString caption;
  QString name;
  bool shown = false;
};

// The field list of the custom view: the listed fields first, ticked, in their order (a
// listed field the source no longer has keeps its name), then every other field of the
// source, unticked, leaving out auto-numbers, calculated fields, "ShareMemo" and "UserID",
// and fields whose caption is already listed.
QList<FieldChoice> gridFieldChoices(const QStringList& fieldList, const QList<SourceField>& source,
                                    const std::function<QString(const QString& field)>& captionOf);

}  // namespace qor::definition
