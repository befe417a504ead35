/*
 * Turns the packaged ads.json into an AdSettings value. LoadPackaged reads the text and passes it
 * to Parse, which fills a local object key by key and reports any failure through one catch block.
 * A half-read object therefore doesn't get out: the caller receives either a full result or plain
 * defaults.
 */
#include "engine/ads/AdSettings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetPackage.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
using nlohmann::json;

template <typename T>
void Read(const json& obj, const char* key, T& out) {
  // A missing key and an explicit null both leave the default in place. A value of the wrong type
  // makes get_to throw, which Parse turns into an error.
  auto it = obj.find(key);
  if (it != obj.end() && !it->is_null()) it->get_to(out);
}
}  // namespace

std::optional<AdSettings> AdSettings::Parse(const std::string& text, std::string* error) {
  try {
    const json doc = json::parse(text);
    // Needed because find() on an array or a number simply finds nothing, and such a file would
    // pass as all defaults.
    if (!doc.is_object()) throw std::invalid_argument("not a JSON object");
    AdSettings s;
    Read(doc, "appId", s.appId);
    Read(doc, "appName", s.appName);
    Read(doc, "rewardedSlotId", s.rewardedSlotId);
    Read(doc, "userId", s.userId);
    Read(doc, "mediaExtra", s.mediaExtra);
    // Stricter than Read: a null here is an error, not an absent key.
    if (auto it = doc.find("mediationExtras"); it != doc.end()) {
      if (!it->is_object()) throw std::invalid_argument("mediationExtras is not an object");
      // The pairs come out in key order, not file order, since the library's default object is a
      // sorted map. A value that isn't a string throws.
      for (auto& [k, v] : it->items()) s.mediationExtras.emplace_back(k, v.get<std::string>());
    }
    Read(doc, "scenarioId", s.scenarioId);
    Read(doc, "mediationLocalConfig", s.mediationLocalConfig);
    if (auto it = doc.find("userSegment"); it != doc.end()) {
      if (!it->is_object()) throw std::invalid_argument("userSegment is not an object");
      auto& u = s.userSegment;
      Read(*it, "age", u.age);
      Read(*it, "gender", u.gender);
      Read(*it, "channel", u.channel);
      Read(*it, "subChannel", u.subChannel);
      Read(*it, "userId", u.userId);
      Read(*it, "userValueGroup", u.userValueGroup);
      Read(*it, "customKey", u.customKey);
      Read(*it, "customValue", u.customValue);
    }
    if (auto it = doc.find("demo"); it != doc.end()) {
      if (!it->is_object()) throw std::invalid_argument("demo is not an object");
      Read(*it, "loadDelaySec", s.demoLoadDelaySec);
      Read(*it, "countdownSec", s.demoCountdownSec);
    }
    // Zero is accepted for both times; -1 for either rejects the whole file.
    if (s.demoLoadDelaySec < 0 || s.demoCountdownSec < 0) throw std::invalid_argument("negative demo time");
    return s;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

AdSettings AdSettings::LoadPackaged() {
  auto text = AssetPackage::DefaultPackage().Read("ads.json");
  if (!text) {
    Log::Warning("ads.json is missing; advert settings take their defaults");
    return AdSettings{};
  }
  std::string error;
  if (auto settings = Parse(*text, &error)) return *settings;
  Log::Warning("ads.json is malformed (" + error + "); advert settings take their defaults");
  return AdSettings{};
}

// With appName "Demo", two extras and an empty configuration the line reads: advert settings: app
// "Demo", 2 mediation extras, local configuration absent.
std::string AdSettings::Describe() const {
  // Identifiers and the enciphered configuration stay out of the log.
  return "advert settings: app \"" + appName + "\", " + std::to_string(mediationExtras.size()) +
         " mediation extras, local configuration " + (mediationLocalConfig.empty() ? "absent" : "present");
}

}  // namespace engine
