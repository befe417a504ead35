#include "engine/render/PageWarmer.h"

#include <cstddef>
#include <cstdint>

#include "engine/platform/Threads.h"

namespace engine {

void PageWarmer::Start(SDL_Surface* surface) {
  Wait();
  if (!kHasThreads || !surface || !surface->pixels) return;
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  const size_t bytes = size_t(surface->pitch) * size_t(surface->h);
  constexpr size_t step = 4096;  // the smallest page there is
  // A write, not a read: a read of untouched memory may map a shared zero
  // page that the first real write faults on again.
  thread_ = std::thread([pixels, bytes] {
    for (size_t at = 0; at < bytes; at += step) static_cast<volatile uint8_t*>(pixels)[at] = 0;
  });
}

void PageWarmer::Wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace engine
