/*
 * Builds a JSON snapshot of the board by reading the model's current values, with states and undo
 * kinds written as names instead of numbers.
 */
#include "puzzle/BoardState.h"

#include <nlohmann/json.hpp>

#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

Json BoardStateJson(StoragePlaySystem& model) {
  // Starts as an explicit array because a default Json is null: with no boxes the dump still shows
  // [].
  Json boxes = Json::array();
  for (const auto& box : model.TidyBox) {
    Json items = Json::array();
    // Bottom tile first, so the last entry is the top.
    for (const auto& tile : box->Items()) items.push_back({{"id", tile.ItemID}, {"barrier", tile.IsBarrier()}});
    boxes.push_back({{"state", BoxStateName(box->BoxState.Value())}, {"items", std::move(items)}});
  }
  Json undo = Json::array();
  for (const auto& step : *model.TidyBoxStep.Value()) undo.push_back(ClickStateName(step.Kind));

  Json board = Json::object();
  board["boxes"] = std::move(boxes);
  board["progress"] = model.CurrentMaxItemIDNumber.Value();
  board["targets"] = model.targetNumber;
  board["undo"] = std::move(undo);
  board["lastClick"] = ClickStateName(model.LastClickState.Value());
  board["canLevelUp"] = *model.CanLevelUpList.Value();
  board["isNewLevel"] = model.IsNewLevel.Value();
  return board;
}

}  // namespace stowlark
