/*
 * Names the JSON fields of the stored player slot and the redeem-code records.
 */
#include "core/PlayerRecords.h"

#include "core/JsonRecordIO.h"

namespace stowlark {

STOWLARK_JSON_RECORD(PlayerData, PlayerDataType, DataName, PlayerPrice)
STOWLARK_JSON_RECORD(SDKConfig, SDKID, SDKString, SDKAward)
STOWLARK_JSON_RECORD(SDKData, SDKID, SDKState)

}  // namespace stowlark
