#pragma once
#include <SDL.h>

#include <thread>

namespace engine {

// Touches every page of a surface just made, on a helper thread, so that
// the first frame drawn on it does not take the page faults of its
// megabytes on the main thread (about 11 ms for a 1440 × 3120 window).
// Nothing may draw on the surface until Wait() returns.
class PageWarmer {
 public:
  PageWarmer() = default;
  ~PageWarmer() { Wait(); }
  PageWarmer(const PageWarmer&) = delete;
  PageWarmer& operator=(const PageWarmer&) = delete;

  // Starts on `surface` (a byte of each page is overwritten: for a surface
  // whose first picture is drawn whole); without threads, does nothing.
  void Start(SDL_Surface* surface);
  void Wait();

 private:
  std::thread thread_;
};

}  // namespace engine
