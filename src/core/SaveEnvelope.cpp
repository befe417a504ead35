/*
 * Puts a save's records into an envelope and takes them out again, accepting bare records too.
 */
#include "core/SaveEnvelope.h"

#include <nlohmann/json.hpp>

namespace stowlark {

std::string WrapSave(long long change, const std::vector<std::string>& with, const std::string& recordsJson) {
  // The records are spliced in unchanged, so they must already be valid JSON text; the names are
  // escaped by dump.
  return "{\"change\":" + std::to_string(change) + ",\"with\":" + Json(with).dump() + ",\"data\":" + recordsJson + "}";
}

std::optional<SaveEnvelope> UnwrapSave(const std::string& plainText, Json& data, std::string& error) {
  SaveEnvelope out;
  try {
    Json json = Json::parse(plainText);
    // Records are lists; an object holding "data" is an envelope.
    if (json.is_object() && json.contains("data")) {
      // A missing key makes at() throw, which the handler below turns into the error text.
      const auto& change = json.at("change");
      if (!change.is_number_integer() || change.get<long long>() < 0) {
        error = "the envelope's change number is not a count";
        return std::nullopt;
      }
      out.change = change.get<long long>();
      out.with = json.at("with").get<std::vector<std::string>>();
      // Set last, so a failed call leaves the caller's data untouched.
      data = std::move(json.at("data"));
    } else {
      data = std::move(json);
    }
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
  return out;
}

}  // namespace stowlark
