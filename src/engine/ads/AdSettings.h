#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The advertising service's identifiers and settings, read from the
// packaged file "ads.json" so that a real network's adapter can take the
// demo's place without a code change. The mediation local configuration is
// an opaque enciphered text handed to the service unchanged; it and the
// user identifiers are never written to the log (see Describe()).
struct AdSettings {
  std::string appId;
  std::string appName;
  std::string rewardedSlotId;
  std::string userId;
  std::string mediaExtra;
  // The mediation slot's two extra key/value pairs and its scenario id.
  std::vector<std::pair<std::string, std::string>> mediationExtras;
  std::string scenarioId;
  std::string mediationLocalConfig;
  // The user segment for mediation.
  struct UserSegment {
    int age = 0;
    std::string gender;
    std::string channel;
    std::string subChannel;
    std::string userId;
    std::string userValueGroup;
    std::string customKey;
    std::string customValue;
  } userSegment;

  // The offline demo service.
  double demoLoadDelaySec = 1.0;
  double demoCountdownSec = 5.0;

  // Parses the file's text; nothing (and *error set) when it is not a JSON
  // object of the expected shape. Absent keys keep their defaults.
  static std::optional<AdSettings> Parse(const std::string& text, std::string* error = nullptr);
  // "ads.json" from the default asset package; the defaults (logged) when
  // it is missing or malformed.
  static AdSettings LoadPackaged();

  // A line for the log: names and counts only, no identifiers or secrets.
  std::string Describe() const;
};

}  // namespace engine
