#pragma once

namespace engine {

// Whether this build can start threads: a browser build without pthreads
// runs its background work on the calling thread instead.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace engine
