/*
 * Gives a test an empty data folder of its own and points the engine's paths and preferences at it
 * while the object lives.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"

namespace testsupport {

// A fresh data folder for one test; the preferences are reloaded from it.
class TempDataDir {
 public:
  TempDataDir() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("stowlark-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // The process id and counter keep live folders apart, but a later process can reuse an id, so
    // leftovers are cleared first.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    engine::Paths::SetDataDir(path_);
    engine::Preferences::Reload();
  }
  ~TempDataDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    engine::Preferences::Reload();
  }
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path File(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
