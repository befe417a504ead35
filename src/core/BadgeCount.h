#pragma once
#include <string>

namespace stowlark {

// A count on a small round badge: exact up to 99, "99+" above (the screen's
// counters show the exact amount).
inline std::string BadgeCount(int count) { return count > 99 ? "99+" : std::to_string(count); }

}  // namespace stowlark
