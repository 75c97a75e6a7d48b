#include "platform/settings/IniFile.h"

#include <QFile>
#include <QSaveFile>

#include "platform/settings/IniValue.h"
#include "platform/text/Encoding.h"

namespace qor::settings {

namespace {

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString keyLine(const QString& key, const QString& value) {
  return key + QLatin1Char('=') + encodeIniValue(value);
}

}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) { reload(); }

IniFile IniFile::fromText(const QString& text) {
  IniFile ini{QString()};
  ini.inMemory_ = true;
  ini.parse(text);
  return ini;
}

QString IniFile::text() const {
  QString text;
  for (const Line& line : lines_) text += line.text + QLatin1String("\r\n");
  return text;
}

bool IniFile::reload() {
  if (inMemory_) return true;
  QFile file(path_);
  if (!file.open(QIODevice::ReadOnly)) {
    if (file.exists()) {
      // Saving over a file that could not be read would drop every key in it.
      error_ = file.errorString();
      return false;
    }
    lines_.clear();
    return true;
  }
  lines_.clear();
  parse(text::decodeUtf8OrGb18030(file.readAll()));
  return true;
}

void IniFile::parse(const QString& text) {
  QString section;
  QStringList rows = text.split(QLatin1Char('\n'));
  if (!rows.isEmpty() && rows.last().isEmpty()) rows.removeLast();
  for (QString row : rows) {
    if (row.endsWith(QLatin1Char('\r'))) row.chop(1);
    Line line{row, section, {}, {}, false};
    const QString trimmed = row.trimmed();
    if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
      section = trimmed.mid(1, trimmed.size() - 2).trimmed();
      line.section = section;
      line.isHeader = true;
    } else if (!trimmed.startsWith(QLatin1Char(';')) && trimmed.contains(QLatin1Char('='))) {
      const qsizetype eq = row.indexOf(QLatin1Char('='));
      line.key = row.left(eq).trimmed();
      line.value = decodeIniValue(row.mid(eq + 1).trimmed());
    }
    // Anything else (blank, comment, malformed) is kept verbatim as a line without a key.
    lines_.append(line);
  }
}

bool IniFile::save() {
  if (inMemory_) return true;
  const bool existed = QFile::exists(path_);
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) {
    error_ = file.errorString();
    return false;
  }
  file.write(text().toUtf8());
  if (ownerOnly_ || !existed)
    file.setPermissions(ownerOnly_ ? QFile::ReadOwner | QFile::WriteOwner
                                   : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                         QFile::ReadOther);
  if (!file.commit()) {
    error_ = file.errorString();
    return false;
  }
  error_.clear();
  return true;
}

qsizetype IniFile::findKey(const QString& section, const QString& key) const {
  for (qsizetype i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (!line.key.isEmpty() && sameName(line.section, section) && sameName(line.key, key)) return i;
  }
  return -1;
}

qsizetype IniFile::endOfSection(const QString& section) const {
  qsizetype end = -1;
  for (qsizetype i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (!sameName(line.section, section)) continue;
    // Trailing blank lines stay after the keys appended to a section.
    if (line.isHeader || !line.text.trimmed().isEmpty()) end = i + 1;
  }
  return end;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
  const qsizetype i = findKey(section, key);
  return i < 0 ? def : lines_[i].value;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
  const QString value = readString(section, key);
  bool ok = false;
  const int number = value.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                         ? int(value.mid(2).toUInt(&ok, 16))
                         : value.toInt(&ok);
  return ok ? number : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
  return readInteger(section, key, def ? 1 : 0) != 0;
}

WindowsColor IniFile::readColor(const QString& section, const QString& key,
                                WindowsColor def) const {
  return WindowsColor(std::uint32_t(readInteger(section, key, int(def.value()))));
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value) {
  if (!reload()) return false;
  const qsizetype i = findKey(section, key);
  if (i >= 0) {
    if (lines_[i].value == value) return true;
    lines_[i].value = value;
    lines_[i].text = keyLine(lines_[i].key, value);
  } else {
    qsizetype at = endOfSection(section);
    if (at < 0) {
      if (!lines_.isEmpty() && !lines_.last().text.trimmed().isEmpty())
        lines_.append(Line{{}, lines_.last().section, {}, {}, false});
      lines_.append(Line{QLatin1Char('[') + section + QLatin1Char(']'), section, {}, {}, true});
      at = lines_.size();
    }
    lines_.insert(at, Line{keyLine(key, value), section, key, value, false});
  }
  return save();
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value) {
  return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value) {
  return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::writeColor(const QString& section, const QString& key, WindowsColor value) {
  return writeInteger(section, key, int(value.value()));
}

bool IniFile::hasSection(const QString& section) const {
  for (const Line& line : lines_)
    if (line.isHeader && sameName(line.section, section)) return true;
  return false;
}

bool IniFile::hasKey(const QString& section, const QString& key) const {
  return findKey(section, key) >= 0;
}

QStringList IniFile::sections() const {
  QStringList names;
  for (const Line& line : lines_)
    if (line.isHeader && !names.contains(line.section, Qt::CaseInsensitive)) names << line.section;
  return names;
}

QStringList IniFile::keys(const QString& section) const {
  QStringList names;
  for (const Line& line : lines_)
    if (!line.key.isEmpty() && sameName(line.section, section) &&
        !names.contains(line.key, Qt::CaseInsensitive))
      names << line.key;
  return names;
}

bool IniFile::deleteKey(const QString& section, const QString& key) {
  if (!reload()) return false;
  const qsizetype i = findKey(section, key);
  if (i < 0) return true;
  lines_.removeAt(i);
  return save();
}

bool IniFile::eraseSection(const QString& section) {
  if (!reload()) return false;
  const auto before = lines_.size();
  lines_.removeIf(
      [&](const Line& line) { return !line.section.isEmpty() && sameName(line.section, section); });
  return lines_.size() == before || save();
}

}  // namespace qor::settings
