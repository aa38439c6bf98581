#include "tools/scene_viewer/SceneSnapshot.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Director.h"
#include "engine/reader/SceneReader.h"
#include "engine/reader/Timeline.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"

namespace qe::tools {

namespace {
// Neutral grey, so that transparent parts of a panel show as such.
constexpr Color4B kBackground{96, 96, 104, 255};
}  // namespace

Image* SceneSnapshot::render(const std::string& file, std::optional<int> frame) {
    Director& director = Director::getInstance();
    director.reset();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    Node* root = SceneReader::createNode(file);
    if (!root) return nullptr;

    // The file's design rectangle (its root's box), centred and shrunk to fit the canvas.
    const Rect box = root->getBoundingBox();
    const bool portrait = box.size.height > box.size.width;
    const Size canvas = portrait ? Size{SHORT_SIDE, LONG_SIDE} : Size{LONG_SIDE, SHORT_SIDE};
    Node* holder = Node::create();
    holder->addChild(root);
    scene->addChild(holder);
    if (box.size.width > 0 && box.size.height > 0) {
        const float scale =
            std::min({1.0f, canvas.width / box.size.width, canvas.height / box.size.height});
        holder->setScale(scale);
        holder->setPosition((canvas.width - box.size.width * scale) / 2 - box.origin.x * scale,
                            (canvas.height - box.size.height * scale) / 2 - box.origin.y * scale);
    }

    // A file without a timeline has nothing to play (and no frame to ask for).
    Timeline* timeline = SceneReader::createTimeline(file);
    if (timeline && timeline->getEndFrame() > 0) {
        root->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
        const int target =
            std::clamp(frame.value_or(timeline->getEndFrame()), 0, timeline->getEndFrame());
        // Whole frames of game time up to the target, then exactly onto it.
        const double seconds = target / static_cast<double>(timeline->getFps());
        const auto steps =
            static_cast<int>(std::ceil(seconds / director.getAnimationInterval() - 1e-6));
        for (int i = 0; i < steps; ++i) director.mainLoop(director.getAnimationInterval());
        // Asked for a frame outside the timeline, this clamps it too, and says so.
        timeline->gotoFrameAndPause(frame.value_or(target));
    }

    RenderTexture* picture =
        RenderTexture::create(static_cast<int>(canvas.width), static_cast<int>(canvas.height));
    if (!picture) return nullptr;
    picture->beginWithClear(kBackground);
    picture->drawNode(holder);
    Image* image = picture->newImage();
    picture->end();
    return image;
}

}  // namespace qe::tools
