#pragma once
#include <SDL.h>

#include <filesystem>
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
// asked for through SDL_RENDER_DRIVER is kept as it is. Learning that GL is
// drawn in software means loading it (half the start-up, tens of megabytes
// that stay): the finding is kept in the file `memory` and, while the
// machine's video set-up is the same, the software renderer is made at once.
// On desktop Linux without a GPU device node it is made at once as well.
WindowRenderer CreateWindowRenderer(SDL_Window* window, const std::filesystem::path& memory);

// What the video set-up is known by: the video driver and, where there are
// any, the GPU device nodes (a driver installed or a GPU added changes it).
std::string VideoFingerprint();
// The content of the memory file for a GL drawn in software on `fingerprint`,
// and whether `memory` says so for it.
std::string SoftwareGlMemory(std::string_view fingerprint);
bool RemembersSoftwareGl(std::string_view memory, std::string_view fingerprint);
// Whether a desktop Linux video set-up of `fingerprint` has no GPU device
// node, so that any OpenGL there is drawn in software.
bool NoGpuReachable(std::string_view fingerprint);

}  // namespace engine
