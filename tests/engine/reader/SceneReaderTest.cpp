/*
 * Loads scene files, which are JSON text, through SceneReader::createNode() and compares the node
 * tree and the log lines with what is expected. A test that needs its own files writes them to
 * assets_ first, and a LogCapture has to be in place before the load. The nodes are then found by
 * name or with at(). A fault in one field or element costs just that part while its siblings load,
 * whereas a document that is unusable as a whole gives null. The remaining tests check the limits
 * on file size, nesting depth and number of nodes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/effects/ProgressBar.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Director.h"
#include "engine/reader/SceneLoader.h"
#include "engine/reader/SceneReader.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/reader/ScratchAssets.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/LogCapture.h"

namespace qe::test {
namespace {

// The node at a path of child names below root ("panel/star"); null if any step is missing.
Node* at(Node* root, const std::string& path) {
    // The loop tests node before reading the next name, so a missing step ends the walk with null
    // and is not searched below. A path without names reads nothing and gives root itself.
    std::istringstream names(path);
    std::string name;
    Node* node = root;
    while (node && std::getline(names, name, '/')) node = node->getChildByName(name);
    return node;
}

std::vector<std::string> childNames(const Node* node) {
    // Follows getChildren(), which is in file order after loading and in drawing order after
    // sortAllChildren().
    std::vector<std::string> names;
    for (const Node* child : node->getChildren()) names.push_back(child->getName());
    return names;
}

int depthOf(const Node* node) {
    // Follows the first child only, so it measures a chain, not the deepest branch of a tree. A
    // lone node has depth 0, a node with one child depth 1.
    int depth = 0;
    while (node->getChildrenCount() > 0) {
        node = node->getChildren().front();
        ++depth;
    }
    return depth;
}

int countNodes(const Node* node) {
    // Starts at 1 for the node itself, so the total includes the root.
    int count = 1;
    for (const Node* child : node->getChildren()) count += countNodes(child);
    return count;
}

class SceneReaderTest : public ::testing::Test {
protected:
    void SetUp() override { scene_ = freshScene(); }
    // Runs before the fixture's members are destroyed, so the Director is reset while assets_
    // still exists.
    void TearDown() override { Director::getInstance().reset(); }

    ScratchAssets assets_;
    Scene* scene_ = nullptr;
};

// One row of the fields shared by the node kinds. The opacity is the displayed one, which takes in
// the parents: panel has 128, and so panel/star shows 128 too. The size is the one before scaling.
struct NodeExpectation {
    const char* path;
    const char* type;
    int tag;
    Vec2 position;
    Vec2 anchor;
    Size size;
    uint8_t displayedOpacity;
    bool visible;
    int z;
};

TEST_F(SceneReaderTest, BuildsEveryNodeKindWithItsFieldsAndDefaults) {
    Node* root = SceneReader::createNode("full.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getSourceFile(), "full.csb");

    const NodeExpectation expectations[] = {
        {"", "node", -1, {0, 0}, {0, 0}, {1024, 680}, 255, true, 0},
        {"bg", "sprite", 10, {512, 340}, {0.5f, 0.5f}, {8, 6}, 255, true, -1},
        {"panel", "node", 20, {100, 50}, {0, 0}, {300, 200}, 128, true, 0},
        {"panel/star", "sprite", 21, {150, 100}, {0, 1}, {4, 4}, 128, true, 0},
        {"spark", "particle", -1, {512, 600}, {0.5f, 0.5f}, {0, 0}, 255, true, 0},
        {"bar", "progress", -1, {512, 40}, {0.5f, 0.5f}, {20, 4}, 255, true, 0},
        {"row", "node", 30, {600, 300}, {0, 0}, {200, 100}, 255, true, 0},
        {"row/cell", "sprite", -1, {50, 50}, {0.5f, 0.5f}, {4, 4}, 255, true, 0},
        {"hidden", "sprite", -1, {900, 600}, {0.5f, 0.5f}, {4, 4}, 255, false, 5},
        {"blank", "sprite", -1, {20, 20}, {0.5f, 0.5f}, {10, 10}, 255, true, 0},
    };
    for (const NodeExpectation& e : expectations) {
        SCOPED_TRACE(e.path);
        Node* node = at(root, e.path);
        // Stops the test here, because the lines below dereference node; the trace above names the
        // path that failed.
        ASSERT_NE(node, nullptr);
        EXPECT_STREQ(node->getTypeName(), e.type);
        EXPECT_EQ(node->getTag(), e.tag);
        EXPECT_EQ(node->getPosition(), e.position);
        EXPECT_EQ(node->getAnchorPoint(), e.anchor);
        EXPECT_EQ(node->getContentSize(), e.size);
        EXPECT_EQ(node->getDisplayedOpacity(), e.displayedOpacity);
        EXPECT_EQ(node->isVisible(), e.visible);
        EXPECT_EQ(node->getLocalZOrder(), e.z);
    }

    // The fields only some nodes have.
    EXPECT_EQ(at(root, "bg")->getScaleX(), 128);
    // The 8 by 6 points of bg become 8 · 128 = 1024 by 6 · 113.5 = 681, enough to cover root's
    // 1024 by 680.
    EXPECT_EQ(at(root, "bg")->getScaleY(), 113.5f);
    EXPECT_EQ(at(root, "panel")->getColor(), (Color3B{255, 128, 0}));
    EXPECT_EQ(at(root, "panel/star")->getRotation(), 45);
    // The displayed colour, like the displayed opacity, takes in the parent: this is the colour of
    // panel.
    EXPECT_EQ(at(root, "panel/star")->getDisplayedColor(), (Color3B{255, 128, 0}));
    auto* title = dynamic_cast<Label*>(at(root, "panel/title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Hello");
    EXPECT_EQ(title->getFontSize(), 24);
    // The width depends on the font, so it is only required to be above 0.
    EXPECT_GT(title->getContentSize().width, 0);
    EXPECT_EQ(title->getColor(), (Color3B{0, 0, 255}));
    auto* bar = dynamic_cast<ProgressBar*>(at(root, "bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercentage(), 40);
    EXPECT_EQ(bar->getScaleX(), 10);
    EXPECT_EQ(bar->getScaleY(), 10);
    EXPECT_NE(dynamic_cast<ParticleSystem*>(at(root, "spark")), nullptr);
    EXPECT_EQ(dynamic_cast<Sprite*>(at(root, "blank"))->getTexture(), nullptr);
    // The embedded file's root remembers its file and takes the embedding element's fields.
    EXPECT_EQ(at(root, "row")->getSourceFile(), "row.csb");
    EXPECT_EQ(at(root, "row/cell")->getScaleX(), 20);

    // Drawing order: z first, file order among equals.
    root->sortAllChildren();
    // bg has z -1 and comes first. hidden has z 5 and goes last, behind blank, which has z 0; the
    // nodes between them share z 0 and keep the order of the file.
    EXPECT_EQ(childNames(root),
              (std::vector<std::string>{"bg", "panel", "spark", "bar", "row", "blank", "hidden"}));
}

TEST_F(SceneReaderTest, FieldsOfTheWrongKindKeepTheirDefaultsAndRangesAreClamped) {
    // The sprite has a usable texture and eleven bad fields, which the log count below relies on.
    // A field of the right kind but the wrong length is bad as well: an anchor of one number, a
    // colour of two. The tag 1.5 is not rounded, and visible does not take 1 for true.
    assets_.write("fields.csb", R"({"version": 1, "root": {"type": "node", "children": [
        {"type": "sprite", "texture": "tex/blue.png", "name": 5, "position": "left", "tag": 1.5,
         "anchor": [1], "opacity": "half", "visible": 1, "scale": "big", "color": [1, 2],
         "rotation": [3], "z": "top", "size": {"w": 3}},
        {"type": "node", "name": "loud", "opacity": 300, "color": [300, -5, 7.4]},
        {"type": "text", "name": "tiny", "text": 12, "fontSize": 0}]}})");
    LogCapture log;
    Node* root = SceneReader::createNode("fields.csb");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 3u);

    Node* sprite = root->getChildren()[0];
    EXPECT_EQ(sprite->getName(), "");
    EXPECT_EQ(sprite->getPosition(), (Vec2{0, 0}));
    EXPECT_EQ(sprite->getTag(), -1);
    EXPECT_EQ(sprite->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->getOpacity(), 255);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_EQ(sprite->getScaleX(), 1);
    EXPECT_EQ(sprite->getColor(), Color3B::WHITE);
    EXPECT_EQ(sprite->getRotation(), 0);
    EXPECT_EQ(sprite->getLocalZOrder(), 0);
    // The bad size is ignored, so the sprite keeps the size its texture gives it.
    EXPECT_EQ(sprite->getContentSize(), (Size{4, 4}));
    // Every bad field is named, with the element (unnamed, so by its place).
    EXPECT_EQ(log.count("\"fields.csb\", root/[0]: \""), 11);

    Node* loud = root->getChildByName("loud");
    EXPECT_EQ(loud->getOpacity(), 255);
    // Out of range numbers move to the nearest bound: 300 becomes 255 and -5 becomes 0. 7.4 is
    // within range and just loses its fraction. That leaves three lines about the range: the
    // opacity and two colour channels.
    EXPECT_EQ(loud->getColor(), (Color3B{255, 0, 7}));
    EXPECT_EQ(log.count("out of 0 to 255"), 3);

    auto* tiny = dynamic_cast<Label*>(root->getChildByName("tiny"));
    ASSERT_NE(tiny, nullptr);
    // The number 12 is not turned into the text "12", and a font size of 0 is raised to 1.
    EXPECT_EQ(tiny->getString(), "");
    EXPECT_EQ(tiny->getFontSize(), 1);
}

TEST_F(SceneReaderTest, NumbersReadExactlyOrKeepTheDefaultAndNeverBecomeHuge) {
    // The largest float is about 3.4028e38, so 3.4e38 fits and 3.5e38 does not. 0E40 is zero
    // whatever its exponent, so a reader that judged by the exponent alone would refuse it by
    // mistake.
    assets_.write("numbers.csb", R"({"version": 1, "root": {"type": "node", "children": [
        {"type": "node", "name": "zeros", "position": [0E40, 0E38], "rotation": -0E38},
        {"type": "node", "name": "beyond", "position": [1e300, 5], "rotation": -1e39,
         "scale": 3.5e38, "size": [1e300, 1], "color": [1e39, 0, 0]},
        {"type": "node", "name": "edge", "position": [3.4e38, -3.4e38], "scale": [1e-300, 2]}]}})");
    LogCapture log;
    Node* root = SceneReader::createNode("numbers.csb");
    ASSERT_NE(root, nullptr);

    Node* zeros = root->getChildByName("zeros");
    EXPECT_EQ(zeros->getPosition(), (Vec2{0, 0}));
    // -0E38 may arrive as negative zero, which compares equal to 0.
    EXPECT_EQ(zeros->getRotation(), 0);

    // Each field no float holds keeps its default, and says so.
    Node* beyond = root->getChildByName("beyond");
    // One number out of reach drops the whole field: the 5 beside 1e300 is not used either.
    EXPECT_EQ(beyond->getPosition(), (Vec2{0, 0}));
    EXPECT_EQ(beyond->getRotation(), 0);
    EXPECT_EQ(beyond->getScaleX(), 1);
    EXPECT_EQ(beyond->getContentSize(), (Size{0, 0}));
    // 1e39 is not clamped to 255 as 300 is in the test above; the field is dropped and the colour
    // stays white.
    EXPECT_EQ(beyond->getColor(), Color3B::WHITE);
    EXPECT_EQ(log.count("root/beyond: \""), 5);
    EXPECT_EQ(log.count("beyond what a float holds; the default is kept"), 5);

    // Numbers a float does hold are taken as they are.
    Node* edge = root->getChildByName("edge");
    EXPECT_EQ(edge->getPosition(), (Vec2{3.4e38f, -3.4e38f}));
    // 1e-300 is too small for a float and becomes 0. Unlike an overflow, this is accepted without
    // a log line.
    EXPECT_EQ(edge->getScaleX(), 0);
    EXPECT_EQ(edge->getScaleY(), 2);
    EXPECT_EQ(log.count("root/edge"), 0);
}

TEST_F(SceneReaderTest, AFileOverTheSizeLimitIsRefusedBeforeItIsRead) {
    // Sparse files: their size is all the reader should need to look at.
    struct Case {
        const char* name;
        std::uintmax_t bytes;
        bool refused;
    };
    // The limit is 16777216 bytes, or 16 MiB. A file of exactly that size is still read, and one
    // byte more is refused.
    const Case cases[] = {
        {"huge.csb", 100u << 20, true},
        {"over.csb", FileUtils::MAX_DATA_FILE_BYTES + 1, true},
        {"at.csb", FileUtils::MAX_DATA_FILE_BYTES, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // write() creates an empty file and returns its path; resize_file() then grows it with
        // zero bytes.
        std::filesystem::resize_file(assets_.write(c.name, ""), c.bytes);
        LogCapture log;
        // This is null in all three cases, as a file of zeros is not JSON either. Only the log
        // tells a refusal from a failed parse.
        EXPECT_EQ(SceneReader::createNode(c.name), nullptr);
        // The limit is spelled out as a number in this text, so a change to MAX_DATA_FILE_BYTES
        // has to be made here too.
        EXPECT_EQ(log.count("scene file \"" + std::string(c.name) + "\" is " +
                            std::to_string(c.bytes) + " bytes, over the limit of 16777216"),
                  c.refused ? 1 : 0);
        EXPECT_EQ(log.count("is not JSON"), c.refused ? 0 : 1);  // zeros, read and parsed
    }
}

// A broken document, or a broken part of one: what loads, and what the log says.
struct BrokenCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits only.
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // written before loading main.csb
    bool loads;
    // Pieces of text that must each occur in some log line; additional lines do not fail the test.
    std::vector<std::string> logs;
    // Compared only if the document loads.
    std::vector<std::string> children;  // of the root, in file order
};

std::string withChildren(const std::string& children) {
    // The good node comes after the given children, so finding it shows that loading went on past
    // the broken one. The argument may hold several elements separated by commas but must not be
    // empty, or the array would start with a comma and the text would not be JSON.
    return R"({"version": 1, "root": {"type": "node", "children": [)" + children +
           R"(, {"type": "node", "name": "good"}]}})";
}

// Inherits the fixture too, so each case gets its own scratch files and a fresh scene.
class BrokenDocumentTest : public SceneReaderTest,
                           public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenDocumentTest, LogsAndKeepsTheGoodParts) {
    const BrokenCase& c = GetParam();
    for (const auto& [name, text] : c.files) assets_.write(name, text);
    LogCapture log;
    Node* root = SceneReader::createNode("main.csb");
    // Null is expected when main.csb is missing, is not JSON, has no object at its top level or
    // has another version. Faults below that level still give a root, even if it has no children.
    if (!c.loads) {
        EXPECT_EQ(root, nullptr);
    } else {
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(childNames(root), c.children);
    }
    for (const std::string& line : c.logs)
        EXPECT_GE(log.count(line), 1) << "no log line has: " << line;
}

// Some cases hang on details of their text. NotJson breaks off on its second line, which the
// message must name. RootOfAnotherKind has no version and still loads, while version 2 is refused.
// In EmbedsItself the child is left out. In EmbedsItselfThroughAnother just the step from
// other.csb back to main.csb is refused, so "other" stays. In DuplicateId both nodes stay and the
// second use of id 3 is logged.
INSTANTIATE_TEST_SUITE_P(
    SceneFiles, BrokenDocumentTest,
    ::testing::Values(
        BrokenCase{"Missing", {}, false, {"scene file \"main.csb\" not found"}, {}},
        BrokenCase{"NotJson",
                   {{"main.csb", "{\"version\": 1,\n \"root\": "}},
                   false,
                   {"\"main.csb\" is not JSON: line 2"},
                   {}},
        BrokenCase{
            "NotAnObject", {{"main.csb", "[1, 2]"}}, false, {"its top level is not an object"}, {}},
        BrokenCase{"WrongVersion",
                   {{"main.csb", R"({"version": 2, "root": {"type": "node"}})"}},
                   false,
                   {"has a version other than 1"},
                   {}},
        BrokenCase{"NoRoot",
                   {{"main.csb", R"({"version": 1, "size": [10, 20]})"}},
                   true,
                   {"has no \"root\"; the scene is empty"},
                   {}},
        BrokenCase{"RootNotAnObject",
                   {{"main.csb", R"({"version": 1, "root": [1]})"}},
                   true,
                   {"\"root\" is not an object"},
                   {}},
        BrokenCase{"RootOfAnotherKind",
                   {{"main.csb", R"({"root": {"type": "sprite", "name": "r", "children": [
                       {"type": "node", "name": "good"}]}})"}},
                   true,
                   {"r: the root must be a \"node\""},
                   {"good"}},
        BrokenCase{"UnknownType",
                   {{"main.csb", withChildren(R"({"type": "video", "name": "v"})")}},
                   true,
                   {"root/v: has the unknown type \"video\"; left out"},
                   {"good"}},
        BrokenCase{"NoType",
                   {{"main.csb", withChildren(R"({"name": "untyped"})")}},
                   true,
                   {"root/untyped: has no \"type\""},
                   {"good"}},
        BrokenCase{"ChildNotAnObject",
                   {{"main.csb", withChildren("3")}},
                   true,
                   {"root/[0]: is not an object; left out"},
                   {"good"}},
        BrokenCase{"ChildrenNotAnArray",
                   {{"main.csb", R"({"root": {"children": {"type": "node"}}})"}},
                   true,
                   {"\"children\" should be an array"},
                   {}},
        BrokenCase{
            "MissingTexture",
            {{"main.csb",
              withChildren(R"({"type": "sprite", "name": "s", "texture": "tex/none.png"})")}},
            true,
            {"root/s: texture \"tex/none.png\" cannot be loaded; left out"},
            {"good"}},
        BrokenCase{
            "MissingParticleFile",
            {{"main.csb",
              withChildren(R"({"type": "particle", "name": "p", "file": "fx/none.plist"})")}},
            true,
            {"root/p: file \"fx/none.plist\" cannot be loaded"},
            {"good"}},
        BrokenCase{
            "ProgressWithoutTexture",
            {{"main.csb", withChildren(R"({"type": "progress", "name": "p", "percent": 5})")}},
            true,
            {"root/p: has no \"texture\"; left out"},
            {"good"}},
        BrokenCase{
            "MissingEmbeddedFile",
            {{"main.csb", withChildren(R"({"type": "scene", "name": "e", "file": "none.csb"})")}},
            true,
            {"scene file \"none.csb\" not found", "root/e: file \"none.csb\" cannot be loaded"},
            {"good"}},
        BrokenCase{
            "BrokenEmbeddedFile",
            {{"main.csb", withChildren(R"({"type": "scene", "name": "e", "file": "broken.csb"})")}},
            true,
            {"\"broken.csb\" is not JSON"},
            {"good"}},
        BrokenCase{
            "EmbedsItself",
            {{"main.csb", withChildren(R"({"type": "scene", "name": "me", "file": "main.csb"})")}},
            true,
            {"\"main.csb\" is already being loaded"},
            {"good"}},
        BrokenCase{
            "EmbedsItselfThroughAnother",
            {{"main.csb",
              withChildren(R"({"type": "scene", "name": "other", "file": "other.csb"})")},
             {"other.csb",
              withChildren(R"({"type": "scene", "name": "back", "file": "main.csb"})")}},
            true,
            {"\"main.csb\" is already being loaded", "\"other.csb\", root/back: file \"main.csb\""},
            {"other", "good"}},
        BrokenCase{"DuplicateId",
                   {{"main.csb", withChildren(R"({"type": "node", "name": "a", "id": 3},
                                                {"type": "node", "name": "b", "id": 3})")}},
                   true,
                   {"root/b: id 3 is taken"},
                   {"a", "b", "good"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST_F(SceneReaderTest, NestingDeeperThanTheLimitIsCutOff) {
    // 20 levels more than allowed, so the cut falls well inside the chain and not at its last
    // node.
    const int levels = SceneLoader::MAX_DEPTH + 20;
    std::string text = R"({"root": {"type": "node")";
    // Each round opens one child inside the last, and the second loop closes them again. One level
    // gives {"root": {"type": "node", "children": [{"type": "node"}]}}.
    for (int i = 0; i < levels; ++i) text += R"(, "children": [{"type": "node")";
    for (int i = 0; i < levels; ++i) text += "}]";
    text += "}}";
    assets_.write("deep.csb", text);
    LogCapture log;
    Node* root = SceneReader::createNode("deep.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(depthOf(root), SceneLoader::MAX_DEPTH);
    // One line for the whole cut: the first node past the limit is left out, and the 19 below it
    // go with it unreported.
    EXPECT_EQ(log.count("levels; left out with its children"), 1);
}

TEST_F(SceneReaderTest, FilesEmbeddingEachOtherManyTimesStopAtTheNodeLimit) {
    // Each file embeds the next one twice: 2^15 copies of the last file.
    const int files = 16;
    // fan0.csb to fan14.csb embed their successor twice and fan15.csb ends the chain. Naming a
    // file twice is no cycle, since the first copy is finished when the second begins, so the
    // check for files already being loaded does not stop this.
    for (int i = 0; i < files; ++i) {
        const std::string next = "fan" + std::to_string(i + 1) + ".csb";
        const std::string child = R"({"type": "scene", "file": ")" + next + R"("})";
        assets_.write("fan" + std::to_string(i) + ".csb",
                      i + 1 < files ? R"({"root": {"children": [)" + child + ", " + child + "]}}"
                                    : R"({"root": {}})");
    }
    LogCapture log;
    Node* root = SceneReader::createNode("fan0.csb");
    ASSERT_NE(root, nullptr);
    // Uncut, the tree would have 2^16 - 1 = 65535 nodes, one for each embedding plus the root, so
    // MAX_NODES must be lower than that for the limit to be reached. The count runs over the whole
    // load, not per file.
    EXPECT_EQ(countNodes(root), SceneLoader::MAX_NODES);
    // Reported once, although many embeddings are still pending when the limit is hit.
    EXPECT_EQ(log.count("nodes in one load"), 1);
}

}  // namespace
}  // namespace qe::test
