/*
 * Reads and writes one application's grid view settings in the settings file, and builds the
 * custom view's tickable field list. Reading and writing use the same keys and number the
 * CalcField keys from 0, so a written setting reads back as the same lists. gridFieldChoices gets
 * captions from the caller's function and keeps a list of the captions already used to drop
 * repeats.
 */
#include "definition/GridViewSettings.h"

#include "platform/data/FieldKind.h"
#include "platform/settings/IniFile.h"

namespace qor::definition {
namespace {

const QString kFieldList = QStringLiteral("FieldList");
const QString kCalcFieldCount = QStringLiteral("CalcFieldCount");

// For example, calcFieldKey(2) gives "CalcField2".
QString calcFieldKey(int n) { return QStringLiteral("CalcField") + QString::number(n); }

// The name is compared in upper case, so "userid" and "UserId" are left out as well.
bool isOffered(const SourceField& field) {
  const QString upper = field.name.toUpper();
  return field.kind != data::FieldKind::AutoInc && !field.calculated &&
         upper != QLatin1String("SHAREMEMO") && upper != QLatin1String("USERID");
}

}  // namespace

GridViewSetting readGridViewSetting(const settings::IniFile& settings, const QString& appTitle) {
  GridViewSetting setting;
  // Empty pieces are dropped: "A,,B," gives A and B, and a blank value gives no fields.
  for (const QString& name : settings.readString(appTitle, kFieldList).split(u','))
    if (!name.isEmpty()) setting.fieldList.append(name);
  const int count = settings.readInteger(appTitle, kCalcFieldCount, 0);
  for (int n = 0; n < count; ++n) {
    const QString value = settings.readString(appTitle, calcFieldKey(n));
    const qsizetype colon = value.indexOf(u':');
    // A skipped value still uses up its number, so the CalcField keys after it are still read.
    if (colon < 0) continue;
    setting.calculated.append({value.left(colon), value.mid(colon + 1)});
  }
  return setting;
}

bool writeGridViewSetting(settings::IniFile& settings, const QString& appTitle,
                          const GridViewSetting& setting) {
  // The old count is read before the new one is written, because it tells how many leftover keys
  // to delete. For example, an old count of 5 and a new one of 3 deletes CalcField3 and
  // CalcField4.
  const int oldCount = settings.readInteger(appTitle, kCalcFieldCount, 0);
  bool written = settings.writeString(appTitle, kFieldList, setting.fieldList.join(u','));
  // The write comes before "&& written", so every key is written even after one fails, and the
  // result stays false once any write fails.
  written =
      settings.writeInteger(appTitle, kCalcFieldCount, int(setting.calculated.size())) && written;
  for (int n = 0; n < setting.calculated.size(); ++n) {
    const CalculatedColumnSetting& column = setting.calculated[n];
    written =
        settings.writeString(appTitle, calcFieldKey(n), column.name + u':' + column.expression) &&
        written;
  }
  // Columns removed since the last save leave no key behind.
  for (int n = int(setting.calculated.size()); n < oldCount; ++n)
    settings.deleteKey(appTitle, calcFieldKey(n));
  return written;
}

QList<FieldChoice> gridFieldChoices(const QStringList& fieldList, const QList<SourceField>& source,
                                    const std::function<QString(const QString& field)>& captionOf) {
  QList<FieldChoice> choices;
  QStringList captions;
  // Listed fields are taken as given, even when their caption repeats.
  for (const QString& name : fieldList) {
    const QString caption = captionOf(name);
    captions.append(caption);
    choices.append({caption, name, true});
  }
  for (const SourceField& field : source) {
    // This listed-field test ignores case, but the caption test below is exact.
    if (!isOffered(field) || fieldList.contains(field.name, Qt::CaseInsensitive)) continue;
    const QString caption = captionOf(field.name);
    // A caption already used by an earlier field, listed or not, hides the later field. The
    // caption "ShareMemo" is dropped as well as the field name.
    if (captions.contains(caption) || caption == QLatin1String("ShareMemo")) continue;
    captions.append(caption);
    choices.append({caption, field.name, false});
  }
  return choices;
}

}  // namespace qor::definition
