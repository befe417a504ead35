#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/PluralRule.h"

namespace engine {

// One language's translations, read from a GNU .mo file (what msgfmt
// compiles a .po catalogue to). Messages are found by their source text and
// context, as gettext's pgettext/npgettext find them.
class MessageCatalogue {
 public:
  // Parses the bytes of a .mo file; nothing when they are not one (a wrong
  // magic number, a table or string outside the file, a bad plural rule).
  // `why` then says what is wrong.
  static std::optional<MessageCatalogue> Parse(std::string_view bytes, std::string* why = nullptr);

  // The translation of `msgid` in `context` (empty: none); nothing when the
  // catalogue has none or an empty one.
  std::optional<std::string_view> Find(std::string_view context, std::string_view msgid) const;
  // The plural form of `msgid` for the count `n`.
  std::optional<std::string_view> FindPlural(std::string_view context, std::string_view msgid, uint64_t n) const;

  size_t Size() const { return messages_.size(); }
  const PluralRule& Plurals() const { return plurals_; }

 private:
  // Key: context '\x04' msgid (as msgfmt writes it), or the msgid alone.
  std::unordered_map<std::string, std::vector<std::string>> messages_;
  PluralRule plurals_;
};

}  // namespace engine
