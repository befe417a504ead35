#pragma once
#include <map>
#include <string>

#include "engine/assets/LayoutLoader.h"

namespace engine {

// The layout readers of the engine's own components.
class BuiltinComponentReaders {
 public:
  static void AddTo(std::map<std::string, LayoutLoader::ComponentReader>& readers);
};

}  // namespace engine
