#pragma once
#include <memory>
#include <optional>
#include <string>

#include <map>
#include <optional>
#include <string>

#include "engine/assets/SpriteEntry.h"

namespace engine {

class Image;
class Node;

// The resource loader: sprites and templates by name, read from the
// default asset package and cached.
class Resources {
 public:
  // The catalogue entry of a sprite; nothing for an unknown name (logged
  // once per name). An empty name is "no sprite" and is not logged.
  static std::optional<SpriteEntry> Sprite(const std::string& name);
  // Reads a sprite catalogue ("sprites.json"): every well-formed entry by
  // name; entries with wrong fields are skipped (logged). Nothing, with
  // *error set, when the text is not a catalogue.
  static std::optional<std::map<std::string, SpriteEntry>> ParseSprites(const std::string& text, std::string* error);
  // Sizes the image's node to its sprite's native width and height; unknown
  // sprites leave the size alone.
  static void SetNativeSize(Image& image);
  // A new node tree built from assets/layouts/NAME.json (see
  // LayoutLoader.h for the format); null when missing or malformed.
  static std::unique_ptr<Node> Template(const std::string& name);
  // Reads and builds every layout of the package's layouts folder once;
  // "" when all are whole, else what is wrong with the first that is not
  // (the game cannot start without its screens).
  static std::string CheckLayouts();
  // Forgets the cached catalogue and layouts (tests, asset reloads).
  static void Clear();
};

}  // namespace engine
