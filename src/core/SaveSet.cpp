/*
 * Picks a version for each save in two stages. The first judges every file alone; the second looks
 * for a change that a restored file has lost and takes the other files back to before it where
 * they can go.
 */
#include "core/SaveSet.h"

#include <algorithm>
#include <limits>

namespace stowlark {

std::map<std::string, ChosenSave> ChooseSaveVersions(const std::vector<SaveFileVersions>& files) {
  std::map<std::string, ChosenSave> chosen;
  for (const auto& f : files) {
    ChosenSave& c = chosen[f.name];
    if (f.current.usable) {
      c.choice = SaveChoice::Current;
    } else if (!f.current.present && !f.previous.present) {
      // No file at all is a plain first start, so no note is made.
      c.choice = SaveChoice::None;
    } else if (f.previous.usable) {
      c.choice = SaveChoice::Previous;
      c.note = (f.current.present ? f.current.why : "the file is missing") + "; restored from its last good copy";
    } else if (f.current.parsed && !f.current.empty) {
      c.choice = SaveChoice::DamagedCurrent;
      c.note = f.current.why + "; no good copy, so what it holds is repaired";
    } else {
      c.choice = SaveChoice::None;
      c.note = (f.current.present ? f.current.why : "the file is missing") + "; no good copy either";
    }
  }

  // The point to roll back to: just before the change that wrote a damaged
  // file's lost version (found in the names the other files carry).
  long long before = std::numeric_limits<long long>::max();
  std::string cause;
  for (const auto& x : files) {
    if (chosen[x.name].choice != SaveChoice::Previous) continue;
    for (const auto& y : files) {
      for (const SaveVersion* v : {&y.current, &y.previous}) {
        // Only a later change that also wrote x shows that x lost something; changes up to x's own
        // copy are still in it.
        if (&y == &x || !v->usable || v->change <= x.previous.change) continue;
        if (std::find(v->with.begin(), v->with.end(), x.name) == v->with.end()) continue;
        // If x is restored from change 6 and another file carries change 7 naming x, the limit is
        // 6. With several losses the earliest limit holds, and its file is named as the cause.
        if (v->change - 1 < before) {
          before = v->change - 1;
          cause = x.name;
        }
      }
    }
  }
  if (cause.empty()) return chosen;
  for (const auto& y : files) {
    ChosenSave& c = chosen[y.name];
    // The change number must come from the version chosen above, not simply from the current file.
    const SaveVersion& in = c.choice == SaveChoice::Previous ? y.previous : y.current;
    if (c.choice == SaveChoice::None || c.choice == SaveChoice::DamagedCurrent || in.change <= before) continue;
    if (c.choice == SaveChoice::Current && y.previous.usable && y.previous.change <= before) {
      c.choice = SaveChoice::Previous;
      c.note = "rolled back with " + cause + " to change " + std::to_string(y.previous.change);
    } else {
      // Files already on their last good copy can land here too, as they have nothing older.
      c.note += (c.note.empty() ? "" : "; ") + std::string("cannot roll back with ") + cause + " (no copy that old)";
    }
  }
  return chosen;
}

}  // namespace stowlark
