#pragma once
#include <SDL.h>

#include <string>
#include <string_view>

namespace engine {

// Whether an OpenGL renderer string (GL_RENDERER) names an implementation
// that rasterises on the CPU: Mesa's llvmpipe, softpipe and swrast,
// SwiftShader, the Windows and Apple fallbacks, Direct3D's WARP under Mesa.
bool IsSoftwareGl(std::string_view glRenderer);

// The renderer a window is drawn with, and why that one (for the log).
struct WindowRenderer {
  SDL_Renderer* renderer = nullptr;  // null: none could be made
  std::string why;
};

// The accelerated renderer with vsync, unless it is an OpenGL drawn in
// software: then SDL's software renderer, which with partial redraws costs
// a fraction of what a software GL spends on the same frames. A driver
// asked for through SDL_RENDER_DRIVER is kept as it is.
WindowRenderer CreateWindowRenderer(SDL_Window* window);

}  // namespace engine
