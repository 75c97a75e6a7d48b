#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace qor::data::filter {

enum class TokenKind {
  Name,  // plain or [bracketed] field name
  Number,
  Text,
  Date,
  Operator,  // = <> < > <= >=
  And,
  Or,
  Not,
  Is,
  Like,
  Null,
  LeftParen,
  RightParen,
  End,
};

struct Token {
  TokenKind kind = TokenKind::End;
  QString text;      // the characters as written (for messages; operators and names)
  QVariant value;    // Name: the name; Number/Text/Date: the literal
  int position = 0;  // 1-based character position in the filter text
};

// Splits a filter text into tokens; throws DataError naming the position of a character
// that cannot start a token, or of an unterminated name, text or date.
QList<Token> tokenize(const QString& text);

// "第N个字符处..." with the 1-based position, prefixed the way every filter error is.
[[noreturn]] void throwFilterError(int position, const QString& detail);

}  // namespace qor::data::filter
