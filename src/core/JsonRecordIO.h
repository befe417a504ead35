#pragma once
// The readers and writers of plain records (see JsonRecord.h), for the
// .cpp files that define them or parse JSON.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "core/JsonRecord.h"

namespace stowlark {

// The JSON number as a whole number of `bits` (8 to 64) signed bits, or
// throws std::out_of_range naming the field.
int64_t ReadWholeNumber(const Json& value, const char* key, int bits);

template <typename I>
I ReadWholeNumber(const Json& value, const char* key) {
  static_assert(std::is_integral_v<I> && std::is_signed_v<I> && sizeof(I) <= sizeof(int64_t));
  return static_cast<I>(ReadWholeNumber(value, key, int(sizeof(I) * 8)));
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

// Defines the readers declared by STOWLARK_JSON_RECORD_DECLARE, with the
// record's fields in order (call it in the record's namespace).
#define STOWLARK_JSON_RECORD(Type, ...)                                                          \
  void to_json(::stowlark::Json& j, const Type& r) {                                            \
    j = ::stowlark::Json::object();                                                             \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(STOWLARK_JSON_TO_FIELD, __VA_ARGS__))              \
  }                                                                                             \
  void from_json(const ::stowlark::Json& j, Type& r) {                                          \
    if (!j.is_object()) throw std::invalid_argument(std::string(#Type " is not a JSON object")); \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(STOWLARK_JSON_FROM_FIELD, __VA_ARGS__))            \
  }
