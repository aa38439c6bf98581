#pragma once
// The root node of a loaded scene file: knows its nodes by the ids the file's timeline uses.

#include <unordered_map>

#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"

namespace qe {

// Ids belong to one file: the nodes of a file embedded in this one are listed by the embedded
// file's own root, so the two files' ids never clash.
class SceneFileNode : public Node {
public:
    static SceneFileNode* create() { return createAutoreleased<SceneFileNode>(); }

    // False (and the first node kept) when the id is taken.
    bool registerId(int id, Node* node);
    // Null when no node of this file has the id, or that node is gone.
    Node* getNodeById(int id) const;

private:
    std::unordered_map<int, WeakRef<Node>> ids_;
};

}  // namespace qe
