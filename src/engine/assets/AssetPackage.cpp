/*
 * Reads whole files by relative name through SDL. Read and Exists both check the name first, then
 * let Locate turn it into the path that SDL opens. The initialized flag is only recorded and
 * reported; neither of them depends on it.
 */
#include "engine/assets/AssetPackage.h"

#include <SDL.h>

#include <filesystem>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace engine {

AssetPackage& AssetPackage::DefaultPackage() {
  static AssetPackage package("DefaultPackage");
  return package;
}

void AssetPackage::InitializeOffline() {
  initialized_ = true;
  Log::Info("AssetPackage " + name_ + ": offline mode");
}

bool AssetPackage::IsSafeName(const std::string& relativeName) {
  if (relativeName.empty() || relativeName.front() == '/' || relativeName.front() == '\\') return false;
  // A NUL would cut the name short in c_str(), and a colon can introduce a Windows drive.
  if (relativeName.find('\0') != std::string::npos || relativeName.find(':') != std::string::npos) return false;
  // Compares whole path parts: "a/../b" is refused although it would stay inside, while "a..b"
  // passes.
  for (const auto& part : std::filesystem::path(relativeName))
    if (part == "..") return false;
  return true;
}

namespace {
std::string Locate(const std::string& relativeName) {
#ifdef __ANDROID__
  return relativeName;  // SDL reads names relative to the APK's assets
#else
  return (Paths::AssetsDir() / relativeName).string();
#endif
}
}  // namespace

// An empty file gives an empty string, which differs from the nullopt of a file that cannot be
// opened.
std::optional<std::string> AssetPackage::Read(const std::string& relativeName) const {
  if (!IsSafeName(relativeName)) {
    Log::Warning("AssetPackage: refused name \"" + relativeName + "\"");
    return std::nullopt;
  }
  SDL_RWops* rw = SDL_RWFromFile(Locate(relativeName).c_str(), "rb");
  if (!rw) return std::nullopt;
  std::string bytes;
  char buffer[16384];
  size_t got = 0;
  while ((got = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0) bytes.append(buffer, got);
  SDL_RWclose(rw);
  return bytes;
}

bool AssetPackage::Exists(const std::string& relativeName) const {
  if (!IsSafeName(relativeName)) return false;
  SDL_RWops* rw = SDL_RWFromFile(Locate(relativeName).c_str(), "rb");
  if (!rw) return false;
  SDL_RWclose(rw);
  return true;
}

AssetPackage::Reader AssetPackage::MakeReader() const {
  // The reader keeps a plain pointer, so the package must outlive it.
  const AssetPackage* self = this;
  return [self](const std::string& relativeName) { return self->Read(relativeName); };
}

}  // namespace engine
