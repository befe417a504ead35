// The last-good-copy chain and the save checks: every save of the folder
// and its last good copy, as the fuzzer writes them (with or without the
// change stamp), are shape-checked and chosen as a set; the chosen records
// then go through the range checks of the player slots and code flags.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/PlayerDataSystem.h"
#include "core/SaveChecks.h"
#include "core/SaveEnvelope.h"
#include "core/SaveSet.h"
#include "core/SaveShapes.h"
#include "engine/platform/Log.h"

namespace {

const char* const kNames[] = {"PlayerData", "SDKData", "LevelData", "TidyBox", "FitmentLevelData",
                              "FitmentActivityData", "FitmentData", "FitmentActivityBuildingData"};

stowlark::SaveVersion Version(const std::string& name, const std::string& text, const stowlark::SaveTableSizes& sizes) {
  stowlark::SaveVersion v;
  if (text.empty()) return v;
  v.present = true;
  stowlark::Json records;
  std::string error;
  auto envelope = stowlark::UnwrapSave(text, records, error);
  if (!envelope) return v;
  v.parsed = !records.is_null();
  v.change = envelope->change;
  v.with = envelope->with;
  v.empty = records.is_array() && records.empty();
  v.data = records.dump();
  v.why = v.parsed ? stowlark::SaveShapeDamage(name, records, sizes) : "null";
  v.usable = v.parsed && v.why.empty();
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::Log::SetEcho(false), true);
  (void)quiet;
  // Parts separated by NUL bytes: current and previous text of each save.
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) parts.emplace_back();
    else parts.back().push_back(static_cast<char>(data[i]));
  }
  const stowlark::SaveTableSizes sizes{4, 10, 15, 3};
  std::vector<stowlark::SaveFileVersions> files;
  for (size_t n = 0; n < std::size(kNames); ++n) {
    stowlark::SaveFileVersions f;
    f.name = kNames[n];
    f.current = Version(f.name, 2 * n < parts.size() ? parts[2 * n] : "", sizes);
    f.previous = Version(f.name, 2 * n + 1 < parts.size() ? parts[2 * n + 1] : "", sizes);
    files.push_back(std::move(f));
  }
  const auto chosen = stowlark::ChooseSaveVersions(files);
  if (chosen.size() != files.size()) __builtin_trap();
  for (const auto& f : files) {
    const auto& c = chosen.at(f.name);
    const std::string* text = c.choice == stowlark::SaveChoice::Previous ? &f.previous.data
                              : c.choice == stowlark::SaveChoice::None   ? nullptr
                                                                         : &f.current.data;
    if (!text) continue;
    try {
      const auto json = stowlark::Json::parse(*text);
      if (f.name == "PlayerData") {
        auto slots = json.get<std::vector<stowlark::PlayerData>>();
        const std::vector<stowlark::PlayerData> packaged = {{4, "", 1}, {5, "", 1}};
        stowlark::CheckPlayerData(slots, packaged, 10);
        for (const auto& s : slots)
          if (s.PlayerPrice < 0 && s.PlayerDataType != 4 && s.PlayerDataType != 5) __builtin_trap();
      } else if (f.name == "SDKData") {
        auto flags = json.get<std::vector<stowlark::SDKData>>();
        stowlark::CheckSDKData(flags, 4);
        for (size_t i = 0; i < 4; ++i)
          if (flags.size() < 4 || flags[i].SDKID != static_cast<int>(i)) __builtin_trap();
      }
    } catch (const std::exception&) {
      // Records of the wrong types: the load sets the file aside.
    }
  }
  return 0;
}
