/*
 * Gives buttons and toggles one shared click sound; a toggle plays it whether it turns on or off,
 * since the new value is ignored.
 */
#include "shell/ButtonExtensions.h"

#include "engine/audio/AudioService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace stowlark {
namespace {
void PlayClick() { engine::AudioService::Instance().PlaySound("clickSound"); }
}  // namespace

void ButtonExtensions::AddClickSound(engine::Button& button) { button.onClick.AddListener(PlayClick); }

void ButtonExtensions::AddClickSound(engine::Toggle& toggle) {
  toggle.onValueChanged.AddListener([](bool) { PlayClick(); });
}

}  // namespace stowlark
