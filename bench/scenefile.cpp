// Loading a 300-node scene file, against parsing its JSON alone and building the same tree in code.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "engine/json/JsonDocument.h"
#include "engine/platform/Director.h"
#include "engine/reader/SceneReader.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/TempFolder.h"

using namespace qe;

namespace {

// Sprite s of group g takes entry (g + s) % 4, so neighbours differ in texture. The paths are
// relative and are found through the search path that SceneFolder sets.
constexpr const char* kTextures[] = {"tex/red.png", "tex/blue.png", "tex/yellow.png",
                                     "tex/bar.png"};
// The benchmarks report 300 items an iteration as a plain number, so a change to these three
// counts has to be carried over there. The root is not part of the 300.
constexpr int kGroups = 12;
constexpr int kSpritesPerGroup = 20;
constexpr int kTextsPerGroup = 3;
// Per group: the group node, its sprites, its texts and one empty node: 25 × 12 = 300 nodes.

std::string sceneText() {
    // Builds the JSON by appending text, so commas and closing brackets are placed by hand and
    // depend on the order of the pieces.
    std::string text =
        R"({"version": 1, "size": [1024, 680], "root": {"type": "node", "name": "root", "children": [)";
    for (int g = 0; g < kGroups; ++g) {
        // Groups put the comma in front, skipping the first, because no fixed element follows the
        // last group.
        if (g) text += ",";
        text += R"({"type": "node", "name": "group)" + std::to_string(g) + R"(", "position": [)" +
                std::to_string(g * 80) + R"(, 40], "size": [80, 600], "children": [)";
        for (int s = 0; s < kSpritesPerGroup; ++s) {
            // Each sprite can end in a comma because texts and the empty node follow it. Sprite 3
            // of group 1 gets texture (1 + 3) % 4 = 0, the red one, and id 103; ids stay unique
            // while a group has at most 100 sprites.
            text +=
                R"({"type": "sprite", "name": "s)" + std::to_string(s) + R"(", "tag": )" +
                std::to_string(s) + R"(, "texture": ")" + kTextures[(g + s) % 4] +
                R"(", "position": [40, )" + std::to_string(s * 30) +
                R"(], "anchor": [0.5, 0.5], "scale": [2, 2], "rotation": 15, "opacity": 200, "id": )" +
                std::to_string(g * 100 + s) + "},";
        }
        for (int t = 0; t < kTextsPerGroup; ++t) {
            text += R"({"type": "text", "name": "t)" + std::to_string(t) + R"(", "text": "Label )" +
                    std::to_string(t) + R"(", "fontSize": 19, "position": [40, )" +
                    std::to_string(t * 200) + R"(], "color": [40, 40, 40]},)";
        }
        // The empty node is the last child, so it carries no comma; the brackets after it close
        // the group's child list and the group.
        text += R"({"type": "node", "name": "empty", "position": [0, 0]}]})";
    }
    // Closes the root's child list, the root and the document, in that order.
    return text + "]}}";
}

// The generated file in a scratch folder that goes away with the program.
struct SceneFolder {
    // Members are initialised before the constructor body runs, so the folder exists and the text
    // is complete when the file is written.
    test::TempFolder scratch;
    std::string text = sceneText();
    SceneFolder() {
        scratch.write("bench.csb", text);
        // The scene file is looked up in the scratch folder and the pictures in the test data.
        // QUILLORA_TEST_DATA_DIR has to be a string literal, as it is joined to the text after it
        // at compile time.
        FileUtils::getInstance().setAssetsRoot(scratch.root());
        FileUtils::getInstance().setSearchPaths({QUILLORA_TEST_DATA_DIR "/scenes"});
    }
};

// Built on the first call and kept until the program ends, so whichever benchmark runs first
// writes the file. The file paths are set only then; a later call does not set them again.
const SceneFolder& folder() {
    static SceneFolder f;
    return f;
}

// Looked up afresh on each call, not stored, because the benchmarks reset the Director between
// them.
TextureCache& textureCache() {
    return Director::getInstance().getRenderer()->getTextureCache();
}

void BM_LoadWarm(benchmark::State& state) {
    test::freshScene();
    folder();
    // One untimed load brings the pictures into the texture cache, so the timed loads do not pay
    // for decoding them.
    benchmark::DoNotOptimize(SceneReader::createNode("bench.csb"));
    AutoreleasePool::getInstance().drain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SceneReader::createNode("bench.csb"));
        // Draining inside the loop releases each tree before the next is built. Memory stays
        // level, and the time includes tearing the tree down.
        AutoreleasePool::getInstance().drain();
    }
    state.SetItemsProcessed(state.iterations() * 300);
    Director::getInstance().reset();
}
BENCHMARK(BM_LoadWarm)->Unit(benchmark::kMillisecond);

// Every load decodes its four pictures again.
void BM_LoadCold(benchmark::State& state) {
    test::freshScene();
    folder();
    for (auto _ : state) {
        state.PauseTiming();
        // Can only drop pictures that nothing uses, so it relies on the drain that ended the
        // previous iteration having released the sprites. The purge itself is kept out of the
        // timing.
        textureCache().removeUnusedTextures();
        state.ResumeTiming();
        benchmark::DoNotOptimize(SceneReader::createNode("bench.csb"));
        AutoreleasePool::getInstance().drain();
    }
    state.SetItemsProcessed(state.iterations() * 300);
    Director::getInstance().reset();
}
BENCHMARK(BM_LoadCold)->Unit(benchmark::kMillisecond);

// The floor: parsing the same text, with nothing built.
void BM_ParseOnly(benchmark::State& state) {
    // Takes the very string that was written to the file, so the parser's input matches while
    // reading from disk is left out. No scene is needed.
    const std::string& text = folder().text;
    for (auto _ : state) benchmark::DoNotOptimize(JsonDocument::parse(text));
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

// The peer: the same tree built by hand-written code with the textures cached.
void BM_BuildInCode(benchmark::State& state) {
    test::freshScene();
    folder();
    // Has to come after folder(), which sets the search path for these names. Loading them here
    // keeps decoding out of the loop.
    for (const char* texture : kTextures) textureCache().addImage(texture);
    for (auto _ : state) {
        // The root is never added to a scene, so the drain at the end of the iteration can release
        // it along with its children.
        Node* root = Node::create();
        root->setContentSize({1024, 680});
        for (int g = 0; g < kGroups; ++g) {
            Node* group = Node::create();
            group->setPosition(static_cast<float>(g * 80), 40);
            group->setContentSize({80, 600});
            root->addChild(group);
            for (int s = 0; s < kSpritesPerGroup; ++s) {
                // The texture choice, positions, scale, rotation and opacity repeat those in
                // sceneText; change both together or the comparison with the file loads no longer
                // holds.
                Sprite* sprite = Sprite::create(kTextures[(g + s) % 4]);
                sprite->setTag(s);
                sprite->setPosition(40, static_cast<float>(s * 30));
                sprite->setScale(2);
                sprite->setRotation(15);
                sprite->setOpacity(200);
                group->addChild(sprite);
            }
            for (int t = 0; t < kTextsPerGroup; ++t) {
                Label* label = Label::create("Label " + std::to_string(t), "", 19);
                label->setPosition(40, static_cast<float>(t * 200));
                label->setColor({40, 40, 40});
                group->addChild(label);
            }
            // The group's 25th child, matching the empty node that closes each group in the file.
            group->addChild(Node::create());
        }
        benchmark::DoNotOptimize(root);
        // Timed here as in the file loads, so both figures cover building a tree and freeing it.
        AutoreleasePool::getInstance().drain();
    }
    state.SetItemsProcessed(state.iterations() * 300);
    Director::getInstance().reset();
}
BENCHMARK(BM_BuildInCode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
