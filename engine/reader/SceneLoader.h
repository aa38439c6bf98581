#pragma once
// One load of a scene file and of the files it embeds: builds the node tree element by element.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace qe {

class JsonValue;
class Node;
class SceneFieldReader;
class SceneFileNode;

class SceneLoader {
public:
    // Deeper elements (counted through embedded files too) are left out with their children, so
    // no file can exhaust the stack.
    static constexpr int MAX_DEPTH = 64;
    // Elements past this many in one load are left out, so files embedding each other many
    // times over cannot grow without bound.
    static constexpr int MAX_NODES = 10000;
    // The font size of a text whose element gives none.
    static constexpr float DEFAULT_FONT_SIZE = 16;
    // The font shipped with the data files; the system font stands in when it is missing.
    static constexpr const char* FONT_FILE = "fonts/DejaVuSans.ttf";

    // The file's root (autoreleased), or null when the file itself cannot be read.
    Node* load(const std::string& file);

private:
    SceneFileNode* loadFile(const std::string& file, int depth);
    Node* buildElement(const JsonValue& element, const std::string& parentWhere, std::size_t index,
                       SceneFileNode& root, int depth);
    Node* createTyped(const SceneFieldReader& fields, int depth);
    void applyFields(Node& node, const SceneFieldReader& fields, SceneFileNode& root, bool sized);
    void addChildren(Node& node, const SceneFieldReader& fields, SceneFileNode& root, int depth);
    // Loads the pictures of the file's sprites and bars into the texture cache all at once, so
    // that they decode side by side before the elements that show them are built one by one.
    void preloadTextures(const JsonValue& rootElement, int depth);
    const std::string& fontFile();

    // Full paths of the files being loaded, outermost first: one found here again is a cycle.
    std::vector<std::string> openFiles_;
    int nodeCount_ = 0;
    bool nodeLimitReported_ = false;
    std::optional<std::string> fontFile_;
};

}  // namespace qe
