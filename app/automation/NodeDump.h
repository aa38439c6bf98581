#pragma once
// Writes a node tree as text: what a script can find, and where it is on screen.

#include <string>

namespace qe {
class Node;
}

namespace quillora {

// One line per node, children indented two spaces below their parent, in child order:
//   name#tag [file.csb] (type) visible|hidden opacity N box X,Y WxH
// "-" stands for no name; "#tag" only when a tag is set; "[file]" only for the root of a loaded
// scene file; the box is the node's rectangle in window points.
class NodeDump {
public:
    NodeDump() = delete;

    static std::string describe(const qe::Node* root);
    // False (logged) when the file cannot be written.
    static bool write(const qe::Node* root, const std::string& path);
};

}  // namespace quillora
