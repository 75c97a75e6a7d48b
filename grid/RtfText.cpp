#include "grid/RtfText.h"

#include <QList>
#include <QStringDecoder>

namespace qor::grid {

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool skipsDestination(const QByteArray& word) {
  static const QList<QByteArray> skipped{"fonttbl", "colortbl", "stylesheet", "info",  "pict",
                                         "header",  "footer",   "listtable",  "object"};
  return skipped.contains(word);
}

// Collects the decoded text: "\'hh" bytes wait until a run of them ends, since a Chinese
// character takes two.
class TextCollector {
 public:
  void addByte(char byte) { pending_.append(byte); }
  void add(const QString& text) {
    flush();
    text_ += text;
  }
  QString finish() {
    flush();
    return text_;
  }

 private:
  void flush() {
    if (pending_.isEmpty()) return;
    text_ += decoder_.decode(pending_);
    pending_.clear();
  }
  QStringDecoder decoder_{"GB18030"};
  QByteArray pending_;
  QString text_;
};

}  // namespace

QString rtfPlainText(const QByteArray& rtf) {
  TextCollector text;
  // Per open group: whether its text is left out.
  QList<bool> skipping{false};
  int uniSkip = 0;      // characters still to drop after a "\uN"
  int uniStandIns = 1;  // how many characters follow each "\uN" in its place ("\ucN")
  for (qsizetype i = 0; i < rtf.size(); ++i) {
    const char c = rtf[i];
    const bool skip = skipping.last();
    if (c == '{') {
      skipping.append(skip);
    } else if (c == '}') {
      if (skipping.size() > 1) skipping.removeLast();
    } else if (c == '\\' && i + 1 < rtf.size()) {
      const char next = rtf[i + 1];
      if (next == '\'' && i + 3 < rtf.size()) {
        if (!skip && uniSkip == 0)
          text.addByte(char(rtf.mid(i + 2, 2).toInt(nullptr, 16)));
        else if (uniSkip > 0)
          --uniSkip;
        i += 3;
      } else if (next == '*') {
        skipping.last() = true;
        i += 1;
      } else if (isLetter(next)) {
        qsizetype end = i + 1;
        while (end < rtf.size() && isLetter(rtf[end])) ++end;
        const QByteArray word = rtf.mid(i + 1, end - i - 1);
        qsizetype numberEnd = end;
        if (numberEnd < rtf.size() && rtf[numberEnd] == '-') ++numberEnd;
        while (numberEnd < rtf.size() && isDigit(rtf[numberEnd])) ++numberEnd;
        const int number = rtf.mid(end, numberEnd - end).toInt();
        i = numberEnd < rtf.size() && rtf[numberEnd] == ' ' ? numberEnd : numberEnd - 1;
        if (skipsDestination(word)) skipping.last() = true;
        if (skip || skipping.last()) continue;
        if (word == "par" || word == "line")
          text.add(QStringLiteral("\n"));
        else if (word == "tab")
          text.add(QStringLiteral("\t"));
        else if (word == "uc")
          uniStandIns = number;
        else if (word == "u") {
          text.add(QString(QChar(char16_t(number < 0 ? number + 65536 : number))));
          uniSkip = uniStandIns;
        }
      } else {
        if (!skip && (next == '\\' || next == '{' || next == '}'))
          text.add(QString(QLatin1Char(next)));
        i += 1;
      }
    } else if (c != '\r' && c != '\n' && !skip) {
      if (uniSkip > 0)
        --uniSkip;
      else if (static_cast<unsigned char>(c) >= 0x80)
        text.addByte(c);
      else
        text.add(QString(QLatin1Char(c)));
    }
  }
  return text.finish();
}

}  // namespace qor::grid
