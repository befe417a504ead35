/*
 * Ties a handle to its node's lifetime token without owning it.
 */
#include "engine/ui/NodeRef.h"

#include "engine/ui/Node.h"

namespace engine {

NodeRef::NodeRef(Node* node) : node_(node) {
  if (node) token_ = node->alive_;
}

}  // namespace engine
