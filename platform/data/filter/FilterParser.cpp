#include "platform/data/filter/FilterParser.h"

#include "platform/data/filter/FilterToken.h"

namespace qor::data::filter {

namespace {

class Parser {
 public:
  explicit Parser(QList<Token> tokens) : tokens_(std::move(tokens)) {}

  ParsedFilter run() {
    ParsedFilter result;
    if (current().kind != TokenKind::End) {
      result.root = disjunction();
      if (current().kind == TokenKind::RightParen) fail(QStringLiteral("多余的右括号"));
      if (current().kind != TokenKind::End) expected(QStringLiteral("AND 或 OR"));
    }
    result.fieldNames = fieldNames_;
    return result;
  }

 private:
  const Token& current() const { return tokens_[at_]; }
  const Token& take() { return tokens_[at_++]; }
  bool accept(TokenKind kind) {
    if (current().kind != kind) return false;
    ++at_;
    return true;
  }

  [[noreturn]] void fail(const QString& detail) const {
    throwFilterError(current().position, detail);
  }
  [[noreturn]] void expected(const QString& what) const {
    if (current().kind == TokenKind::End)
      fail(QStringLiteral("条件意外结束，此处应为%1").arg(what));
    fail(QStringLiteral("应为%1，而不是“%2”").arg(what, current().text));
  }

  static std::unique_ptr<Node> join(Node::Kind kind, std::unique_ptr<Node> left,
                                    std::unique_ptr<Node> right) {
    auto node = std::make_unique<Node>();
    node->kind = kind;
    node->left = std::move(left);
    node->right = std::move(right);
    return node;
  }

  std::unique_ptr<Node> disjunction() {
    auto node = conjunction();
    while (accept(TokenKind::Or)) node = join(Node::Kind::Or, std::move(node), conjunction());
    return node;
  }

  std::unique_ptr<Node> conjunction() {
    auto node = primary();
    while (accept(TokenKind::And)) node = join(Node::Kind::And, std::move(node), primary());
    return node;
  }

  std::unique_ptr<Node> primary() {
    if (!accept(TokenKind::LeftParen)) return clause();
    auto node = disjunction();
    if (!accept(TokenKind::RightParen)) expected(QStringLiteral("右括号“)”"));
    return node;
  }

  std::unique_ptr<Node> clause() {
    if (current().kind != TokenKind::Name) expected(QStringLiteral("字段名"));
    auto node = std::make_unique<Node>();
    node->comparison.fieldSlot = slotOf(take().value.toString());
    if (accept(TokenKind::Is)) {
      const bool negated = accept(TokenKind::Not);
      if (!accept(TokenKind::Null)) expected(QStringLiteral("NULL"));
      node->comparison.op = negated ? CompareOp::IsNotNull : CompareOp::IsNull;
    } else if (accept(TokenKind::Like)) {
      if (current().kind != TokenKind::Text) expected(QStringLiteral("用单引号括起的文本"));
      node->comparison.op = CompareOp::Like;
      node->comparison.literal = take().value.toString().toCaseFolded();
    } else {
      if (current().kind != TokenKind::Operator) expected(QStringLiteral("比较运算符"));
      comparisonTo(take().text, node->comparison);
    }
    return node;
  }

  void comparisonTo(const QString& op, Comparison& comparison) {
    comparison.op = op == u"=" ? CompareOp::Equal
                  : op == u"<>" ? CompareOp::NotEqual
                  : op == u"<" ? CompareOp::Less
                  : op == u">" ? CompareOp::Greater
                  : op == u"<=" ? CompareOp::LessEqual
                  : CompareOp::GreaterEqual;
    if (current().kind == TokenKind::Null) {
      if (comparison.op != CompareOp::Equal && comparison.op != CompareOp::NotEqual)
        fail(QStringLiteral("NULL 只能用 =、<> 或 IS 比较"));
      comparison.op = comparison.op == CompareOp::Equal ? CompareOp::IsNull : CompareOp::IsNotNull;
      ++at_;
      return;
    }
    const TokenKind kind = current().kind;
    if (kind != TokenKind::Number && kind != TokenKind::Text && kind != TokenKind::Date)
      expected(QStringLiteral("比较的值"));
    comparison.literal = take().value;
  }

  int slotOf(const QString& name) {
    for (int slot = 0; slot < fieldNames_.size(); ++slot)
      if (fieldNames_[slot].compare(name, Qt::CaseInsensitive) == 0) return slot;
    fieldNames_.append(name);
    return int(fieldNames_.size()) - 1;
  }

  QList<Token> tokens_;
  qsizetype at_ = 0;
  QStringList fieldNames_;
};

}  // namespace

ParsedFilter parseFilter(const QString& text) { return Parser(tokenize(text)).run(); }

}  // namespace qor::data::filter
