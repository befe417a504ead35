/*
 * Converts a JSON number to a signed whole number of the width asked for. A value that is no
 * number throws invalid_argument, one that does not fit throws out_of_range, and both name the
 * field.
 */
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/JsonRecordIO.h"

namespace stowlark {

int64_t ReadWholeNumber(const Json& value, const char* key, int bits) {
  // For 32 bits this gives -2147483648..2147483647. The 64-bit limits come from the library
  // because 1 << 63 does not fit an int64_t.
  const int64_t lo = bits >= 64 ? std::numeric_limits<int64_t>::min() : -(int64_t(1) << (bits - 1));
  const int64_t hi = bits >= 64 ? std::numeric_limits<int64_t>::max() : (int64_t(1) << (bits - 1)) - 1;
  bool fits = false;
  int64_t n = 0;
  // Tested first, because is_number_integer is also true for unsigned values.
  if (value.is_number_unsigned()) {
    const auto u = value.get<uint64_t>();
    fits = u <= static_cast<uint64_t>(hi);
    n = fits ? static_cast<int64_t>(u) : 0;
  } else if (value.is_number_integer()) {
    n = value.get<int64_t>();
    fits = n >= lo && n <= hi;
  } else if (value.is_number_float()) {
    const double d = value.get<double>();
    fits = std::isfinite(d) && std::trunc(d) == d && d >= static_cast<double>(lo) && d <= static_cast<double>(hi);
    n = fits ? static_cast<int64_t>(d) : 0;
  } else {
    throw std::invalid_argument(std::string("field \"") + key + "\" must be a number, not " + value.type_name());
  }
  if (!fits)
    throw std::out_of_range(std::string("field \"") + key + "\": " + value.dump() +
                            " is not a whole number in the range " + std::to_string(lo) + ".." + std::to_string(hi));
  return n;
}

}  // namespace stowlark
