#pragma once
#include <map>
#include <string>
#include <vector>

namespace stowlark {

// One version of a save file as found at start-up: the current file or its
// last good copy (the version the last save replaced).
struct SaveVersion {
  bool present = false;  // the file exists
  bool usable = false;   // decodes, parses and has the game's shape
  bool parsed = false;   // parses (perhaps with a damaged shape)
  bool empty = false;    // parses as no records at all
  long long change = 0;  // the change that wrote it (0: an older build's file)
  std::vector<std::string> with;  // the saves that change wrote
  std::string data;               // the records, as JSON text
  std::string why;                // what is wrong with it
};

struct SaveFileVersions {
  std::string name;
  SaveVersion current, previous;
};

enum class SaveChoice {
  Current,
  Previous,        // restored from the last good copy
  DamagedCurrent,  // damaged, but the best there is: its load repairs it
  None,            // nothing usable: the packaged start
};

struct ChosenSave {
  SaveChoice choice = SaveChoice::None;
  std::string note;  // why, for the log; empty when the current file is used
};

// Chooses the version of every save so that the set is one the game wrote:
// a file restored from its last good copy rolls every other file back to
// before the change that wrote the damaged version (a change stamps each of
// its files with its number and names). So a damaged file after a reward
// never pays it twice: the reward and its mark both roll back. A file that
// cannot go back far enough keeps its current version (noted).
std::map<std::string, ChosenSave> ChooseSaveVersions(const std::vector<SaveFileVersions>& files);

}  // namespace stowlark
