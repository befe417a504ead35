#pragma once
// Plain records as JSON objects: every field under its own name, in
// declaration order; absent or null keys leave a field at its default.
// Integer and enumeration fields take whole numbers of their type's range
// only: 1e20 or 4294967796 in an int field is an error naming the field,
// never a wrapped or undefined conversion.
//
// A record's header declares its readers (STOWLARK_JSON_RECORD_DECLARE);
// its .cpp defines them with the field list (STOWLARK_JSON_RECORD, in
// core/JsonRecordIO.h), so only the files that read or write JSON compile
// the JSON library.
#include <nlohmann/json_fwd.hpp>

namespace stowlark {

using Json = nlohmann::ordered_json;

}  // namespace stowlark

// Declares to_json/from_json for a plain record (call it in the record's namespace).
#define STOWLARK_JSON_RECORD_DECLARE(Type)             \
  void to_json(::stowlark::Json& j, const Type& r);   \
  void from_json(const ::stowlark::Json& j, Type& r);
