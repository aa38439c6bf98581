// Scene files as the game loads them: the bytes become a scene file in a scratch assets root
// (the reader's fixtures searched after it, for the textures, particles and embedded files a
// scene names), then its tree and its timeline are built, played for a few frames and drawn.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/files/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/reader/SceneReader.h"
#include "engine/reader/Timeline.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "fuzz/support/QuietLog.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr const char* kFile = "fuzz.csb";

qe::test::TempFolder& assetsRoot() {
    static qe::test::TempFolder root;
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qe::fuzz::quietLog();
    qe::test::headlessApp();
    qe::Director::getInstance().setDrawEveryFrame(false);
    qe::FileUtils::getInstance().setAssetsRoot(assetsRoot().root());
    qe::FileUtils::getInstance().setSearchPaths({QUILLORA_TEST_DATA_DIR "/scenes"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    assetsRoot().write(kFile, std::string(reinterpret_cast<const char*>(data), size));
    qe::Scene* scene = qe::test::freshScene();
    if (qe::Node* root = qe::SceneReader::createNode(kFile)) {
        scene->addChild(root);
        if (qe::Timeline* timeline = qe::SceneReader::createTimeline(kFile)) {
            root->runAction(timeline);
            timeline->gotoFrameAndPlay(0, true);
        }
    }
    qe::Director& director = qe::Director::getInstance();
    director.advance(10 / 60.0f);
    director.drawScene();
    director.reset();
    return 0;
}
