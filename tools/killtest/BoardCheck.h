#pragma once
// Whether the board of a `dump` is one the rules can reach: every box
// holds at most ten tiles, only open boxes hold tiles, the open normal
// boxes come first and the pay boxes last.
#include <nlohmann/json.hpp>
#include <string>

namespace killtest {

inline std::string CheckBoard(const nlohmann::json& dump) {
  if (!dump.is_object() || !dump.contains("board") || !dump["board"]["boxes"].is_array())
    return "the dump has no board";
  const auto& boxes = dump["board"]["boxes"];
  if (boxes.empty()) return "the board has no boxes";
  bool normalClosed = false, payStarted = false;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const std::string at = "box " + std::to_string(i) + ": ";
    const std::string state = boxes[i].value("state", "");
    const size_t tiles = boxes[i]["items"].size();
    const bool pay = state.rfind("Pay", 0) == 0;
    if (state != "Locked" && state != "ToUnLocked" && state != "Unlocked" && state != "PayLocked" &&
        state != "PayToUnLocked" && state != "PayUnlocked")
      return at + "unknown state \"" + state + "\"";
    if (tiles > 10) return at + std::to_string(tiles) + " tiles";
    if (tiles > 0 && state != "Unlocked" && state != "PayUnlocked") return at + state + " but holds tiles";
    if (pay) {
      payStarted = true;
    } else {
      if (payStarted) return at + "a normal box after the pay boxes";
      if (state == "Unlocked" && normalClosed) return at + "open after a closed normal box";
      if (state != "Unlocked") normalClosed = true;
    }
  }
  return "";
}

}  // namespace killtest
