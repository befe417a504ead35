#include "engine/app/WindowRenderer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/app/WebPage.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

bool ContainsNoCase(std::string_view text, std::string_view word) {
  return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         }) != text.end();
}

#ifndef __EMSCRIPTEN__
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
#ifdef _WIN32
using GlGetString = const unsigned char*(__stdcall*)(unsigned);
#else
using GlGetString = const unsigned char* (*)(unsigned);
#endif

// GL_RENDERER of an OpenGL (ES) renderer just made (its context is
// current); empty for other renderers.
std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return {};
  if (!SDL_GL_GetCurrentContext()) return {};
  const auto getString = reinterpret_cast<GlGetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return {};
  const unsigned char* name = getString(kGlRenderer);
  return name ? reinterpret_cast<const char*>(name) : "";
}
#endif

SDL_Renderer* Accelerated(SDL_Window* window) {
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
}

// The software renderer drawing on the window's own surface (not on a
// texture of that same software GL; a user's own setting of the hint stays
// in force).
SDL_Renderer* Software(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

constexpr std::string_view kSoftwareGl = "software-gl ";

}  // namespace

std::string VideoFingerprint() {
  std::string print = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  std::vector<std::string> nodes;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) nodes.push_back(e.path().filename().string());
  for (const auto& e : std::filesystem::directory_iterator("/dev", ec))
    if (const std::string name = e.path().filename().string(); name.rfind("nvidia", 0) == 0) nodes.push_back(name);
  std::sort(nodes.begin(), nodes.end());
  for (const std::string& n : nodes) print += " " + n;
  return print;
}

std::string SoftwareGlMemory(std::string_view fingerprint) {
  return std::string(kSoftwareGl) + std::string(fingerprint) + "\n";
}

bool RemembersSoftwareGl(std::string_view memory, std::string_view fingerprint) {
  return memory == SoftwareGlMemory(fingerprint);
}

bool NoGpuReachable(std::string_view fingerprint) {
  // Mesa draws on a GPU only through a device node of this machine's:
  // without one, X11 and Wayland clients get llvmpipe or softpipe.
  return fingerprint == "x11" || fingerprint == "wayland";
}

bool IsSoftwareGl(std::string_view glRenderer) {
  static constexpr std::string_view kSoftware[] = {"llvmpipe",    "softpipe",    "swrast",
                                                   "software rasterizer", "software renderer", "swiftshader",
                                                   "gdi generic", "basic render driver"};
  return std::any_of(std::begin(kSoftware), std::end(kSoftware),
                     [&](std::string_view word) { return ContainsNoCase(glRenderer, word); });
}

WindowRenderer CreateWindowRenderer(SDL_Window* window, const std::filesystem::path& memory) {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
#ifndef __EMSCRIPTEN__
  const std::string fingerprint = VideoFingerprint();
  const std::optional<std::string> remembered = FileSystem::ReadFile(memory);
  if (!(asked && *asked) && remembered && RemembersSoftwareGl(*remembered, fingerprint))
    if (SDL_Renderer* software = Software(window)) return {software, "OpenGL here was drawn in software (remembered)"};
#if defined(__linux__) && !defined(__ANDROID__)
  // Known without loading GL: the first start presents as soon as later ones.
  if (!(asked && *asked) && NoGpuReachable(fingerprint))
    if (SDL_Renderer* software = Software(window)) return {software, "no GPU device here, OpenGL would be drawn in software"};
#endif
#else
  (void)memory;
  // A WebGL drawn on the CPU copies the whole canvas each frame: the
  // software renderer shows only the areas drawn.
  if (!(asked && *asked) && !WebPage::DrawsWithWebGl())
    if (SDL_Renderer* software = Software(window)) return {software, "no WebGL, or one drawn in software"};
#endif
  SDL_Renderer* renderer = Accelerated(window);
  if (!renderer) {
    // Without a GPU driver the window still works, drawn in software.
    const std::string error = SDL_GetError();
    Log::Warning("no hardware renderer (" + error + "), drawing in software");
    return {SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE), "no hardware renderer"};
  }
  if (asked && *asked) return {renderer, std::string("SDL_RENDER_DRIVER=") + asked};
#ifdef __EMSCRIPTEN__
  return {renderer, "the browser's WebGL"};
#else
  const std::string gl = GlRendererName(renderer);
  if (!IsSoftwareGl(gl)) {
    // A machine that has a GPU now forgets it had none.
    if (remembered) {
      std::error_code ec;
      std::filesystem::remove(memory, ec);
    }
    return {renderer, gl.empty() ? "accelerated" : "OpenGL on " + gl};
  }
  SDL_DestroyRenderer(renderer);
  if (SDL_Renderer* software = Software(window)) {
    if (!memory.empty()) FileSystem::WriteFileAtomic(memory, SoftwareGlMemory(fingerprint));
    return {software, "OpenGL is drawn in software by " + gl};
  }
  Log::Warning(std::string("no software renderer (") + SDL_GetError() + "), drawing with OpenGL on " + gl);
  return {Accelerated(window), "OpenGL on " + gl};
#endif
}

}  // namespace engine
