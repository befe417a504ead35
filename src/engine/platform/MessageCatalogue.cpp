/*
 * Turns the bytes of a .mo file into a map from message key to translated forms, and answers
 * lookups from it. Parse() reads the header words, then walks the two string tables in step, with
 * Reader checking each read against the end of the bytes. The entry with an empty id supplies the
 * plural rule, which FindPlural() later uses to pick a form. A single bad entry rejects the whole
 * file, so no half-filled catalogue is returned.
 */
#include "engine/platform/MessageCatalogue.h"

#include <cstring>

namespace engine {

namespace {

constexpr uint32_t kMagic = 0x950412de;

// Reads 32-bit words in the file's byte order, refusing reads past its end.
struct Reader {
  std::string_view bytes;
  bool swapped = false;

  // The position is 64-bit, so sums of 32-bit file values cannot wrap past the check. memcpy is
  // used because a word may lie at an unaligned address.
  std::optional<uint32_t> Word(uint64_t at) const {
    if (at + 4 > bytes.size()) return std::nullopt;
    uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    if (swapped) v = __builtin_bswap32(v);
    return v;
  }
  // The string of table entry `index` of the table at `table`.
  std::optional<std::string_view> String(uint32_t table, uint32_t index) const {
    // A table entry is 8 bytes, length then offset: entry 3 of a table at 28 has its length at 52
    // and its offset at 56.
    const auto length = Word(uint64_t(table) + uint64_t(index) * 8);
    const auto offset = Word(uint64_t(table) + uint64_t(index) * 8 + 4);
    if (!length || !offset || uint64_t(*offset) + *length > bytes.size()) return std::nullopt;
    return bytes.substr(*offset, *length);
  }
};

std::string Key(std::string_view context, std::string_view msgid) {
  std::string key;
  if (!context.empty()) {
    key.reserve(context.size() + 1 + msgid.size());
    key.append(context).push_back('\x04');
  }
  key.append(msgid);
  return key;
}

// The forms of a translation: msgstr[0] '\0' msgstr[1] ...
std::vector<std::string> Forms(std::string_view s) {
  // An empty translation still gives one empty form, so the result has at least one element;
  // "a\0b" gives two.
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t end = s.find('\0', start);
    out.emplace_back(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

bool Fail(std::string* why, const char* what) {
  if (why) *why = what;
  return false;
}

}  // namespace

std::optional<MessageCatalogue> MessageCatalogue::Parse(std::string_view bytes, std::string* why) {
  Reader r{bytes};
  auto magic = r.Word(0);
  // A mismatch may only mean the other byte order, so the word is read again swapped. If it then
  // matches, all later words are swapped too.
  if (magic && *magic != kMagic) {
    r.swapped = true;
    if (r.Word(0) != kMagic) magic.reset();
  }
  // Word(16) succeeds only if the first 20 bytes exist, which is what lets the next line
  // dereference its three reads unchecked.
  if (!magic || !r.Word(16)) {
    Fail(why, "not a .mo file (no magic number)");
    return std::nullopt;
  }
  const uint32_t count = *r.Word(8), originals = *r.Word(12), translations = *r.Word(16);
  // Each message needs 8 bytes in a table, so 1000 messages cannot fit in under 8000 bytes. This
  // bounds the loop by the file's size.
  if (uint64_t(count) * 8 > bytes.size()) {
    Fail(why, "its message count is larger than the file");
    return std::nullopt;
  }
  MessageCatalogue catalogue;
  for (uint32_t i = 0; i < count; ++i) {
    const auto original = r.String(originals, i);
    const auto translation = r.String(translations, i);
    if (!original || !translation) {
      Fail(why, "a message lies outside the file");
      return std::nullopt;
    }
    // A plural message is stored as msgid '\0' msgid_plural; it is found by its msgid.
    const std::string_view id = original->substr(0, original->find('\0'));
    if (id.empty()) {
      // The header: "Plural-Forms: nplurals=2; plural=(n != 1);"
      const size_t at = translation->find("Plural-Forms:");
      // Without this field the catalogue keeps the default rule of a single form. The 13 skipped
      // characters are "Plural-Forms:", and the value ends at the line break.
      if (at != std::string_view::npos) {
        const size_t end = translation->find('\n', at);
        auto rule = PluralRule::Parse(translation->substr(at + 13, end == std::string_view::npos ? end : end - at - 13));
        if (!rule) {
          Fail(why, "its Plural-Forms rule does not parse");
          return std::nullopt;
        }
        catalogue.plurals_ = *rule;
      }
      continue;
    }
    // The id still carries its context prefix here, which is why lookups build the same form with
    // Key(). A repeated id keeps the last translation.
    catalogue.messages_[std::string(id)] = Forms(*translation);
  }
  return catalogue;
}

std::optional<std::string_view> MessageCatalogue::Find(std::string_view context, std::string_view msgid) const {
  const auto it = messages_.find(Key(context, msgid));
  // An empty translation counts as untranslated, so the caller can show its source text. The
  // returned view lasts only as long as the catalogue's entry.
  if (it == messages_.end() || it->second.empty() || it->second[0].empty()) return std::nullopt;
  return it->second[0];
}

std::optional<std::string_view> MessageCatalogue::FindPlural(std::string_view context, std::string_view msgid,
                                                             uint64_t n) const {
  const auto it = messages_.find(Key(context, msgid));
  if (it == messages_.end()) return std::nullopt;
  const size_t form = size_t(plurals_.FormFor(n));
  // A message may hold fewer forms than the rule names: if the rule gives form 1 and only form 0
  // is stored, nothing is returned.
  if (form >= it->second.size() || it->second[form].empty()) return std::nullopt;
  return it->second[form];
}

}  // namespace engine
