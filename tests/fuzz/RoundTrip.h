#pragma once
// The round-trip oracle: a record list that parsed is written back, read
// again and must give the same JSON.
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "core/JsonRecord.h"

namespace fuzzsupport {

template <typename T>
void ParseAndRoundTrip(const std::string& jsonText) {
  T value;
  try {
    value = stowlark::Json::parse(jsonText).get<T>();
  } catch (const std::exception&) {
    return;  // a handled rejection
  }
  const std::string written = stowlark::Json(value).dump();
  T again;
  try {
    again = stowlark::Json::parse(written).get<T>();
  } catch (const std::exception&) {
    std::abort();  // what we wrote must read back
  }
  if (stowlark::Json(again).dump() != written) std::abort();
}

}  // namespace fuzzsupport
