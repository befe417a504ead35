#pragma once
#include <string>

#include "core/JsonRecord.h"
#include "engine/framework/BindableProperty.h"

namespace stowlark {

// One numbered level with its character.
struct LevelConfig {
  int LevelID = 0;
  std::string LevelName;
  std::string CharacterImageAddress;
  std::string CharacterTalkInfo;
  std::string CharacterIntroduce;
  int AwardProb = 0;
  std::string StumblingBlockAddress;
  std::string MysteryBoxAddress;
};
STOWLARK_JSON_RECORD_DECLARE(LevelConfig)

// Whether a level has been cleared (the flag reads "locked" for cleared).
struct LevelData {
  int LevelID = 0;
  bool LevelLocked = false;
};
STOWLARK_JSON_RECORD_DECLARE(LevelData)

struct LevelDataBindable {
  engine::BindableProperty<bool> LevelLocked{false};
  stowlark::LevelConfig LevelConfig;
};

}  // namespace stowlark
