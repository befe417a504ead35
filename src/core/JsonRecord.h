#pragma once
// Plain records as JSON objects: every field under its own name, in
// declaration order; absent or null keys leave a field at its default.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace stowlark {

using Json = nlohmann::ordered_json;

template <typename T>
void ReadJsonField(const Json& j, const char* key, T& out) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  it->get_to(out);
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
