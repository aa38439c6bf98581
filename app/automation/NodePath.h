#pragma once
// A script's way to name a node: an optional layer root, then names, tags and scene files.

#include <optional>
#include <string>
#include <vector>

namespace qe {
class Node;
}

namespace quillora {

// Grammar: [ROOT "/"] SEGMENT { "/" SEGMENT }, or ROOT alone.
//   ROOT    = "@main" | "@buttons" | "@ui" | "@effect"   (default: the whole running scene)
//   SEGMENT = NAME [ "#" TAG ] [ "@" INDEX ]  |  "[" FILE "]"
// The first segment is looked for at any depth below the root, depth-first with children in
// order; each later segment among the previous node's direct children. "#TAG" also asks for that
// tag; "@INDEX" for the INDEX-th (from 1) of the siblings that match the name (and tag), for
// siblings that share a name and have no tag; "[FILE]" matches a node loaded from that scene file
// (FILE may contain "/"). Where several nodes match a segment, the first one in that order for
// which the rest of the path matches wins.
class NodePath {
public:
    enum class Root { Scene, Main, Buttons, Ui, Effect };

    struct Segment {
        std::string name;        // "" with a file
        std::optional<int> tag;  // with a name only
        int index = 0;           // with a name only: 1 for the first match among siblings; 0 any
        std::string file;        // a scene file the node was loaded from
    };

    // Nullopt with a reason in error when text is no path.
    static std::optional<NodePath> parse(const std::string& text, std::string& error);

    Root getRoot() const { return root_; }
    const std::vector<Segment>& getSegments() const { return segments_; }
    const std::string& getText() const { return text_; }

    // The node the path names below root (root itself when there are no segments), or null.
    qe::Node* find(qe::Node* root) const;

private:
    // The children of node that match the segment, in child order.
    std::vector<qe::Node*> matchingChildren(qe::Node* node, std::size_t segment) const;
    qe::Node* findFrom(qe::Node* node, std::size_t segment) const;
    bool findBelow(qe::Node* node, qe::Node*& found) const;

    Root root_ = Root::Scene;
    std::vector<Segment> segments_;
    std::string text_;
};

}  // namespace quillora
