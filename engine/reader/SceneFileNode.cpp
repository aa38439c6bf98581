/*
 * Maps ids to weakly held nodes, first come first kept, for lookup by id.
 */
#include "engine/reader/SceneFileNode.h"

namespace qe {

bool SceneFileNode::registerId(int id, Node* node) {
    return ids_.try_emplace(id, node).second;
}

Node* SceneFileNode::getNodeById(int id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second.get();
}

}  // namespace qe
