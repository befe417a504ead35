/*
 * Sets up the play layer in one call: panels by name, preferences, click sound, dump sections and
 * the view system.
 */
#include "play/PlayLayer.h"

#include "engine/audio/AudioService.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Preferences.h"
#include "play/ButtonExtensions.h"
#include "play/EndPanel.h"
#include "play/PausePanel.h"
#include "play/PlayScreenEntry.h"
#include "play/StoragePanel.h"
#include "play/UIViewSystem.h"

namespace stowlark {

void RegisterPlayLayer() {
  auto& panels = engine::PanelService::Instance();
  panels.Register<StoragePanel>("StoragePanel");
  panels.Register<EndPanel>("EndPanel");
  // Both switches are declared with 1, under the same keys the pause panel exposes.
  engine::Preferences::Declare(PausePanel::kMusicState, 1);
  engine::Preferences::Declare(PausePanel::kVoiceState, 1);
  // An empty name stands for the game's ordinary click; another name is played as given.
  engine::PanelService::SetClickSound([](const std::string& sound) {
    if (sound.empty())
      ButtonExtensions::PlayClickSound();
    else
      engine::AudioService::Instance().PlaySound(sound);
  });
  PlayScreenEntry::RegisterDumpSections();
  UIViewSystem::Install();
}

}  // namespace stowlark
