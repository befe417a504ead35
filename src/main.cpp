// Parses the command line and starts the game.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/IStorage.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--data-dir" && i + 1 < argc) {
      engine::Paths::SetDataDir(argv[++i]);
    } else if (arg == "--seed" && i + 1 < argc) {
      engine::Random::Seed(std::strtoull(argv[++i], nullptr, 10));
    } else {
      std::fprintf(stderr, "unknown argument: %s\n", arg.c_str());
      return 1;
    }
  }
  try {
    auto& players = stowlark::Stowlark::Interface().GetSystem<stowlark::PlayerDataSystem>();
    for (auto& [type, slot] : players.PlayerDataBindable)
      std::printf("%s = %d\n", stowlark::PlayerTypeName(type), slot->PlayerPrice.Value());
  } catch (const stowlark::TableError& e) {
    std::fprintf(stderr, "stowlark: cannot start: %s\n", e.what());
    return 1;
  }
  return 0;
}
