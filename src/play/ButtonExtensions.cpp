/*
 * Plays the shared click sound through the engine's audio service.
 */
#include "play/ButtonExtensions.h"

#include "engine/audio/AudioService.h"

namespace stowlark {

void ButtonExtensions::PlayClickSound() { engine::AudioService::Instance().PlaySound("clickSound"); }

}  // namespace stowlark
