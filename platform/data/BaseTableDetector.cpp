#include "platform/data/BaseTableDetector.h"

#include <QList>

namespace qor::data {

namespace {

struct Token {
  enum Kind { Word, QuotedName, Other } kind;
  QString text;  // a quoted name without its quotes
  bool is(const char* word) const {
    return kind == Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
  }
  bool isSymbol(QChar symbol) const { return kind == Other && text == symbol; }
  bool isName() const { return kind == QuotedName || kind == Word; }
};

bool isWordChar(QChar c) {
  return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() > 0x7f;
}

// Splits the statement into words, quoted names ("x", [x], `x`) and everything else
// (string literals, numbers, operators); an unclosed quote runs to the end.
QList<Token> tokenize(const QString& sql) {
  QList<Token> tokens;
  qsizetype i = 0;
  const qsizetype n = sql.size();
  while (i < n) {
    const QChar c = sql[i];
    if (c.isSpace()) {
      ++i;
    } else if (c == u'"' || c == u'[' || c == u'`' || c == u'\'') {
      const QChar close = c == u'[' ? QChar(u']') : c;
      qsizetype end = sql.indexOf(close, i + 1);
      if (end < 0) end = n;
      tokens.append({c == u'\'' ? Token::Other : Token::QuotedName, sql.mid(i + 1, end - i - 1)});
      i = end + 1;
    } else if (isWordChar(c)) {
      const qsizetype start = i;
      while (i < n && isWordChar(sql[i])) ++i;
      const QString word = sql.mid(start, i - start);
      tokens.append({word.front().isDigit() ? Token::Other : Token::Word, word});
    } else {
      tokens.append({Token::Other, QString(c)});
      ++i;
    }
  }
  return tokens;
}

bool isClauseWord(const Token& token) {
  for (const char* word : {"from", "where", "order", "group", "having", "union", "join", "as"})
    if (token.is(word)) return true;
  return false;
}

// After the table: nothing, or a where/order by clause with no grouping or set operation
// at the top level.
bool isPlainTail(const QList<Token>& tokens, qsizetype from) {
  if (from >= tokens.size()) return true;
  if (!tokens[from].is("where") && !tokens[from].is("order")) return false;
  int depth = 0;
  for (qsizetype i = from; i < tokens.size(); ++i) {
    const Token& token = tokens[i];
    if (token.isSymbol(u'('))
      ++depth;
    else if (token.isSymbol(u')'))
      --depth;
    else if (depth == 0) {
      for (const char* word : {"group", "having", "union", "intersect", "except", "join"})
        if (token.is(word)) return false;
    }
  }
  return true;
}

}  // namespace

QString detectBaseTable(const QString& sql) {
  QList<Token> tokens = tokenize(sql);
  while (!tokens.isEmpty() && tokens.last().isSymbol(u';')) tokens.removeLast();
  if (tokens.isEmpty() || !tokens[0].is("select")) return {};
  qsizetype i = 1;
  if (i < tokens.size() && tokens[i].isSymbol(u'*')) {
    ++i;
  } else {
    for (;;) {
      if (i >= tokens.size() || !tokens[i].isName() || isClauseWord(tokens[i])) return {};
      ++i;
      if (i < tokens.size() && tokens[i].isSymbol(u',')) {
        ++i;
        continue;
      }
      break;
    }
  }
  if (i + 1 >= tokens.size() || !tokens[i].is("from") || !tokens[i + 1].isName() ||
      isClauseWord(tokens[i + 1]))
    return {};
  const QString table = tokens[i + 1].text;
  return isPlainTail(tokens, i + 2) ? table : QString();
}

}  // namespace qor::data
