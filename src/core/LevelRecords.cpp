/*
 * Defines the JSON readers and writers of the level records, with the field names as keys.
 */
#include "core/LevelRecords.h"

#include "core/JsonRecordIO.h"

namespace stowlark {

STOWLARK_JSON_RECORD(LevelConfig, LevelID, LevelName, CharacterImageAddress, CharacterTalkInfo,
                     CharacterIntroduce, AwardProb, StumblingBlockAddress, MysteryBoxAddress)
STOWLARK_JSON_RECORD(LevelData, LevelID, LevelLocked)

}  // namespace stowlark
