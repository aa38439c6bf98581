/*
 * Loads a scene file's node, scales it to the window and then places it, in that order, because
 * most placements are worked out from the scaled design size. The two timeline methods read the
 * same file a second time for its animation, tag it with TIMELINE_TAG and start it at frame 0.
 */
#include "game/frame/ReaderManager.h"

#include "engine/platform/Director.h"
#include "engine/reader/SceneReader.h"
#include "engine/reader/Timeline.h"
#include "game/frame/ScreenManager.h"

qe::Node* ReaderManager::getNodeFromStudio(const std::string& file, ALIGNTYPE align,
                                           SCALETYPE scale, float w, float h) {
    // A failed load returns before the scaling, so callers have to check for null.
    qe::Node* node = qe::SceneReader::createNode(file);
    if (!node) return nullptr;
    ScreenManager* screen = ScreenManager::getInstance();
    switch (scale) {
        case SCALE_COVER:
            node->setScale(screen->getScreenBigScale(w, h));
            break;
        case SCALE_FIT:
            node->setScale(screen->getScreenSmallScale(w, h));
            break;
        case SCALE_STRETCH:
            node->setScale(screen->getScreenFullScaleX(w), screen->getScreenFullScaleY(h));
            break;
        case SCALE_FIT_WIDTH:
            node->setScale(screen->getScreenFullScaleX(w));
            break;
        case SCALE_FIT_HEIGHT:
            node->setScale(screen->getScreenFullScaleY(h));
            break;
        default:
            break;
    }
    const qe::Size win = qe::Director::getInstance().getWinSize();
    const float W = win.width, H = win.height;
    // The design's size on screen, from w and h rather than the node's own size. A 1024 × 680
    // design with SCALE_FIT in a 2048 × 1536 window has scale 2, so sx = 2048 and sy = 1360, and
    // ALIGN_TOP puts it at (0, 176).
    const float sx = node->getScaleX() * w, sy = node->getScaleY() * h;
    // Any position the file gave its root node is dropped, even for ALIGN_NONE.
    node->setPosition(0, 0);
    switch (align) {
        case ALIGN_CENTER:
            // Centred through the anchor, so sx and sy are not needed here.
            node->setAnchorPoint({0.5f, 0.5f});
            node->setPosition(W / 2, H / 2);
            break;
        case ALIGN_TOP_LEFT:
            node->setPosition(0, H - sy);
            break;
        case ALIGN_LEFT:
            node->setPosition(0, (H - sy) / 2);
            break;
        case ALIGN_TOP:
            node->setPosition((W - sx) / 2, H - sy);
            break;
        case ALIGN_BOTTOM_RIGHT:
            node->setPosition(W - sx, 0);
            break;
        case ALIGN_TOP_RIGHT:
            node->setPosition(W - sx, H - sy);
            break;
        case ALIGN_RIGHT:
            node->setPosition(W - sx, (H - sy) / 2);
            break;
        case ALIGN_BOTTOM:
            node->setAnchorPoint({0.5f, 0});
            node->setPosition(W / 2, 0);
            break;
        default:
            break;  // none and bottom-left stay at (0, 0)
    }
    return node;
}

qe::Node* ReaderManager::getActionNodeFromStudio(const std::string& file, ALIGNTYPE align,
                                                 SCALETYPE scale, bool loop, float w, float h) {
    qe::Node* node = getNodeFromStudio(file, align, scale, w, h);
    if (!node) return nullptr;
    // A file without a timeline still gives its node, only with no animation.
    if (qe::Timeline* timeline = qe::SceneReader::createTimeline(file)) {
        timeline->setTag(TIMELINE_TAG);
        node->runAction(timeline);
        timeline->gotoFrameAndPlay(0, loop);
    }
    return node;
}

// Nothing is attached here: the caller has to run the returned timeline on a node.
qe::Action* ReaderManager::getActionFromStudio(const std::string& file, bool loop) {
    qe::Timeline* timeline = qe::SceneReader::createTimeline(file);
    if (!timeline) return nullptr;
    timeline->setTag(TIMELINE_TAG);
    timeline->gotoFrameAndPlay(0, loop);
    return timeline;
}
