/*
 * Compiles a plural rule's text into a small expression tree and evaluates it for a count. Parse()
 * cuts the two fields out of the header value, and Parser builds the tree with one method per
 * precedence level, loosest first. A null node means a syntax error and travels up through every
 * level, so a broken rule yields no PluralRule. FormFor() then runs the tree and brings its result
 * into the range of forms.
 */
#include "engine/platform/PluralRule.h"

#include <cctype>
#include <string>

namespace engine {

// A parsed expression: a number, n, or an operator over its operands.
struct PluralRule::Expr {
  char op = '0';  // '0' number, 'n', '!', '?', or a binary operator ('=' is ==, 'N' is !=, 'l' <=, 'g' >=, '&' &&, '|' ||)
  uint64_t value = 0;
  // '!' uses only a, binary operators a and b, and '?' all three. Nodes are const once linked, so
  // copies of a rule can share one tree.
  std::shared_ptr<const Expr> a, b, c;

  uint64_t Eval(uint64_t n) const {
    // The operators handled first must not evaluate every operand; the rest need both. Arithmetic
    // is unsigned, so n - 1 wraps to a huge value at n = 0.
    switch (op) {
      case '0': return value;
      case 'n': return n;
      case '!': return !a->Eval(n);
      case '?': return a->Eval(n) ? b->Eval(n) : c->Eval(n);
      case '|': return a->Eval(n) || b->Eval(n);
      case '&': return a->Eval(n) && b->Eval(n);
      default: break;
    }
    const uint64_t x = a->Eval(n), y = b->Eval(n);
    switch (op) {
      case '=': return x == y;
      case 'N': return x != y;
      case '<': return x < y;
      case '>': return x > y;
      case 'l': return x <= y;
      case 'g': return x >= y;
      case '+': return x + y;
      case '-': return x - y;
      case '*': return x * y;
      // A zero divisor gives 0, since dividing by it would be undefined behaviour.
      case '/': return y ? x / y : 0;
      case '%': return y ? x % y : 0;
      default: return 0;
    }
  }
};

namespace {

using ExprPtr = std::shared_ptr<const PluralRule::Expr>;

// Recursive descent over C's precedence levels, the ones gettext allows.
class Parser {
 public:
  explicit Parser(std::string_view s) : s_(s) {}

  ExprPtr Whole() {
    ExprPtr e = Ternary();
    Skip();
    // Text left over is an error: "n != 1 x" parses up to the x and is then rejected.
    return e && i_ == s_.size() ? e : nullptr;
  }

 private:
  void Skip() {
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
  }
  // A failed match consumes only white space, so callers can try one token after another.
  bool Eat(std::string_view token) {
    Skip();
    if (s_.substr(i_, token.size()) != token) return false;
    i_ += token.size();
    return true;
  }
  static ExprPtr Node(char op, ExprPtr a, ExprPtr b = nullptr, ExprPtr c = nullptr) {
    // Refuses missing operands, which lets the callers pass on a failed sub-parse without checking
    // it.
    if (!a || ((op != '!') && !b) || (op == '?' && !c)) return nullptr;
    auto e = std::make_shared<PluralRule::Expr>();
    e->op = op;
    e->a = std::move(a), e->b = std::move(b), e->c = std::move(c);
    return e;
  }

  ExprPtr Ternary() {
    // Ternary() and Unary() share this counter, so each nested parenthesis costs two levels of the
    // 64.
    if (++depth_ > 64) return nullptr;  // a hostile header must not blow the stack
    ExprPtr e = Or();
    if (e && Eat("?")) {
      ExprPtr yes = Ternary();
      // The last operand is itself a Ternary(), so chains group to the right: "n==1 ? 0 : n==2 ? 1
      // : 2" gives 1 for n = 2.
      e = Eat(":") ? Node('?', e, yes, Ternary()) : nullptr;
    }
    --depth_;
    return e;
  }
  ExprPtr Or() {
    ExprPtr e = And();
    while (e && Eat("||")) e = Node('|', e, And());
    return e;
  }
  ExprPtr And() {
    ExprPtr e = Equality();
    while (e && Eat("&&")) e = Node('&', e, Equality());
    return e;
  }
  ExprPtr Equality() {
    ExprPtr e = Relation();
    while (e) {
      if (Eat("==")) e = Node('=', e, Relation());
      else if (Eat("!=")) e = Node('N', e, Relation());
      else break;
    }
    return e;
  }
  ExprPtr Relation() {
    ExprPtr e = Additive();
    while (e) {
      // The two-character operators come first; otherwise "<" would match the start of "<=" and
      // leave a stray "=".
      if (Eat("<=")) e = Node('l', e, Additive());
      else if (Eat(">=")) e = Node('g', e, Additive());
      else if (Eat("<")) e = Node('<', e, Additive());
      else if (Eat(">")) e = Node('>', e, Additive());
      else break;
    }
    return e;
  }
  ExprPtr Additive() {
    ExprPtr e = Multiplicative();
    // The loop groups to the left, as in C: for n = 10, "n-2-1" is (10-2)-1 = 7, not 9.
    while (e) {
      if (Eat("+")) e = Node('+', e, Multiplicative());
      else if (Eat("-")) e = Node('-', e, Multiplicative());
      else break;
    }
    return e;
  }
  ExprPtr Multiplicative() {
    ExprPtr e = Unary();
    while (e) {
      if (Eat("*")) e = Node('*', e, Unary());
      else if (Eat("/")) e = Node('/', e, Unary());
      else if (Eat("%")) e = Node('%', e, Unary());
      else break;
    }
    return e;
  }
  ExprPtr Unary() {
    if (++depth_ > 64) return nullptr;
    ExprPtr e;
    Skip();
    if (i_ < s_.size() && s_[i_] == '!' && s_.substr(i_, 2) != "!=") {
      ++i_;
      e = Node('!', Unary());
    } else {
      e = Primary();
    }
    --depth_;
    return e;
  }
  ExprPtr Primary() {
    Skip();
    if (i_ >= s_.size()) return nullptr;
    if (s_[i_] == '(') {
      ++i_;
      ExprPtr e = Ternary();
      return Eat(")") ? e : nullptr;
    }
    if (s_[i_] == 'n') {
      ++i_;
      auto e = std::make_shared<PluralRule::Expr>();
      e->op = 'n';
      return e;
    }
    if (!std::isdigit(static_cast<unsigned char>(s_[i_]))) return nullptr;
    uint64_t v = 0;
    // The limit stops v long before 64 bits overflow. Digits left unread then make the rule fail,
    // as no operator starts with a digit.
    while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_])) && v < (uint64_t(1) << 40))
      v = v * 10 + uint64_t(s_[i_++] - '0');
    auto e = std::make_shared<PluralRule::Expr>();
    e->value = v;
    return e;
  }

  std::string_view s_;
  size_t i_ = 0;
  int depth_ = 0;
};

// The value after "key=" up to the next ';' (or the end).
std::optional<std::string_view> Field(std::string_view s, std::string_view key) {
  for (size_t at = s.find(key); at != std::string_view::npos; at = s.find(key, at + 1)) {
    // Skips a hit inside a longer word: in "nplurals=2; plural=(n != 1);" the first "plural"
    // follows an "n", so the search goes on to the second.
    if (at > 0 && (std::isalnum(static_cast<unsigned char>(s[at - 1])) || s[at - 1] == '_')) continue;
    size_t i = at + key.size();
    while (i < s.size() && s[i] == ' ') ++i;
    if (i >= s.size() || s[i] != '=') continue;
    const size_t end = s.find(';', i + 1);
    return s.substr(i + 1, (end == std::string_view::npos ? s.size() : end) - i - 1);
  }
  return std::nullopt;
}

}  // namespace

// Gives a constant 0 with one form, so expr_ is set in a default rule too and FormFor() can use it
// without a check.
PluralRule::PluralRule() {
  auto zero = std::make_shared<Expr>();
  expr_ = zero;
}

std::optional<PluralRule> PluralRule::Parse(std::string_view pluralForms) {
  const auto forms = Field(pluralForms, "nplurals");
  const auto plural = Field(pluralForms, "plural");
  if (!forms || !plural) return std::nullopt;
  int count = 0;
  for (char c : *forms) {
    if (c == ' ') continue;
    // Checking before multiplying keeps count at 1009 or less, so a long digit string cannot
    // overflow the int.
    if (!std::isdigit(static_cast<unsigned char>(c)) || count > 100) return std::nullopt;
    count = count * 10 + (c - '0');
  }
  // At least one form is required because FormFor() falls back to forms_ - 1; an empty field also
  // ends up as 0 here.
  if (count < 1 || count > 100) return std::nullopt;
  ExprPtr expr = Parser(*plural).Whole();
  if (!expr) return std::nullopt;
  PluralRule rule;
  rule.expr_ = std::move(expr);
  rule.forms_ = count;
  return rule;
}

int PluralRule::FormFor(uint64_t n) const {
  const uint64_t form = expr_->Eval(n);
  // Compared as 64-bit before narrowing: with two forms, a result of 7 becomes 1.
  return form >= uint64_t(forms_) ? forms_ - 1 : int(form);
}

}  // namespace engine
