#include "core/util/Pinyin.h"

#include <QByteArrayView>
#include <array>

#include "core/util/PinyinLevel2Table.h"
#include "platform/text/Encoding.h"

namespace qor::util {

namespace {

const QString kNoInitial = QStringLiteral("?");

// Level-1 characters are sorted by reading, so an area/position code range gives the
// initial: each letter starts at its lower bound and runs up to the next one.
struct LevelOneBound {
  int firstCode;
  char initial;
};
constexpr std::array<LevelOneBound, 23> kLevelOneBounds{{
    {1601, 'A'}, {1637, 'B'}, {1833, 'C'}, {2078, 'D'}, {2274, 'E'}, {2302, 'F'},
    {2433, 'G'}, {2594, 'H'}, {2787, 'J'}, {3106, 'K'}, {3212, 'L'}, {3472, 'M'},
    {3635, 'N'}, {3722, 'O'}, {3730, 'P'}, {3858, 'Q'}, {4027, 'R'}, {4086, 'S'},
    {4390, 'T'}, {4558, 'W'}, {4684, 'X'}, {4925, 'Y'}, {5249, 'Z'},
}};
constexpr int kLastLevelOneCode = 5589;
// Byte = area or position + 0xA0; level 1 starts at area 16, level 2 at area 56.
constexpr int kAreaOffset = 0xA0;
constexpr int kFirstLevelOneByte = 0xB0;
constexpr int kFirstLevelTwoByte = 0xD8;
constexpr int kLastLevelTwoByte = 0xF7;
constexpr int kPositionsPerArea = 94;

QString initialOfGbPair(quint8 lead, quint8 trail) {
  const int position = trail - kAreaOffset;
  if (position < 1 || position > kPositionsPerArea || lead < kFirstLevelOneByte ||
      lead > kLastLevelTwoByte) {
    return kNoInitial;
  }
  if (lead >= kFirstLevelTwoByte) {
    const int index = (lead - kFirstLevelTwoByte) * kPositionsPerArea + position;
    return QString(QLatin1Char(kPinyinLevel2Initials[index - 1]));
  }
  const int code = (lead - kAreaOffset) * 100 + position;
  if (code > kLastLevelOneCode) return kNoInitial;  // unassigned end of area 55
  char initial = 'A';
  for (const LevelOneBound& bound : kLevelOneBounds) {
    if (code < bound.firstCode) break;
    initial = bound.initial;
  }
  return QString(QLatin1Char(initial));
}

// One character as the ANSI code page sees it: a single byte stands for itself, a pair
// may be a Chinese character.
QString initialOfBytes(QByteArrayView bytes) {
  if (bytes.size() == 1) return text::fromGb18030(bytes.toByteArray());
  if (bytes.size() != 2) return kNoInitial;
  return initialOfGbPair(quint8(bytes[0]), quint8(bytes[1]));
}

bool matchesPattern(const QByteArray& line, const QString& pattern) {
  for (qsizetype j = 0; j < pattern.size(); ++j) {
    const QChar wanted = pattern[j];
    if (wanted == u'?' || wanted == u' ') continue;
    if (initialOfBytes(line.mid(2 * j, 2)) != QString(wanted.toUpper())) return false;
  }
  return true;
}

}  // namespace

QString GetPinyinInitial(const QString& character) {
  return initialOfBytes(text::toGb18030(character));
}

PinyinInitialsMatcher::PinyinInitialsMatcher(const QStringList& lines) : lines_(lines) {
  // GB18030 holds every character, so no line is refused.
  const text::CodePageEncoder encoder("GB18030");
  encoded_.reserve(lines.size());
  for (const QString& line : lines) encoded_.append(encoder.encode(line).value_or(QByteArray()));
}

QStringList PinyinInitialsMatcher::matching(const QString& pattern) const {
  QStringList kept;
  for (qsizetype i = 0; i < lines_.size(); ++i) {
    if (lines_[i].trimmed().isEmpty() || matchesPattern(encoded_[i], pattern)) kept << lines_[i];
  }
  return kept;
}

QStringList LinesMatchingPinyinInitials(const QStringList& lines, const QString& pattern) {
  return PinyinInitialsMatcher(lines).matching(pattern);
}

QString FilterByPinyinInitials(const QStringList& lines, const QString& pattern) {
  return LinesMatchingPinyinInitials(lines, pattern).join(u'\r');
}

}  // namespace qor::util
