// The plain JSON readers of the packaged tables. The first byte picks the
// table's record type.
#include <cstdint>
#include <vector>

#include "RoundTrip.h"
#include "core/FitmentRecords.h"
#include "core/LevelRecords.h"
#include "core/PlayerRecords.h"
#include "puzzle/BoardRecords.h"
#include "core/ShopSystem.h"

// The first byte only selects the type, so the JSON text starts at the second; a one-byte input
// passes on an empty text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  // The remainder sends every byte to some type: 27 gives 7 and reads FitmentCollectionConfig
  // records. Renumbering the cases would change which type an existing input reaches.
  switch (data[0] % 10) {
    case 7: fuzzsupport::ParseAndRoundTrip<std::vector<stowlark::FitmentCollectionConfig>>(text); break;
    case 8: fuzzsupport::ParseAndRoundTrip<std::vector<stowlark::FitmentLevelConfig>>(text); break;
    case 9: fuzzsupport::ParseAndRoundTrip<std::vector<stowlark::FitmentActivityConfig>>(text); break;
    case 0: fuzzsupport::ParseAndRoundTrip<std::vector<stowlark::StorageItemLevelConfig>>(text); break;
    case 1: fuzzsupport::ParseAndRoundTrip<std::vector<stowlark::LevelConfig>>(text); break;
    case 2: fuzzsupport::ParseAndRoundTrip<std::vector<stowlark::SDKConfig>>(text); break;
    case 3: fuzzsupport::ParseAndRoundTrip<std::vector<stowlark::PlayerData>>(text); break;
    case 4: fuzzsupport::ParseAndRoundTrip<std::vector<stowlark::SDKData>>(text); break;
    case 5: fuzzsupport::ParseAndRoundTrip<std::vector<stowlark::PropConfig>>(text); break;
    // Only remainder 6 arrives here, as the other nine have their own case. A new type needs a
    // larger modulus too.
    default: fuzzsupport::ParseAndRoundTrip<std::vector<stowlark::LevelData>>(text); break;
  }
  return 0;
}
