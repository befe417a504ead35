// Cost of one player-slot change (serialise, encrypt, atomic durable write)
// and of one load, against a plain write + fsync of the same bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>

#include "core/EncryptionHelper.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"

namespace {
// The process id in the name gives each run its own folder. create_directories accepts a folder
// that already exists, so repeated calls return the same path.
std::filesystem::path BenchDir() {
  auto dir = std::filesystem::temp_directory_path() / ("stowlark-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

stowlark::PlayerDataSystem& Players() {
  // The static's initialiser runs once, on the first call and before GetSystem, so the data folder
  // is redirected and the preferences reloaded from it before the system is fetched here. Later
  // calls go straight to the lookup.
  static bool ready = [] {
    engine::Log::SetEcho(false);
    engine::Paths::SetDataDir(BenchDir());
    engine::Preferences::Reload();
    return true;
  }();
  (void)ready;
  return stowlark::Stowlark::Interface().GetSystem<stowlark::PlayerDataSystem>();
}

void BM_SlotChange(benchmark::State& state) {
  auto& coin = Players().Price(stowlark::PlayerType::Coin);
  int v = coin.Value();
  // The pre-increment makes each stored value differ from the one before, so no iteration sets the
  // value already held.
  for (auto _ : state) coin.SetValue(++v);
}
BENCHMARK(BM_SlotChange)->Unit(benchmark::kMicrosecond);

void BM_LoadPlayerData(benchmark::State& state) {
  Players().Price(stowlark::PlayerType::Coin).SetValue(1234);
  auto& storage = stowlark::Stowlark::Interface().GetUtility<stowlark::IStorage>();
  for (auto _ : state) {
    auto data = storage.LoadPlayerData<std::vector<stowlark::PlayerData>>("PlayerData");
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(BM_LoadPlayerData)->Unit(benchmark::kMicrosecond);

// The floor: the same bytes written in place and fsynced.
void BM_PlainWriteFsync(benchmark::State& state) {
  Players();
  const auto path = BenchDir() / "plain.json";
  // Built once, outside the timed loop, so that serialising and encrypting cost nothing here and
  // only the file calls are measured.
  const std::string bytes = stowlark::EncryptionHelper::Encrypt(
      stowlark::Json(Players().PlayerData).dump());
  for (auto _ : state) {
    // O_TRUNC empties the same file on every pass, so each iteration writes the full length again.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::write(fd, bytes.data(), bytes.size()) < 0) state.SkipWithError("write");
    ::fsync(fd);
    ::close(fd);
  }
}
BENCHMARK(BM_PlainWriteFsync)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
