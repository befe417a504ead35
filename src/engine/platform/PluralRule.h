#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace engine {

// A catalogue's "Plural-Forms" rule: which form of a plural message a count
// takes. The rule is gettext's C expression of n ("plural=(n != 1);"), so
// a new language brings its own rule in its catalogue's header.
class PluralRule {
 public:
  // The rule of a header line "nplurals=N; plural=EXPR;"; nothing when it
  // does not parse.
  static std::optional<PluralRule> Parse(std::string_view pluralForms);
  // One form for every count: the rule of a language without plurals.
  PluralRule();

  // The form index for `n`, in 0 .. Forms()-1 (a rule pointing past the
  // last form gets the last).
  int FormFor(uint64_t n) const;
  int Forms() const { return forms_; }

  struct Expr;

 private:
  std::shared_ptr<const Expr> expr_;
  int forms_ = 1;
};

}  // namespace engine
