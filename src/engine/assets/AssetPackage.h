#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine {

// The packaged asset files, read by relative name ("tables/LevelConfig.json").
// Only the offline mode exists: everything is inside the application's
// package. Reads go through SDL_RWops, so on Android they reach into the
// APK; on desktop names resolve under Paths::AssetsDir().
class AssetPackage {
 public:
  // The package "DefaultPackage".
  static AssetPackage& DefaultPackage();

  const std::string& Name() const { return name_; }
  // Brings the package up in offline mode; reads before this still work.
  void InitializeOffline();
  bool IsInitialized() const { return initialized_; }

  // The whole file; nothing when it is missing or the name is unsafe
  // (absolute, or leaving the package with "..").
  std::optional<std::string> Read(const std::string& relativeName) const;
  bool Exists(const std::string& relativeName) const;

  // A reader for other layers (the core's table loader takes one), so they
  // read through the package without knowing about it.
  using Reader = std::function<std::optional<std::string>(const std::string& relativeName)>;
  Reader MakeReader() const;

  static bool IsSafeName(const std::string& relativeName);

 private:
  explicit AssetPackage(std::string name) : name_(std::move(name)) {}
  std::string name_;
  bool initialized_ = false;
};

}  // namespace engine
