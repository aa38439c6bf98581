/*
 * Builds a node tree from a JSON scene file. loadFile reads the document, preloads its textures,
 * applies the root's fields and descends: addChildren calls buildElement for each item, which
 * creates the node, applies its fields and goes back to addChildren. An element of type "scene"
 * re-enters loadFile, so embedded files nest in the same recursion. openFiles_ and nodeCount_ are
 * shared by the whole recursion to stop cycles and bound its size, while ids go to the root of the
 * file being read. A bad element is logged and left out, and its siblings are still tried.
 */
#include "engine/reader/SceneLoader.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/effects/ProgressBar.h"
#include "engine/files/FileUtils.h"
#include "engine/json/JsonValue.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Director.h"
#include "engine/reader/SceneFieldReader.h"
#include "engine/reader/SceneFileNode.h"
#include "engine/reader/SceneReader.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace qe {

Node* SceneLoader::load(const std::string& file) {
    // The root is a node too; embedded roots are counted as the elements that embed them.
    nodeCount_ = 1;
    return loadFile(file, 0);
}

SceneFileNode* SceneLoader::loadFile(const std::string& file, int depth) {
    std::string path;
    std::optional<JsonDocument> document = SceneReader::readDocument(file, &path);
    if (!document) return nullptr;
    const std::string what = "scene file \"" + file + "\"";
    // Holds just the files on the current embedding chain, so A inside B inside A is refused,
    // while B used twice side by side in A is not. The path from readDocument is compared, not the
    // name as given.
    if (std::find(openFiles_.begin(), openFiles_.end(), path) != openFiles_.end()) {
        logError(what +
                 " is already being loaded: a file cannot embed itself, directly or "
                 "through others");
        return nullptr;
    }
    const JsonValue top = document->root();
    const JsonValue rootElement = top["root"];
    SceneFileNode* root = SceneFileNode::create();
    if (!root) return nullptr;
    root->setSourceFile(file);
    // Pushed before any child is built and popped once they are done; a return between the two
    // would leave the file marked as open.
    openFiles_.push_back(path);
    if (rootElement.isObject()) {
        const std::string label =
            rootElement["name"].isString() ? rootElement["name"].asString() : "root";
        SceneFieldReader fields(rootElement, what + ", " + label);
        if (rootElement["type"].exists() && rootElement["type"].asString() != "node") {
            fields.warn("the root must be a \"node\"; it is read as one");
        }
        preloadTextures(rootElement, depth);
        applyFields(*root, fields, *root, true);
        addChildren(*root, fields, *root, depth);
    } else {
        logError(what +
                 (rootElement.exists() ? ": \"root\" is not an object" : ": has no \"root\"") +
                 "; the scene is empty");
    }
    openFiles_.pop_back();
    // The canvas the file was laid out on, whatever the root element says.
    if (std::optional<Size> size = SceneFieldReader(top, what).size("size"))
        root->setContentSize(*size);
    return root;
}

Node* SceneLoader::buildElement(const JsonValue& element, const std::string& parentWhere,
                                std::size_t index, SceneFileNode& root, int depth) {
    const JsonValue name = element["name"];
    // Built before the checks so that their errors can name the element: an unnamed third child of
    // root ends in "root/[2]".
    SceneFieldReader fields(
        element, parentWhere + "/" +
                     (name.isString() ? name.asString() : "[" + std::to_string(index) + "]"));
    if (!element.isObject()) {
        fields.error("is not an object; left out");
        return nullptr;
    }
    // An element at exactly MAX_DEPTH is still built; preloadTextures stops at the same level.
    if (depth > MAX_DEPTH) {
        fields.error("lies deeper than " + std::to_string(MAX_DEPTH) +
                     " levels; left out with its children");
        return nullptr;
    }
    if (nodeCount_ >= MAX_NODES) {
        if (!nodeLimitReported_) {
            fields.error("makes more than " + std::to_string(MAX_NODES) +
                         " nodes in one load; this element and every later one are left out");
            nodeLimitReported_ = true;
        }
        return nullptr;
    }
    // Counted before it is made, so the nodes of a file it embeds count after it.
    ++nodeCount_;
    Node* node = createTyped(fields, depth);
    if (!node) {
        // Gives the slot back. loadFile returns null only before it builds any child, so there are
        // no nested counts to undo.
        --nodeCount_;
        return nullptr;
    }
    // A text's size is its rendered text's; stretching it would blur the glyphs.
    applyFields(*node, fields, root, !dynamic_cast<Label*>(node));
    addChildren(*node, fields, root, depth);
    return node;
}

Node* SceneLoader::createTyped(const SceneFieldReader& fields, int depth) {
    const JsonValue type = fields.element()["type"];
    if (!type.isString()) {
        fields.error("has no \"type\" (a string); left out");
        return nullptr;
    }
    const std::string kind = type.asString();
    if (kind == "node") return Node::create();
    if (kind == "sprite") {
        std::optional<std::string> texture = fields.string("texture");
        // Without a usable "texture" field the sprite is made empty; only a texture that is named
        // but fails to load leaves the element out.
        if (!texture) return Sprite::create();
        Sprite* sprite = Sprite::create(*texture);
        if (!sprite) fields.error("texture \"" + *texture + "\" cannot be loaded; left out");
        return sprite;
    }
    if (kind == "text") {
        return Label::create(fields.string("text").value_or(""), fontFile(),
                             fields.number("fontSize", 1, 1000).value_or(DEFAULT_FONT_SIZE));
    }
    // The remaining kinds show nothing without their file, so it is required.
    const char* fileField = kind == "progress" ? "texture" : "file";
    if (kind != "particle" && kind != "progress" && kind != "scene") {
        fields.error("has the unknown type \"" + kind + "\"; left out");
        return nullptr;
    }
    std::optional<std::string> file = fields.string(fileField);
    if (!file) {
        fields.error(std::string("has no \"") + fileField + "\"; left out");
        return nullptr;
    }
    Node* node = nullptr;
    if (kind == "particle") {
        node = ParticleSystem::create(*file);
        // Set here as a default; applyFields runs later, so the element's own "anchor" wins.
        if (node) node->setAnchorPoint({0.5f, 0.5f});
    } else if (kind == "progress") {
        ProgressBar* bar = ProgressBar::create(*file);
        if (bar) bar->setPercentage(fields.number("percent", 0, 100).value_or(0));
        node = bar;
    } else {
        // The embedded root takes this element's place at the same depth. buildElement then
        // applies this element's fields over those the embedded file set, so a position or name
        // given here wins.
        node = loadFile(*file, depth);
    }
    if (!node)
        fields.error(std::string(fileField) + " \"" + *file + "\" cannot be loaded; left out");
    return node;
}

// Calls a setter only for a field that could be read, so the node keeps what it had for the rest.
// buildElement passes sized as false for a Label.
void SceneLoader::applyFields(Node& node, const SceneFieldReader& fields, SceneFileNode& root,
                              bool sized) {
    if (auto name = fields.string("name")) node.setName(*name);
    if (auto tag = fields.integer("tag")) node.setTag(*tag);
    if (auto position = fields.pair("position")) node.setPosition(*position);
    if (auto anchor = fields.pair("anchor")) node.setAnchorPoint(*anchor);
    if (sized) {
        if (auto size = fields.size("size")) node.setContentSize(*size);
    }
    if (auto scale = fields.scale("scale")) node.setScale(scale->x, scale->y);
    if (auto rotation = fields.number("rotation")) node.setRotation(*rotation);
    if (auto opacity = fields.opacity("opacity")) node.setOpacity(*opacity);
    if (auto color = fields.color("color")) node.setColor(*color);
    if (auto visible = fields.boolean("visible")) node.setVisible(*visible);
    if (auto z = fields.integer("z")) node.setLocalZOrder(*z);
    // A parent registers before its children, and siblings in array order, so of two equal ids the
    // node built first keeps it.
    if (auto id = fields.integer("id"); id && !root.registerId(*id, &node)) {
        fields.warn("id " + std::to_string(*id) +
                    " is taken by another node of this file; the timeline animates that one");
    }
}

void SceneLoader::addChildren(Node& node, const SceneFieldReader& fields, SceneFileNode& root,
                              int depth) {
    const JsonValue children = fields.element()["children"];
    if (!children.exists()) return;
    if (!children.isArray()) {
        fields.warn("\"children\" should be an array; none are read");
        return;
    }
    // A child that is left out still uses up its index, so [i] in the log matches its place in the
    // file.
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (Node* child = buildElement(children[i], fields.where(), i, root, depth + 1))
            node.addChild(child);
    }
}

// Collects texture names with an explicit stack instead of recursion and hands them over in one
// batch. Embedded files are not followed, as loadFile preloads for each one itself.
void SceneLoader::preloadTextures(const JsonValue& rootElement, int depth) {
    Renderer* renderer = Director::getInstance().getRenderer();
    if (!renderer) return;
    std::vector<std::string> names;
    // The elements the build may reach: none deeper than its depth limit, none past its count.
    int budget = MAX_NODES - nodeCount_;
    std::vector<std::pair<JsonValue, int>> pending{{rootElement, depth}};
    while (!pending.empty() && budget > 0) {
        // Copied, not referenced, because pop_back destroys the entry.
        const auto [element, level] = pending.back();
        pending.pop_back();
        const JsonValue type = element["type"];
        const JsonValue texture = element["texture"];
        if (type.isString() && texture.isString() &&
            (type.asString() == "sprite" || type.asString() == "progress")) {
            names.push_back(texture.asString());
        }
        const JsonValue children = element["children"];
        if (!children.isArray() || level >= MAX_DEPTH) continue;
        // Pushed last to first, so the stack pops them in file order: A, B, C go in as C, B, A. A
        // child costs budget even when it is not an object.
        for (std::size_t i = children.size(); i-- > 0 && budget > 0; --budget) {
            if (children[i].isObject()) pending.emplace_back(children[i], level + 1);
        }
    }
    renderer->getTextureCache().addImages(names);
}

const std::string& SceneLoader::fontFile() {
    // An unset fontFile_ means not looked up yet; a failed search is stored as well, so the lookup
    // runs once per loader.
    if (!fontFile_) fontFile_ = FileUtils::getInstance().isFileExist(FONT_FILE) ? FONT_FILE : "";
    return *fontFile_;
}

}  // namespace qe
