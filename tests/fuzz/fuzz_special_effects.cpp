// The SpecialEffects text of a small level: any text gives a list of
// effects (unknown entries skipped). A parsed list written back as text
// parses to the same list.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "puzzle/SpecialEffects.h"

namespace {

// Entries are joined with ", ". The three types with a parameter are written as name=value, and
// any other effect as its bare type name.
std::string Write(const stowlark::SpecialEffectList& effects) {
  std::string out;
  for (const auto& e : effects) {
    if (!out.empty()) out += ", ";
    if (auto* s = dynamic_cast<stowlark::StumblingBlock*>(e.get())) {
      char buf[64];
      // The shortest exact form is needed here, since Same compares the float bit by bit; a
      // rounded text would abort.
      auto r = std::to_chars(buf, buf + sizeof buf, s->Probability);
      out += "StumblingBlock=" + std::string(buf, r.ptr);
    } else if (auto* d = dynamic_cast<stowlark::BadDog*>(e.get())) {
      out += "BadDog=" + std::to_string(d->Intervals);
    } else if (auto* p = dynamic_cast<stowlark::PropBan*>(e.get())) {
      out += std::string("PropBan=") + stowlark::PropBandTypeName(p->PropBandType);
    } else {
      out += e->EffectType();
    }
  }
  return out;
}

// The type names are compared first, because the static_casts of b below rely on both objects
// having the same type.
bool Same(const stowlark::ISpecialEffect& a, const stowlark::ISpecialEffect& b) {
  if (a.EffectType() != b.EffectType()) return false;
  if (auto* s = dynamic_cast<const stowlark::StumblingBlock*>(&a)) {
    const float x = s->Probability, y = static_cast<const stowlark::StumblingBlock&>(b).Probability;
    // The byte comparison tells 0.0 from -0.0, which == would not; the second half accepts any two
    // NaNs.
    return std::memcmp(&x, &y, sizeof x) == 0 || (x != x && y != y);  // NaN payloads may differ
  }
  if (auto* d = dynamic_cast<const stowlark::BadDog*>(&a))
    return d->Intervals == static_cast<const stowlark::BadDog&>(b).Intervals;
  if (auto* p = dynamic_cast<const stowlark::PropBan*>(&a))
    return p->PropBandType == static_cast<const stowlark::PropBan&>(b).PropBandType;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto effects = stowlark::ParseSpecialEffects(text);
  // Write and Same dereference each entry, so null pointers must be ruled out before them.
  for (const auto& e : effects)
    if (!e) std::abort();
  const auto again = stowlark::ParseSpecialEffects(Write(effects));
  // Checked before the loop, which indexes both lists with the same i.
  if (again.size() != effects.size()) std::abort();
  for (size_t i = 0; i < effects.size(); ++i)
    if (!Same(*effects[i], *again[i])) std::abort();
  return 0;
}
