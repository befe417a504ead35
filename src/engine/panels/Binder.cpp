/*
 * Looks a name up below the root, then below the fallback, and keeps the list of names that failed
 * to bind.
 */
#include "engine/panels/Binder.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

Node* Binder::Resolve(std::string_view name) const {
  const std::string path = "**/" + std::string(name);
  Node* found = root_ ? root_->Find(path) : nullptr;
  if (!found && fallback_) found = fallback_->Find(path);
  return found;
}

void Binder::Mistyped(std::string_view name) const {
  Log::Error("\"" + std::string(name) + "\" lacks the component it is bound as");
}

void Binder::Miss(std::string_view name) {
  // A repeated name is listed once and reaches onMiss_ once.
  if (std::find(missing_.begin(), missing_.end(), name) != missing_.end()) return;
  missing_.emplace_back(name);
  if (onMiss_) onMiss_(std::string(name));
}

}  // namespace engine
