// The catalogue reader: any bytes parse or are refused with a reason; a
// parsed catalogue answers every lookup, plural counts included, with one
// of its own strings or nothing. The first bytes double as a plural rule.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/MessageCatalogue.h"
#include "engine/platform/PluralRule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (auto rule = engine::PluralRule::Parse(bytes.substr(0, 256)))
    for (uint64_t n : {0ULL, 1ULL, 2ULL, 11ULL, 101ULL, ~0ULL})
      if (rule->FormFor(n) < 0 || rule->FormFor(n) >= rule->Forms()) std::abort();
  std::string why;
  const auto catalogue = engine::MessageCatalogue::Parse(bytes, &why);
  if (!catalogue) {
    if (why.empty()) std::abort();
    return 0;
  }
  for (std::string_view id : {std::string_view(""), std::string_view("开始游戏"), bytes.substr(0, 8)}) {
    if (auto found = catalogue->Find({}, id); found && found->empty()) std::abort();
    catalogue->Find("switch", id);
    for (uint64_t n : {0ULL, 1ULL, 5ULL}) catalogue->FindPlural({}, id, n);
  }
  return 0;
}
