/*
 * Splits filter text into tokens by scanning with one cursor and dispatching on the character that
 * starts each token. Each token records its 1-based start, the position every error names.
 * Literals are converted here: numbers to qlonglong or double, quoted text with its doubled quotes
 * undone, and dates through parseDateText. The list always ends with an End token.
 */
#include "platform/data/DataError.h"
#include "platform/data/DateParsing.h"
#include "platform/data/filter/FilterToken.h"

namespace qor::data::filter {

// Tokenizer and parser errors both go through here, so they share one prefix and the BadInput
// kind.
void throwFilterError(int position, const QString& detail) {
  throw DataError(QStringLiteral("筛选条件错误: 第%1个字符处%2").arg(position).arg(detail),
                  DataErrorKind::BadInput);
}

namespace {

// A control character or a lone surrogate would not show in a message box: name its code.
QString shown(QChar c) {
  if (c.isPrint()) return QString(c);
  // Example: the character with code 1 shows as U+0001, padded to four hex digits and upper-cased.
  return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
}

bool startsName(QChar c) { return c.isLetter() || c == u'_'; }
bool continuesName(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

TokenKind keywordKind(const QString& word) {
  static const struct {
    const char* word;
    TokenKind kind;
  } keywords[] = {{"AND", TokenKind::And}, {"OR", TokenKind::Or},     {"NOT", TokenKind::Not},
                  {"IS", TokenKind::Is},   {"LIKE", TokenKind::Like}, {"NULL", TokenKind::Null}};
  for (const auto& keyword : keywords)
    if (word.compare(QLatin1String(keyword.word), Qt::CaseInsensitive) == 0) return keyword.kind;
  return TokenKind::Name;
}

class Tokenizer {
 public:
  explicit Tokenizer(const QString& text) : text_(text) {}

  QList<Token> run() {
    QList<Token> tokens;
    for (skipSpace(); at_ < text_.size(); skipSpace()) tokens.append(next());
    // Placed one past the last character, so an error at the end of input points just after the
    // text.
    tokens.append(Token{TokenKind::End, QString(), QVariant(), int(text_.size()) + 1});
    return tokens;
  }

 private:
  void skipSpace() {
    while (at_ < text_.size() && text_[at_].isSpace()) ++at_;
  }
  QChar peek(qsizetype ahead = 0) const {
    return at_ + ahead < text_.size() ? text_[at_ + ahead] : QChar();
  }

  Token next() {
    const qsizetype start = at_;
    const QChar c = peek();
    if (c == u'(' || c == u')') {
      ++at_;
      return make(c == u'(' ? TokenKind::LeftParen : TokenKind::RightParen, start);
    }
    if (c == u'[') return bracketedName(start);
    if (c == u'\'') return quotedText(start);
    if (c == u'#') return dateLiteral(start);
    if (c == u'=' || c == u'<' || c == u'>') return comparisonOperator(start);
    // A sign or dot starts a number only when a digit follows, directly or after a dot: "-5",
    // "+.5" and ".5" do; a lone "-" falls through to the unrecognised-character error.
    if (c.isDigit() || ((c == u'-' || c == u'+' || c == u'.') && startsNumberAfterSign()))
      return number(start);
    if (startsName(c)) return word(start);
    throwFilterError(int(start) + 1, QStringLiteral("有无法识别的字符“%1”").arg(shown(c)));
  }

  bool startsNumberAfterSign() const {
    const QChar second = peek(1);
    return second.isDigit() || (second == u'.' && peek(2).isDigit());
  }

  Token make(TokenKind kind, qsizetype start, QVariant value = {}) const {
    return Token{kind, text_.mid(start, at_ - start), std::move(value), int(start) + 1};
  }

  // Runs to the closing character; returns the characters between.
  QString enclosed(QChar close, qsizetype start, const QString& missing) {
    // The first closing character ends the run, so a bracketed name cannot hold ']'.
    const qsizetype end = text_.indexOf(close, start + 1);
    if (end < 0) throwFilterError(int(start) + 1, missing);
    at_ = end + 1;
    return text_.mid(start + 1, end - start - 1);
  }

  Token bracketedName(qsizetype start) {
    const QString name = enclosed(u']', start, QStringLiteral("的字段名缺少右方括号“]”"));
    // The name is kept untrimmed; only one of nothing but spaces is refused.
    if (name.trimmed().isEmpty()) throwFilterError(int(start) + 1, QStringLiteral("的字段名为空"));
    return make(TokenKind::Name, start, name);
  }

  // 'text' with a doubled quote standing for one quote.
  Token quotedText(qsizetype start) {
    QString value;
    for (at_ = start + 1; at_ < text_.size(); ++at_) {
      if (text_[at_] != u'\'') {
        value += text_[at_];
      } else if (peek(1) == u'\'') {
        value += u'\'';
        ++at_;
      } else {
        ++at_;
        return make(TokenKind::Text, start, value);
      }
    }
    throwFilterError(int(start) + 1, QStringLiteral("的文本缺少结束的单引号"));
  }

  Token dateLiteral(qsizetype start) {
    const QString inner = enclosed(u'#', start, QStringLiteral("的日期缺少结束的“#”"));
    const QVariant date = parseDateText(inner);
    if (!date.isValid())
      throwFilterError(int(start) + 1, QStringLiteral("的日期“%1”无效").arg(inner));
    return make(TokenKind::Date, start, date);
  }

  Token comparisonOperator(qsizetype start) {
    const QChar first = peek();
    ++at_;
    // Longest match: "<>", "<=" and ">=" are one token, so "=<" reads as "=" then "<".
    if (first == u'<' && (peek() == u'>' || peek() == u'='))
      ++at_;
    else if (first == u'>' && peek() == u'=')
      ++at_;
    return make(TokenKind::Operator, start);
  }

  Token number(qsizetype start) {
    if (peek() == u'-' || peek() == u'+') ++at_;
    while (peek().isDigit() || peek() == u'.') ++at_;
    // The 'e' is an exponent only when a digit, or a sign and a digit, follows: "2east" reads as 2
    // then the name "east".
    if ((peek() == u'e' || peek() == u'E') &&
        (peek(1).isDigit() || ((peek(1) == u'-' || peek(1) == u'+') && peek(2).isDigit()))) {
      at_ += 2;
      while (peek().isDigit()) ++at_;
    }
    const QString written = text_.mid(start, at_ - start);
    bool ok = false;
    // Integers are tried first so whole numbers stay qlonglong; "1.5", "1e3" and integers too
    // large for qlonglong become double, and "1.2.3" fails both.
    const qlonglong whole = written.toLongLong(&ok);
    if (ok) return make(TokenKind::Number, start, whole);
    const double real = written.toDouble(&ok);
    if (!ok) throwFilterError(int(start) + 1, QStringLiteral("的数值“%1”无效").arg(written));
    return make(TokenKind::Number, start, real);
  }

  Token word(qsizetype start) {
    while (continuesName(peek())) ++at_;
    const QString name = text_.mid(start, at_ - start);
    const TokenKind kind = keywordKind(name);
    // Keyword tokens carry no value.
    return make(kind, start, kind == TokenKind::Name ? QVariant(name) : QVariant());
  }

  const QString& text_;
  qsizetype at_ = 0;
};

}  // namespace

QList<Token> tokenize(const QString& text) { return Tokenizer(text).run(); }

}  // namespace qor::data::filter
