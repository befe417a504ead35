// soundsynth OUTPUT_DIR: writes every game sound as OUTPUT_DIR/NAME.wav,
// each normalised to the same loudness (RMS), and prints the levels.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Mixer.h"
#include "SoundRecipes.h"
#include "WavFile.h"

namespace {
// Short effects and the music sit at one RMS level so none jumps out.
constexpr float kTargetRmsDb = -20.0f;
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundsynth OUTPUT_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (const auto& recipe : soundsynth::SoundRecipes::All()) {
    std::vector<float> samples = recipe.render();
    soundsynth::Mixer::NormalizeRms(samples, kTargetRmsDb);
    const std::string path = (dir / (recipe.name + ".wav")).string();
    if (!soundsynth::WavFile::Write(path, samples)) {
      std::fprintf(stderr, "soundsynth: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%-16s %6.2f s  RMS %6.2f dBFS\n", recipe.name.c_str(),
                double(samples.size()) / soundsynth::kSampleRate, double(soundsynth::Mixer::RmsDb(samples)));
  }
  return 0;
}
