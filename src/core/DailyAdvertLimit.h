#pragma once
#include <string>

namespace stowlark {

// A number of adverts the player may watch per local calendar day, counted
// in two preferences: the day the count belongs to ("YYYY-MM-DD") and the
// count. The get-coin and get-decoration panels share this rule; the count
// starts again whenever the stored day is not today.
class DailyAdvertLimit {
 public:
  DailyAdvertLimit(const char* dateKey, const char* countKey, int maxPerDay)
      : dateKey_(dateKey), countKey_(countKey), maxPerDay_(maxPerDay) {}

  // The coin adverts of the get-coin panel.
  static DailyAdvertLimit Coins();
  // The fragment adverts (every GetDecoration reward, wherever offered).
  static DailyAdvertLimit Decoration();

  // Starts the day's count again when the stored day is missing, not a day,
  // or another day than today (earlier or later); flushes the preferences.
  // Returns whether it did.
  bool ResetIfNewDay() const;
  // The stored count (adverts watched on the stored day).
  int Count() const;
  // Whether another advert may be watched today; a count of another day
  // no longer binds.
  bool CanWatchToday() const;
  // Counts one watched advert for today (starting today's count first when
  // the stored day is over) and flushes the preferences. Returns the count.
  int AddOne() const;
  // "可购买次数:{left}/{max}" for n adverts watched.
  std::string BuyNumberText(int n) const;

  int MaxPerDay() const { return maxPerDay_; }
  const char* DateKey() const { return dateKey_; }
  const char* CountKey() const { return countKey_; }

 private:
  bool StoredDayIsCurrent() const;

  const char* dateKey_;
  const char* countKey_;
  int maxPerDay_;
};

}  // namespace stowlark
