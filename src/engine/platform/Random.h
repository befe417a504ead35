#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one seedable random source of the game. Integer draws are uniform in
// [min, max) and an empty range gives min; real draws are uniform in [0, 1]
// with both ends included.
class Random {
 public:
  static void Seed(uint64_t seed) { Engine().seed(seed); }
  static int Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(Engine());
  }
  static float Value() {
    // 2^24 + 1 equally likely steps so that 0 and 1 are both reachable.
    std::uniform_int_distribution<uint32_t> d(0, 1u << 24);
    return static_cast<float>(d(Engine())) / static_cast<float>(1u << 24);
  }
  static std::mt19937_64& Engine() {
    static std::mt19937_64 engine(std::random_device{}());
    return engine;
  }
};

}  // namespace engine
