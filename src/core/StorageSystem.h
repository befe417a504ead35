#pragma once
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "core/IStorage.h"
#include "core/SaveSet.h"

namespace stowlark {

// The storage utility on the local file system: tables from the assets
// folder, saves in the data folder.
class StorageSystem : public IStorage {
 public:
  // Clears what killed writers left in the data folder.
  StorageSystem();

  std::optional<std::string> LoadTableText(const std::string& fileName) override;
  std::optional<std::string> LoadSaveText(const std::string& fileName) override;
  bool SaveText(const std::string& fileName, const std::string& jsonText) override;
  bool SaveTableText(const std::string& fileName, const std::string& jsonText) override;
  void SetAsideCorrupt(const std::string& fileName, const std::string& reason) override;
  std::optional<std::string> LoadPreviousSaveText(const std::string& fileName) override;
  // Finishes the saves that failed so far (a change whose renames failed, a
  // write kept for the next change).
  bool Flush() override;

  // The JSON text inside a save file's text: decrypted when it is Base64,
  // else the text itself. Nothing (with the reason) when it cannot be decoded.
  static std::optional<std::string> DecodeSaveText(const std::string& fileText, std::string& error);

  // True for text that may be Base64: length a multiple of 4 (0 passes) and
  // only letters, digits, "+", "/" and "=" (letters beyond ASCII pass too).
  static bool IsBase64String(const std::string& input);

  // Replaces how packaged files are read (the engine reads inside its package).
  using PackageReader = std::function<std::optional<std::string>(const std::string& relativePath)>;
  static void SetPackageReader(PackageReader reader);

  // The saves restored from their last good copies at start-up since the
  // last call (the game tells the player once).
  static std::vector<std::string> TakeRestoredSaves();

 private:
  // At the first load: reads every save and its last good copy and chooses
  // a set of versions that belong together (see ChooseSaveVersions); files
  // rolled back are written back at once, as one change.
  void ChooseVersions();
  SaveFileVersions ReadVersions(const std::string& name, const struct SaveTableSizes& sizes);

  bool chosen_ = false;
  std::map<std::string, SaveFileVersions> versions_;
  // The version each save loads from until it is next saved.
  std::map<std::string, ChosenSave> choice_;
  // Saves that exist but cannot be read: never written over.
  std::set<std::string> unreadable_;
};

}  // namespace stowlark
