#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace qor::util {

// The upper-case pinyin initial of one GB2312 character. The text is looked at in the ANSI
// code page: a one-byte text comes back unchanged, a two-byte GB2312 Chinese character
// (level 1 or level 2) gives its initial, anything else (ASCII pairs, symbols, characters
// outside GB2312) gives "?".
QString GetPinyinInitial(const QString& character);

// Keeps the lines whose two-byte characters match the pattern position by position: a
// pattern character other than "?" or a blank must equal, upper-cased, the initial of the
// line's character at that position. Blank lines always pass.
QStringList LinesMatchingPinyinInitials(const QStringList& lines, const QString& pattern);
// Lines held for matching one pattern after another (the values of a column while the user
// types initials): each line is put into the code page once, not for every pattern.
class PinyinInitialsMatcher {
 public:
  PinyinInitialsMatcher() = default;
  explicit PinyinInitialsMatcher(const QStringList& lines);
  // The lines LinesMatchingPinyinInitials keeps for the pattern.
  QStringList matching(const QString& pattern) const;
  qsizetype lineCount() const { return lines_.size(); }

 private:
  QStringList lines_;
  QList<QByteArray> encoded_;
};

// The same, the kept lines joined by a single CR.
QString FilterByPinyinInitials(const QStringList& lines, const QString& pattern);

}  // namespace qor::util
