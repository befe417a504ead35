#include "core/DailyAdvertLimit.h"

#include <algorithm>
#include <regex>

#include "engine/platform/LocalClock.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Language.h"

namespace stowlark {
namespace {
bool IsDay(const std::string& text) {
  static const std::regex day(R"(\d{4}-\d{2}-\d{2})");
  return std::regex_match(text, day);
}
}  // namespace

DailyAdvertLimit DailyAdvertLimit::Coins() { return {"LastPurchaseDate", "PurchaseCount", 5}; }

DailyAdvertLimit DailyAdvertLimit::Decoration() {
  return {"LastPurchaseDecorationDate", "PurchaseDecorationCount", 5};
}

bool DailyAdvertLimit::StoredDayIsCurrent() const {
  if (!engine::Preferences::HasKey(dateKey_)) return false;
  const std::string stored = engine::Preferences::GetString(dateKey_);
  // Only today's count binds: a stored day ahead of today (a clock once set
  // forward, a move west across time zones) would otherwise lock the
  // adverts until that day comes.
  return IsDay(stored) && stored == engine::LocalClock::Today();
}

bool DailyAdvertLimit::ResetIfNewDay() const {
  if (StoredDayIsCurrent()) return false;
  engine::Preferences::SetString(dateKey_, engine::LocalClock::Today());
  engine::Preferences::SetInt(countKey_, 0);
  engine::Preferences::Save();
  return true;
}

// A negative count is damage: it must not buy extra adverts.
int DailyAdvertLimit::Count() const { return std::max(0, engine::Preferences::GetInt(countKey_, 0)); }

// With a maximum of 5, a current count of 4 allows one more and 5 allows none.
bool DailyAdvertLimit::CanWatchToday() const { return !StoredDayIsCurrent() || Count() < maxPerDay_; }

int DailyAdvertLimit::AddOne() const {
  // Has to run before Count(), or a 5 left from yesterday would become 6 instead of 1.
  ResetIfNewDay();
  const int n = Count() + 1;
  engine::Preferences::SetInt(countKey_, n);
  engine::Preferences::Save();
  return n;
}

std::string DailyAdvertLimit::BuyNumberText(int n) const {
  return engine::Fmt(engine::Tr("可购买次数:{0}/{1}"), {std::to_string(std::max(0, maxPerDay_ - n)), std::to_string(maxPerDay_)});
}

}  // namespace stowlark
