/*
 * Turns a node tree into indented text by one recursive walk that appends to a single string, so a
 * parent precedes its children and siblings keep their order. A null root gives empty text, which
 * write still puts out as an empty file and counts as success.
 */
#include "app/automation/NodeDump.h"

#include <cmath>
#include <fstream>

#include "app/automation/ScriptText.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace quillora {

namespace {

// The tag a node has until one is set.
constexpr int kNoTag = -1;

// Boxes to a hundredth of a point: enough to tell nodes apart, short enough to read.
std::string point(float value) {
    // Scaling before rounding keeps two decimals: 12.3456 becomes 1235, then 12.35.
    return ScriptText::formatNumber(std::round(value * 100) / 100);
}

void describeNode(const qe::Node* node, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += node->getName().empty() ? "-" : node->getName();
    if (node->getTag() != kNoTag) out += "#" + std::to_string(node->getTag());
    if (!node->getSourceFile().empty()) out += " [" + node->getSourceFile() + "]";
    out += std::string(" (") + node->getTypeName() + ")";
    out += node->isVisible() ? " visible" : " hidden";
    out += " opacity " + std::to_string(node->getOpacity());
    const qe::Rect box = node->getWorldBoundingBox();
    out += " box " + point(box.origin.x) + "," + point(box.origin.y) + " " + point(box.size.width) +
           "x" + point(box.size.height) + "\n";
    for (const qe::Node* child : node->getChildren()) describeNode(child, depth + 1, out);
}

}  // namespace

std::string NodeDump::describe(const qe::Node* root) {
    std::string out;
    if (root) describeNode(root, 0, out);
    return out;
}

bool NodeDump::write(const qe::Node* root, const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << describe(root);
    // Closing before the test flushes what is still buffered, so the one check below covers a
    // failed open, write or flush alike.
    file.close();
    if (!file) {
        qe::logError("cannot write the node dump \"" + path + "\"");
        return false;
    }
    return true;
}

}  // namespace quillora
