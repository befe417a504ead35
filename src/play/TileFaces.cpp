/*
 * Draws a board tile from its model record, choosing by IsBarrier between the item's picture with
 * a coloured number and the level's face-down picture. The node versions bind the tile's parts
 * anew on each call, so no widgets are kept between draws.
 */
#include "play/TileFaces.h"

#include <string>

#include "engine/ui/Node.h"
#include "play/UIViewSystem.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

using engine::Node;

void TileFaces::Parts::Bind(engine::Binder& b) {
  b.Self(root);
  b(image, "itemImage");
  // Text and outline are two components of the same node, hence the repeated name.
  b(number, "itemNumber");
  b(outline, "itemNumber");
}

void TileFaces::DrawFaceUp(const Parts& tile, const StorageItemConfig& config, const StoragePlaySystem& model) {
  tile.image->sprite = config.ItemImgAddress;
  // Shown again because the tile may have been drawn face down before, which hides the number.
  tile.number.SetShown(true);
  const int k = model.GetCurrentIDIndex(config.ItemID);
  tile.number->text = std::to_string(config.ItemID);
  tile.number->color = UIViewSystem::GetIDColor(k + 1);
  tile.outline->color = UIViewSystem::GetIDOutLineColor(k + 1);
}

void TileFaces::DrawFaceUp(Node& tile, const StorageItemConfig& config, const StoragePlaySystem& model) {
  DrawFaceUp(engine::Template<Parts>::BindRow(tile), config, model);
}

void TileFaces::DrawFaceDown(Node& node, const StorageItemConfig& config) const {
  const Parts tile = engine::Template<Parts>::BindRow(node);
  tile.image->sprite = faceDown;
  tile.number->text = std::to_string(config.ItemID);
  tile.number.SetShown(false);
}

void TileFaces::Draw(Node& tile, const StorageItemConfig& config, const StoragePlaySystem& model) const {
  if (config.IsBarrier()) DrawFaceDown(tile, config);
  else DrawFaceUp(tile, config, model);
}

}  // namespace stowlark
