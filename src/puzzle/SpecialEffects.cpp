/*
 * Turns the effects text of a level row into effect objects, in the order of the text. The text is
 * cut at commas, each trimmed entry picks its class by a lower-case key, and its value must parse
 * as a whole. An entry that fails yields a null pointer, which the outer loop drops, so one bad
 * entry does not cost the others.
 */
#include "puzzle/SpecialEffects.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace stowlark {
namespace {

std::string_view Trim(std::string_view s) {
  // isspace is undefined for negative values, which a plain char can hold for non-ASCII bytes;
  // hence the cast.
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Whole-text number parsers: "." is the decimal point whatever the locale.
template <typename T>
std::optional<T> ParseNumber(std::string_view s) {
  // from_chars does not accept a leading plus sign, so one is taken off first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  T value{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The end check refuses trailing text: "3x" reads 3 but stops before the x, so it gives no
  // value.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

#ifdef __EMSCRIPTEN__
// The browser build's C++ library has no floating-point from_chars. strtof
// in the "C" locale (the only one there) reads the same texts once those
// from_chars refuses (signs, spaces, hex, inf, nan) are refused first.
template <>
std::optional<float> ParseNumber<float>(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+' ||
      s.find_first_not_of("0123456789.eE+-") != std::string_view::npos)
    return std::nullopt;
  // strtof needs a terminated string, which a string_view does not promise.
  const std::string text(s);
  char* end = nullptr;
  // strtof sets errno on a range error but does not clear it on success, so an old ERANGE would
  // look like a failure.
  errno = 0;
  const float value = std::strtof(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE) return std::nullopt;
  return value;
}
#endif

std::optional<PropBandType> ParsePropBandType(std::string_view s) {
  const std::string lower = Lower(s);
  for (auto type : {PropBandType::BackProp, PropBandType::RefreshProp, PropBandType::AllProps})
    if (lower == Lower(PropBandTypeName(type))) return type;
  // Numbers are accepted beside names; the range test comes before the cast, so "2" gives AllProps
  // and "3" gives nothing.
  if (auto n = ParseNumber<int>(s); n && *n >= 0 && *n <= static_cast<int>(PropBandType::AllProps))
    return static_cast<PropBandType>(*n);
  return std::nullopt;
}

std::shared_ptr<ISpecialEffect> ParseEntry(std::string_view entry) {
  if (Lower(entry) == "normal") return std::make_shared<NormalEffect>();
  const size_t eq = entry.find('=');
  if (eq == std::string_view::npos) return nullptr;  // a key without a value
  const std::string key = Lower(Trim(entry.substr(0, eq)));
  const std::string_view value = Trim(entry.substr(eq + 1));
  if (key == "stumblingblock") {
    if (auto p = ParseNumber<float>(value)) return std::make_shared<StumblingBlock>(*p);
  } else if (key == "baddog") {
    if (auto n = ParseNumber<int>(value)) return std::make_shared<BadDog>(*n);
  } else if (key == "propban") {
    if (auto t = ParsePropBandType(value)) return std::make_shared<PropBan>(*t);
  }
  return nullptr;
}

}  // namespace

SpecialEffectList ParseSpecialEffects(const std::string& text) {
  SpecialEffectList effects;
  std::string_view rest(text);
  while (true) {
    const size_t comma = rest.find(',');
    // On the last entry comma is npos and substr takes all that is left. "baddog = 5,,propban=2"
    // gives a BadDog of 5 and a PropBan of AllProps; the empty middle entry is skipped.
    const std::string_view entry = Trim(rest.substr(0, comma));
    if (!entry.empty())
      if (auto effect = ParseEntry(entry)) effects.push_back(std::move(effect));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return effects;
}

}  // namespace stowlark
