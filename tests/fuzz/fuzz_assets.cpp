// The packaged asset readers: layouts, the sprite catalogue, animation
// clips, the advert settings, and node paths over a built layout. Any bytes
// are read or refused with a reason; none throws or crashes. The first byte
// picks the reader.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/ads/AdSettings.h"
#include "engine/assets/AnimationLibrary.h"
#include "engine/assets/LayoutLoader.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Log.h"
#include "engine/ui/Node.h"

namespace {

// A small layout whose paths the path reader walks.
const char* kTree = R"({"name": "root", "children": [
  {"name": "a", "children": [{"name": "b"}, {"name": "b"}, {"name": "c", "children": [{"name": "d"}]}]},
  {"name": "e"}]})";

void Refused(bool read, const std::string& why) {
  if (!read && why.empty()) std::abort();  // a refusal always says why
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  engine::Log::SetEcho(false);
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string why;
  switch (data[0] % 5) {
    case 0: {
      auto doc = nlohmann::json::parse(text, nullptr, false);
      if (doc.is_discarded()) return 0;
      auto tree = engine::LayoutLoader::Build(doc, &why);
      Refused(tree != nullptr, why);
      break;
    }
    case 1: Refused(engine::Resources::ParseSprites(text, &why).has_value(), why); break;
    case 2: {
      auto doc = nlohmann::json::parse(text, nullptr, false);
      if (doc.is_discarded()) return 0;
      Refused(engine::AnimationLibrary::Parse(doc, &why).has_value(), why);
      break;
    }
    case 3: engine::AdSettings::Parse(text, &why); break;
    default: {
      static const auto tree = engine::LayoutLoader::Build(nlohmann::json::parse(kTree), &why);
      if (!tree) std::abort();
      engine::Node* found = tree->Find(text);
      tree->FindActive(text);
      // Whatever a path finds lies in the tree it was asked of.
      if (found && found != tree.get() && !found->IsChildOf(*tree)) std::abort();
      break;
    }
  }
  return 0;
}
