// The settings files: any bytes, decoded as UTF-8 or GB18030, then every key read back;
// and any text as a value, which must read back as written.
#include "fuzz/FuzzInput.h"
#include "platform/settings/IniFile.h"

using qor::settings::IniFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qor::fuzz::InputFile input(QStringLiteral("settings.ini"));
  static qor::fuzz::InputFile written(QStringLiteral("written.ini"));
  const IniFile ini(input.write(data, size));
  for (const QString& section : ini.sections())
    for (const QString& key : ini.keys(section)) {
      ini.readString(section, key);
      ini.readInteger(section, key, 0);
      ini.readBool(section, key, false);
    }

  const QString value = qor::fuzz::textOf(data, size);
  QFile::remove(written.path());
  IniFile writer(written.path());
  if (!writer.writeString(QStringLiteral("Section"), QStringLiteral("Key"), value))
    qFatal("cannot write %s: %s", qPrintable(written.path()), qPrintable(writer.errorString()));
  const QString readBack =
      IniFile(written.path()).readString(QStringLiteral("Section"), QStringLiteral("Key"));
  if (readBack != value)
    qFatal("settings value does not read back: \"%s\" became \"%s\"", qPrintable(value),
           qPrintable(readBack));
  return 0;
}
