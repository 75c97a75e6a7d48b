#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/settings/WindowsColor.h"

namespace qor::settings {

// The settings files of the programs ("qor2000.ini" and its siblings): INI text whose
// section and key names compare without case. Keys keep their file order, and a write
// changes only its own line, so comments, unknown keys and malformed lines survive
// untouched. A value reads back exactly as written, blanks, quotes and line breaks
// included (see IniValue.h for how such values are written). Reads UTF-8 (with or without
// byte-order mark) or GB18030; writes UTF-8. Every write rereads the file and saves it at once,
// atomically (a temporary file renamed over the old one), as the settings are shared with other
// copies of the program: a key another copy wrote meanwhile is kept.
class IniFile {
 public:
  explicit IniFile(QString path);
  // INI text held in memory only: reads and writes work on it, nothing touches a file.
  static IniFile fromText(const QString& text);

  // The whole text as it would be saved, lines ended by CR LF.
  QString text() const;

  const QString& path() const { return path_; }
  // Files holding passwords are created readable by their owner only.
  void setPrivate(bool ownerOnly) { ownerOnly_ = ownerOnly; }
  // Rereads the file; a missing file is an empty one. False with errorString() when the
  // file exists but cannot be read (the keys read before stay).
  bool reload();
  // Writes the file now; false with errorString() when it cannot be written.
  bool save();
  QString errorString() const { return error_; }

  QString readString(const QString& section, const QString& key, const QString& def = {}) const;
  // A value that is not an integer reads as the default.
  int readInteger(const QString& section, const QString& key, int def) const;
  // Booleans are stored as 1/0; any other integer is true, a non-integer the default.
  bool readBool(const QString& section, const QString& key, bool def) const;
  // Colours are stored as the signed integer form of a Windows colour.
  WindowsColor readColor(const QString& section, const QString& key, WindowsColor def) const;

  bool writeString(const QString& section, const QString& key, const QString& value);
  bool writeInteger(const QString& section, const QString& key, int value);
  bool writeBool(const QString& section, const QString& key, bool value);
  bool writeColor(const QString& section, const QString& key, WindowsColor value);

  bool hasSection(const QString& section) const;
  bool hasKey(const QString& section, const QString& key) const;
  QStringList sections() const;
  QStringList keys(const QString& section) const;
  bool deleteKey(const QString& section, const QString& key);
  bool eraseSection(const QString& section);

 private:
  struct Line {
    QString text;     // the line as read or last written
    QString section;  // section the line belongs to
    QString key;      // empty unless this is a key=value line
    QString value;
    bool isHeader = false;
  };

  qsizetype findKey(const QString& section, const QString& key) const;
  qsizetype endOfSection(const QString& section) const;  // -1 when absent
  void parse(const QString& text);

  QString path_;
  QList<Line> lines_;
  QString error_;
  bool ownerOnly_ = false;
  bool inMemory_ = false;
};

}  // namespace qor::settings
