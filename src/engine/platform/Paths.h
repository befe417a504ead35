#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Where the player's data folder and the packaged assets are.
class Paths {
 public:
  // The data folder: the one set by SetDataDir (--data-dir), else the
  // environment variable STOWLARK_DATA_DIR, else the per-user data folder.
  // Created on first use.
  static std::filesystem::path DataDir();
  static void SetDataDir(std::filesystem::path dir);
  // Why no save could ever be made in the folder (empty name, not a folder,
  // an over-long name, a system file system such as /proc), or "" when it
  // can hold saves; creates it when missing. A full or read-only folder
  // passes: saving there may work later, and the player is told meanwhile.
  static std::string DataDirProblem(const std::filesystem::path& dir);

  // The packaged assets folder: "assets" beside the executable unless set.
  static std::filesystem::path AssetsDir();
  static void SetAssetsDir(std::filesystem::path dir);

  // Joins a data-folder file name, refusing names that leave the folder.
  static std::filesystem::path DataFile(const std::string& fileName);
};

}  // namespace engine
