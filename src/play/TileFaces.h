#pragma once
// How a tile of the board looks: its item picture and coloured number face
// up, the level's stumbling-block picture face down.
#include <string>

#include "engine/panels/Binder.h"
#include "engine/panels/Widget.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text2DOutline.h"
#include "puzzle/BoardRecords.h"

namespace stowlark {

class StoragePlaySystem;

class TileFaces {
 public:
  // A tile's parts: a copy of itemTemplate (the bad cat's carried tile has
  // the same ones).
  struct Parts {
    engine::Widget<engine::Node> root;
    engine::Widget<engine::Image> image;
    engine::Widget<engine::Text> number;
    engine::Widget<engine::Text2DOutline> outline;
    void Bind(engine::Binder& b);
  };

  // The picture a face-down tile shows (the level's).
  std::string faceDown;

  // Draws `tile` as the model's tile `config`: face down (no number) for a
  // barrier, else face up.
  void Draw(engine::Node& tile, const StorageItemConfig& config, const StoragePlaySystem& model) const;
  // Face up whatever the tile is (a tile the player has uncovered).
  static void DrawFaceUp(engine::Node& tile, const StorageItemConfig& config, const StoragePlaySystem& model);
  static void DrawFaceUp(const Parts& tile, const StorageItemConfig& config, const StoragePlaySystem& model);
  void DrawFaceDown(engine::Node& tile, const StorageItemConfig& config) const;
};

}  // namespace stowlark
