/*
 * Parses the token list from tokenize by recursive descent over one shared cursor: disjunction
 * reads OR chains of conjunctions, conjunction reads AND chains of primaries, and primary reads a
 * parenthesised disjunction or one clause. The tokens always end in an End token, and only matched
 * kinds are taken, so lookahead never runs past the list. Field names get slots in order of first
 * use, without case. Once a chain is read, OR chains fold their text equalities into sets, and run
 * checks the finished tree against the clause limit.
 */
#include "platform/data/filter/FilterParser.h"

#include <QHash>

#include "platform/data/DataError.h"

#include "platform/data/filter/FilterToken.h"

namespace qor::data::filter {

namespace {

class Parser {
 public:
  explicit Parser(QList<Token> tokens) : tokens_(std::move(tokens)) {}

  ParsedFilter run() {
    ParsedFilter result;
    // Only the End token means an empty or all-space filter: root stays null and fieldNames stays
    // empty.
    if (current().kind != TokenKind::End) {
      result.root = disjunction();
      // A top-level disjunction stops at a ')' it cannot match, so it is named here rather than
      // under the generic AND/OR message below.
      if (current().kind == TokenKind::RightParen) fail(QStringLiteral("多余的右括号"));
      if (current().kind != TokenKind::End) expected(QStringLiteral("AND 或 OR"));
      // Counted after the sets are gathered, so many text equalities on one field in one OR chain
      // cost a single clause.
      if (clauseCount(*result.root) > kMaxClauses)
        throw DataError(
            QStringLiteral("筛选条件错误: 比较条件超过%1个，请简化筛选条件").arg(kMaxClauses),
            DataErrorKind::BadInput);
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

  // Every error carries the position of the token being looked at; at the end of input that is one
  // past the last character.
  [[noreturn]] void fail(const QString& detail) const {
    throwFilterError(current().position, detail);
  }
  [[noreturn]] void expected(const QString& what) const {
    if (current().kind == TokenKind::End)
      fail(QStringLiteral("条件意外结束，此处应为%1").arg(what));
    fail(QStringLiteral("应为%1，而不是“%2”").arg(what, current().text));
  }

  // Terms joined by one operator become the operands of a single node, read in a loop.
  template <typename ReadOperand>
  std::unique_ptr<Node> chain(TokenKind joiner, Node::Kind kind, ReadOperand readOperand) {
    auto first = readOperand();
    // A lone operand is returned unwrapped, so "a = 1" yields a bare Compare node rather than an
    // And of one.
    if (current().kind != joiner) return first;
    auto node = std::make_unique<Node>();
    node->kind = kind;
    node->operands.push_back(std::move(first));
    while (accept(joiner)) node->operands.push_back(readOperand());
    // Only OR chains gather sets, because several equalities on one field under AND are no
    // membership test.
    if (kind == Node::Kind::Or) gatherTextSets(*node);
    return node;
  }

  static bool isTextEquality(const Node& node) {
    return node.kind == Node::Kind::Compare && node.comparison.op == CompareOp::Equal &&
           node.comparison.literal.typeId() == QMetaType::QString;
  }

  // The equalities of one field with a text in an OR chain become one set, looked up once
  // per row however many values it holds (the pinyin search joins one per matching value).
  static void gatherTextSets(Node& chain) {
    // Non-equalities keep their order, and each field's set takes the place of its first text
    // equality. Example: a = 'x' OR b = 1 OR a = 'Y' becomes [set a {x, y}, b = 1], and literals
    // keeps 'x' and 'Y' as written. A chain whose operands all fall into one set stays an Or node
    // with that one operand.
    std::vector<std::unique_ptr<Node>> kept;
    QHash<int, Node*> sets;  // field slot -> its set among `kept`
    for (auto& operand : chain.operands) {
      if (!isTextEquality(*operand)) {
        kept.push_back(std::move(operand));
        continue;
      }
      const Comparison& clause = operand->comparison;
      // A reference into the hash, so the first equality of a field stores its set's pointer for
      // the later ones; the Node lives on the heap, so the pointer survives kept growing.
      Node*& set = sets[clause.fieldSlot];
      if (!set) {
        kept.push_back(std::make_unique<Node>());
        set = kept.back().get();
        set->kind = Node::Kind::InSet;
        set->set.fieldSlot = clause.fieldSlot;
      }
      set->set.foldedTexts.insert(clause.literal.toString().toCaseFolded());
      set->set.literals.append(clause.literal);
    }
    chain.operands = std::move(kept);
  }

  // What one row costs to test: its clauses, a set counting as one.
  static qsizetype clauseCount(const Node& node) {
    // Example: (a = 'x' OR a = 'y' OR a = 1) AND b IS NULL counts 1 + 1 + 1 = 3.
    if (node.kind == Node::Kind::Compare || node.kind == Node::Kind::InSet) return 1;
    qsizetype count = 0;
    for (const auto& operand : node.operands) count += clauseCount(*operand);
    return count;
  }

  std::unique_ptr<Node> disjunction() {
    return chain(TokenKind::Or, Node::Kind::Or, [this] { return conjunction(); });
  }

  std::unique_ptr<Node> conjunction() {
    return chain(TokenKind::And, Node::Kind::And, [this] { return primary(); });
  }

  // Each open parenthesis costs a few stack frames here and in the evaluator, so their
  // nesting is bounded well below what the stack holds.
  std::unique_ptr<Node> primary() {
    if (current().kind != TokenKind::LeftParen) return clause();
    // Checked before the '(' is consumed, so the error points at the parenthesis that goes one
    // level too deep; AND and OR chains add no depth.
    if (depth_ == kMaxNesting) fail(QStringLiteral("括号嵌套超过%1层").arg(kMaxNesting));
    ++at_;
    ++depth_;
    auto node = disjunction();
    if (!accept(TokenKind::RightParen)) expected(QStringLiteral("右括号“)”"));
    --depth_;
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
      // Folded once here, so matchesWildcard has only the row's text to fold.
      node->comparison.literal = take().value.toString().toCaseFolded();
    } else {
      if (current().kind != TokenKind::Operator) expected(QStringLiteral("比较运算符"));
      comparisonTo(take().text, node->comparison);
    }
    return node;
  }

  void comparisonTo(const QString& op, Comparison& comparison) {
    // The tokenizer emits only these six operator texts, so the last branch stands for ">=".
    comparison.op = op == u"="    ? CompareOp::Equal
                    : op == u"<>" ? CompareOp::NotEqual
                    : op == u"<"  ? CompareOp::Less
                    : op == u">"  ? CompareOp::Greater
                    : op == u"<=" ? CompareOp::LessEqual
                                  : CompareOp::GreaterEqual;
    if (current().kind == TokenKind::Null) {
      // "= NULL" and "<> NULL" become the null tests; an ordering against NULL is refused.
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
    // Example: "Name" and then "NAME" both get slot 0, and fieldNames keeps the first spelling,
    // "Name".
    const QString key = name.toCaseFolded();
    const auto found = slots_.constFind(key);
    if (found != slots_.constEnd()) return found.value();
    const int slot = int(fieldNames_.size());
    fieldNames_.append(name);
    slots_.insert(key, slot);
    return slot;
  }

  static constexpr int kMaxNesting = 200;
  // Every row is tested against every clause: far more than anyone writes would make each
  // filtering of a large table take minutes.
  static constexpr int kMaxClauses = 1000;

  QList<Token> tokens_;
  qsizetype at_ = 0;
  int depth_ = 0;
  QStringList fieldNames_;
  QHash<QString, int> slots_;  // case-folded name -> slot
};

}  // namespace

ParsedFilter parseFilter(const QString& text) { return Parser(tokenize(text)).run(); }

}  // namespace qor::data::filter
