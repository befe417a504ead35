/*
 * Registers one callback per named section of the state dump. A callback builds its JSON when it
 * is called, so it reads the clock, the game systems and the engine services as they are then, not
 * as they were at registration. The callbacks capture nothing from this function and may safely
 * outlive it.
 */
#include "shell/StateSections.h"

#include <nlohmann/json.hpp>
#include <variant>

#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/app/StateDump.h"
#include "engine/audio/AudioService.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/GameClock.h"
#include "engine/platform/Language.h"
#include "engine/platform/Preferences.h"
#include "puzzle/BoardState.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

void RegisterStateSections() {
  using engine::StateDump;
  StateDump::Register("time", [] { return Json(engine::GameClock::Now()); });
  StateDump::Register("language", [] {
    return Json{{"current", engine::Language::Current()}, {"available", engine::Language::Available()}};
  });
  StateDump::Register("player", [] {
    // A default-made Json is null; starting from an object lets an empty table come out as {}.
    Json out = Json::object();
    auto& players = Stowlark::Interface().GetSystem<PlayerDataSystem>();
    for (auto& [type, slot] : players.PlayerDataBindable) out[PlayerTypeName(type)] = slot->PlayerPrice.Value();
    return out;
  });
  StateDump::Register("board",
                      [] { return BoardStateJson(Stowlark::Interface().GetSystem<StoragePlaySystem>()); });
  StateDump::Register("panels", [] {
    Json out = Json::array();
    for (engine::Panel* panel : engine::PanelService::Instance().OpenPanels())
      out.push_back({{"name", panel->Name()}, {"shown", panel->IsShown()}});
    return out;
  });
  StateDump::Register("sounds", [] {
    Json out = Json::array();
    for (auto& name : engine::AudioService::Instance().TakePlayedSounds()) out.push_back(name);
    return out;
  });
  StateDump::Register("audio", [] {
    auto& audio = engine::AudioService::Instance();
    // Read once, so the test and the written value agree: -1 gives null, 12.5 gives 12.5.
    const double position = audio.MusicPositionSec();
    return Json{{"music", audio.PlayingMusic()},
                {"paused", audio.IsPaused()},
                {"musicPositionSec", position < 0 ? Json(nullptr) : Json(position)}};
  });
  StateDump::Register("prefs", [] {
    Json out = Json::object();
    // The visit writes a value in its stored type instead of turning it into text. The key is
    // captured as k because C++17 lambdas cannot capture a structured binding.
    for (auto& [key, value] : engine::Preferences::All())
      std::visit([&, k = key](const auto& v) { out[k] = v; }, value);
    return out;
  });
}

}  // namespace stowlark
