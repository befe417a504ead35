#pragma once
// Plain records as JSON objects: every field under its own name, in
// declaration order; absent or null keys leave a field at its default.
// Integer and enumeration fields take whole numbers of their type's range
// only: 1e20 or 4294967796 in an int field is an error naming the field,
// never a wrapped or undefined conversion.
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace stowlark {

using Json = nlohmann::ordered_json;

// The JSON number as an I, or throws std::out_of_range naming the field.
template <typename I>
I ReadWholeNumber(const Json& value, const char* key) {
  static_assert(std::is_integral_v<I> && std::is_signed_v<I> && sizeof(I) <= sizeof(int64_t));
  constexpr auto lo = static_cast<int64_t>(std::numeric_limits<I>::min());
  constexpr auto hi = static_cast<int64_t>(std::numeric_limits<I>::max());
  bool fits = false;
  int64_t n = 0;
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
  return static_cast<I>(n);
}

template <typename T>
void ReadJsonField(const Json& j, const char* key, T& out) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if constexpr (std::is_enum_v<T>) {
    out = static_cast<T>(ReadWholeNumber<std::make_signed_t<std::underlying_type_t<T>>>(*it, key));
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    out = ReadWholeNumber<T>(*it, key);
  } else {
    try {
      it->get_to(out);
    } catch (const nlohmann::json::type_error& e) {
      throw std::invalid_argument(std::string("field \"") + key + "\": " + e.what());
    }
  }
}

}  // namespace stowlark

#define STOWLARK_JSON_TO_FIELD(field) j[#field] = r.field;
#define STOWLARK_JSON_FROM_FIELD(field) ::stowlark::ReadJsonField(j, #field, r.field);

// Defines to_json/from_json for a plain record (call it in the record's namespace).
#define STOWLARK_JSON_RECORD(Type, ...)                                                          \
  inline void to_json(::stowlark::Json& j, const Type& r) {                                     \
    j = ::stowlark::Json::object();                                                             \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(STOWLARK_JSON_TO_FIELD, __VA_ARGS__))              \
  }                                                                                             \
  inline void from_json(const ::stowlark::Json& j, Type& r) {                                   \
    if (!j.is_object()) throw std::invalid_argument(std::string(#Type " is not a JSON object")); \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(STOWLARK_JSON_FROM_FIELD, __VA_ARGS__))            \
  }
