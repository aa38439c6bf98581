/*
 * Parses a slash-separated path into segments, then searches a node tree for the first node that
 * fits them. The text is cut into pieces, each piece becomes one segment, and the first error ends
 * the parse with its reason. The search tries the first segment at every depth and the rest one
 * level at a time, backing out of branches that fail. find never consults the parsed root, so its
 * caller must pass the node that getRoot stands for.
 */
#include "app/automation/NodePath.h"

#include <algorithm>
#include <limits>

#include "app/automation/ScriptText.h"
#include "engine/scene/Node.h"

namespace quillora {

namespace {

struct RootName {
    const char* text;
    NodePath::Root root;
};

constexpr RootName kRoots[] = {
    {"@main", NodePath::Root::Main},
    {"@buttons", NodePath::Root::Buttons},
    {"@ui", NodePath::Root::Ui},
    {"@effect", NodePath::Root::Effect},
};

// A file segment ignores name and tag, and a name without a tag matches whatever tag the node has.
// The index is left to matchingChildren, since it depends on the siblings.
bool matches(const qe::Node* node, const NodePath::Segment& segment) {
    if (!segment.file.empty()) return node->getSourceFile() == segment.file;
    return node->getName() == segment.name && (!segment.tag || node->getTag() == *segment.tag);
}

// The path's pieces between slashes, a bracketed file counting as one piece.
std::optional<std::vector<std::string>> splitPieces(const std::string& text, std::string& error) {
    std::vector<std::string> pieces;
    std::string piece;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A bracket opens a file only at the start of a piece, which keeps the slash in
        // "[ui/shop.csb]" from splitting it; one inside a name is kept for parseSegment to refuse.
        if (c == '[' && piece.empty()) {
            const std::size_t close = text.find(']', i);
            if (close == std::string::npos) {
                error = "a [scene file] has no closing ]";
                return std::nullopt;
            }
            piece = text.substr(i, close - i + 1);
            i = close;
            if (i + 1 < text.size() && text[i + 1] != '/') {
                error = "nothing may follow [" + piece.substr(1, piece.size() - 2) + "] but /";
                return std::nullopt;
            }
        } else if (c == '/') {
            pieces.push_back(std::move(piece));
            piece.clear();
        } else {
            piece += c;
        }
    }
    // Added even when empty, so parse has at least one piece to read, and "shop/" yields "shop"
    // and "", the second refused as an empty name.
    pieces.push_back(std::move(piece));
    return pieces;
}

std::optional<NodePath::Segment> parseSegment(const std::string& piece, std::string& error) {
    NodePath::Segment segment;
    if (piece.empty()) {
        error = "an empty name (two slashes, or one at an end)";
        return std::nullopt;
    }
    if (piece.front() == '[') {
        segment.file = piece.substr(1, piece.size() - 2);
        if (segment.file.empty()) {
            error = "[] names no scene file";
            return std::nullopt;
        }
        return segment;
    }
    if (piece.front() == '@') {
        error = "a root (" + piece + ") can only come first";
        return std::nullopt;
    }
    // For "row#7@2" the part before @ is "row#7", giving name "row" and tag 7, and the index 2
    // comes from after the @. Where a mark is absent, find returns npos and substr keeps the whole
    // text.
    const std::size_t at = piece.find('@');
    const std::string named = piece.substr(0, at);
    const std::size_t hash = named.find('#');
    segment.name = named.substr(0, hash);
    if (segment.name.empty()) {
        error = "\"" + piece + "\" has no name before its " +
                (hash != std::string::npos ? "#tag" : "@index");
        return std::nullopt;
    }
    if (segment.name.find(']') != std::string::npos ||
        segment.name.find('[') != std::string::npos) {
        error = "\"" + piece + "\": a [scene file] stands alone between slashes";
        return std::nullopt;
    }
    if (hash != std::string::npos) {
        const auto tag = ScriptText::parseInteger(named.substr(hash + 1));
        // The range is tested before the cast, so a number too large for int is refused rather
        // than changed.
        if (tag && *tag >= std::numeric_limits<int>::min() &&
            *tag <= std::numeric_limits<int>::max()) {
            segment.tag = static_cast<int>(*tag);
        } else {
            error = "\"" + piece + "\": the tag after # must be a whole number";
            return std::nullopt;
        }
    }
    if (at != std::string::npos) {
        const auto index = ScriptText::parseInteger(piece.substr(at + 1));
        if (index && *index >= 1 && *index <= std::numeric_limits<int>::max()) {
            segment.index = static_cast<int>(*index);
        } else {
            error = "\"" + piece + "\": the index after @ must be a whole number from 1 up";
            return std::nullopt;
        }
    }
    return segment;
}

}  // namespace

std::optional<NodePath> NodePath::parse(const std::string& text, std::string& error) {
    auto pieces = splitPieces(text, error);
    if (!pieces) return std::nullopt;
    NodePath path;
    path.text_ = text;
    std::size_t first = 0;
    if (!pieces->front().empty() && pieces->front().front() == '@') {
        bool known = false;
        for (const RootName& root : kRoots) {
            if (pieces->front() == root.text) {
                path.root_ = root.root;
                known = true;
            }
        }
        if (!known) {
            error = "unknown root " + pieces->front() + " (use @main, @buttons, @ui or @effect)";
            return std::nullopt;
        }
        // Skipping the root piece leaves "@main" alone with no segments, and find then returns the
        // node it was given.
        first = 1;
    }
    for (std::size_t i = first; i < pieces->size(); ++i) {
        auto segment = parseSegment((*pieces)[i], error);
        if (!segment) return std::nullopt;
        path.segments_.push_back(std::move(*segment));
    }
    return path;
}

qe::Node* NodePath::find(qe::Node* root) const {
    if (!root) return nullptr;
    if (segments_.empty()) return root;
    qe::Node* found = nullptr;
    return findBelow(root, found) ? found : nullptr;
}

std::vector<qe::Node*> NodePath::matchingChildren(qe::Node* node, std::size_t segment) const {
    const Segment& wanted = segments_[segment];
    std::vector<qe::Node*> found;
    int matched = 0;
    for (qe::Node* child : node->getChildren()) {
        if (!matches(child, wanted)) continue;
        // Counts matches, not children: among siblings row, gap, row, the segment "row@2" picks
        // the third child.
        ++matched;
        if (wanted.index == 0 || matched == wanted.index) found.push_back(child);
    }
    return found;
}

bool NodePath::findBelow(qe::Node* node, qe::Node*& found) const {
    // Candidates are worked out for all the siblings first, because an index cannot be judged from
    // one child. Each child is tried before its own subtree, and a candidate whose remaining path
    // fails is still searched below.
    const std::vector<qe::Node*> firsts = matchingChildren(node, 0);
    for (qe::Node* child : node->getChildren()) {
        if (std::find(firsts.begin(), firsts.end(), child) != firsts.end()) {
            found = findFrom(child, 1);
            if (found) return true;
        }
        if (findBelow(child, found)) return true;
    }
    return false;
}

qe::Node* NodePath::findFrom(qe::Node* node, std::size_t segment) const {
    if (segment == segments_.size()) return node;
    // A dead end returns null and the next matching sibling is tried, so an early match does not
    // hide a later one that completes the path.
    for (qe::Node* child : matchingChildren(node, segment)) {
        if (qe::Node* found = findFrom(child, segment + 1)) return found;
    }
    return nullptr;
}

}  // namespace quillora
