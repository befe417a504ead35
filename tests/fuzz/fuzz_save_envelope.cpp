// The save-file envelope (Base64 -> decrypt -> change stamp -> records) for every
// save record type (the decoration saves among them). The first byte picks the type and whether the rest is
// the file's text or the plain JSON to encrypt first.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "RoundTrip.h"
#include "core/EncryptionHelper.h"
#include "core/FitmentRecords.h"
#include "core/SaveEnvelope.h"
#include "core/LevelRecords.h"
#include "core/PlayerRecords.h"
#include "core/StorageSystem.h"
#include "engine/platform/Log.h"
#include "puzzle/BoardRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::Log::SetEcho(false), true);
  (void)quiet;
  if (size < 1) return 0;
  const uint8_t selector = data[0];
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (selector & 0x80) text = stowlark::EncryptionHelper::Encrypt(text);

  std::string error;
  auto decoded = stowlark::StorageSystem::DecodeSaveText(text, error);
  if (!decoded) return 0;
  // The records inside the change stamp (or the bare records of an older build).
  stowlark::Json records;
  if (!stowlark::UnwrapSave(*decoded, records, error)) return 0;
  const auto plain = std::optional<std::string>(records.dump());
  switch (selector % 8) {
    case 0: fuzzsupport::ParseAndRoundTrip<std::vector<stowlark::PlayerData>>(*plain); break;
    case 1: fuzzsupport::ParseAndRoundTrip<std::vector<stowlark::SDKData>>(*plain); break;
    case 2: fuzzsupport::ParseAndRoundTrip<std::vector<stowlark::LevelData>>(*plain); break;
    case 3: fuzzsupport::ParseAndRoundTrip<std::vector<stowlark::StorageBox>>(*plain); break;
    // The decoration saves.
    case 4: fuzzsupport::ParseAndRoundTrip<std::vector<stowlark::FitmentData>>(*plain); break;
    case 5: fuzzsupport::ParseAndRoundTrip<std::vector<stowlark::FitmentLevelData>>(*plain); break;
    case 6: fuzzsupport::ParseAndRoundTrip<std::vector<stowlark::FitmentActivityData>>(*plain); break;
    default: fuzzsupport::ParseAndRoundTrip<std::vector<stowlark::FitmentActivityBuildingData>>(*plain); break;
  }
  return 0;
}
