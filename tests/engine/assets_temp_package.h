#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AnimationLibrary.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Paths.h"

namespace engine {

// A temporary assets folder for one test: files written into it are what
// the default package reads; the previous folder and caches come back after.
class TempAssets {
 public:
  TempAssets() : previous_(Paths::AssetsDir()) {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("stowlark-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "layouts");
    Paths::SetAssetsDir(dir_);
    Resources::Clear();
    AnimationLibrary::Set(std::nullopt);
  }
  ~TempAssets() {
    Paths::SetAssetsDir(previous_);
    Resources::Clear();
    AnimationLibrary::Set(std::nullopt);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::create_directories((dir_ / relative).parent_path());
    std::ofstream(dir_ / relative) << text;
  }
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path dir_;
};

}  // namespace engine
