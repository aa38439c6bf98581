/*
 * Resizes the window and checks how a 1024 × 680 design is fitted to it. The first test covers the
 * bare scale factors, the second how scale and visibility combine along a node's ancestors. The
 * last two load small scene files written to a temporary folder and check the placed node, then
 * its running timeline. Expected values depend on the current window size, so a resize has to come
 * before the call it is meant for.
 */
#include <gtest/gtest.h>

#include "engine/platform/Director.h"
#include "engine/platform/Window.h"
#include "engine/scene/Scene.h"
#include "game/frame/ReaderManager.h"
#include "game/frame/ScreenManager.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/GameHarness.h"

namespace {

class ScreenFitTest : public ::testing::Test {
protected:
    // Confirms that the director has taken over the new size before anything is computed from it.
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    void resize(int w, int h) {
        game.app().getWindow()->setSize(w, h);
        ASSERT_EQ(qe::Director::getInstance().getWinSize(), (qe::Size{float(w), float(h)}));
    }
    qe::test::GameHarness game;
    ScreenManager* screens = ScreenManager::getInstance();
};

TEST_F(ScreenFitTest, CoverFitAndFullScalesOfTheDesign) {
    struct Case {
        int w, h;
        float cover, fit, fullX, fullY;
    };
    // At 1280 × 680 the ratios are 1280 / 1024 = 1.25 and 680 / 680 = 1. Cover takes the larger,
    // fit the smaller, and the full scales keep one ratio per axis. The last row makes the height
    // the larger ratio, so neither axis can be favoured unnoticed.
    const Case cases[] = {{1024, 680, 1, 1, 1, 1},
                          {2048, 1360, 2, 2, 2, 2},
                          {1280, 680, 1.25f, 1, 1.25f, 1},
                          {1024, 768, 768.0f / 680, 1, 1, 768.0f / 680}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        resize(c.w, c.h);
        EXPECT_FLOAT_EQ(screens->getScreenBigScale(1024, 680), c.cover);
        EXPECT_FLOAT_EQ(screens->getScreenSmallScale(1024, 680), c.fit);
        EXPECT_FLOAT_EQ(screens->getScreenFullScaleX(1024), c.fullX);
        EXPECT_FLOAT_EQ(screens->getScreenFullScaleY(680), c.fullY);
    }
}

TEST_F(ScreenFitTest, NodeScaleAndVisibilityLookThroughTheAncestors) {
    // The root is never added to a scene, so this reference is what keeps the small tree alive.
    qe::RefPtr<qe::Node> root = qe::Node::create();
    qe::Node* mid = qe::Node::create();
    qe::Node* leaf = qe::Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    // The scales multiply from the leaf up: 1.5 × 0.5 × 2 = 1.5 across and 1.5 × 2 × 3 = 9 up. The
    // axes differ so that mixing them up would show.
    root->setScale(2, 3);
    mid->setScale(0.5f, 2);
    leaf->setScale(1.5f);
    EXPECT_FLOAT_EQ(screens->getScreenNodeScaleX(leaf), 1.5f);
    EXPECT_FLOAT_EQ(screens->getScreenNodeScaleY(leaf), 9.0f);
    leaf->setVisible(false);
    EXPECT_TRUE(screens->getScreenNodeVisible(leaf));  // the node itself does not count
    // One hidden ancestor is enough, even with the root above it still visible.
    mid->setVisible(false);
    EXPECT_FALSE(screens->getScreenNodeVisible(leaf));
}

TEST_F(ScreenFitTest, ScenesArePlacedAndScaledForTheDesignSize) {
    qe::test::TempFolder files;
    const std::string csb = files.write("panel.csb", R"({"version": 1, "size": [1024, 680],
        "root": {"type": "node", "name": "root", "children": [{"type": "node", "name": "bar"}]}})");
    struct Case {
        int w, h;
        ALIGNTYPE align;
        SCALETYPE scale;
        qe::Vec2 position, anchor;
        float sx, sy;
    };
    // Centre alignment puts a centred anchor on the middle of the window. The corner and side
    // alignments checked with SCALE_FIT keep the anchor at 0, 0 and shift by the space left over:
    // 1280 - 1024 = 256 for right and half of it, 128, for the middle; 768 - 680 = 88 for top and
    // 44 for the middle. ALIGN_BOTTOM instead anchors at the middle of the lower edge, at x = 640.
    // ALIGN_NONE leaves the node at the origin, whatever its scale.
    const Case cases[] = {
        {1280, 680, ALIGN_CENTER, SCALE_COVER, {640, 340}, {0.5f, 0.5f}, 1.25f, 1.25f},
        {1280, 680, ALIGN_CENTER, SCALE_FIT, {640, 340}, {0.5f, 0.5f}, 1, 1},
        {1280, 680, ALIGN_BOTTOM_RIGHT, SCALE_FIT, {256, 0}, {0, 0}, 1, 1},
        {1024, 768, ALIGN_TOP_LEFT, SCALE_FIT, {0, 88}, {0, 0}, 1, 1},
        {1024, 768, ALIGN_LEFT, SCALE_FIT, {0, 44}, {0, 0}, 1, 1},
        {1280, 680, ALIGN_TOP, SCALE_FIT, {128, 0}, {0, 0}, 1, 1},
        // 1280 × 768: fit is 768 / 680, so the scaled design is 1024 × 768 / 680 wide, 768 high.
        {1280,
         768,
         ALIGN_TOP_RIGHT,
         SCALE_FIT,
         {1280 - 1024 * 768.0f / 680, 0},
         {0, 0},
         768.0f / 680,
         768.0f / 680},
        {1280, 680, ALIGN_RIGHT, SCALE_FIT, {256, 0}, {0, 0}, 1, 1},
        {1024, 768, ALIGN_RIGHT, SCALE_FIT, {0, 44}, {0, 0}, 1, 1},
        {1280, 680, ALIGN_BOTTOM, SCALE_FIT_WIDTH, {640, 0}, {0.5f, 0}, 1.25f, 1.25f},
        {1280, 768, ALIGN_BOTTOM_LEFT, SCALE_STRETCH, {0, 0}, {0, 0}, 1.25f, 768.0f / 680},
        {1024, 768, ALIGN_NONE, SCALE_FIT_HEIGHT, {0, 0}, {0, 0}, 768.0f / 680, 768.0f / 680},
        {1280, 680, ALIGN_NONE, SCALE_NONE, {0, 0}, {0, 0}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.w << "x" << c.h << " align " << c.align << " scale " << c.scale);
        resize(c.w, c.h);
        qe::Node* node = ReaderManager::getNodeFromStudio(csb, c.align, c.scale, 1024, 680);
        ASSERT_NE(node, nullptr);
        // Compared with a tolerance because the leftover space is a float difference, as in 1280 -
        // 1156.518 = 123.482 for the top right case.
        EXPECT_NEAR(node->getPositionX(), c.position.x, 1e-3);
        EXPECT_NEAR(node->getPositionY(), c.position.y, 1e-3);
        EXPECT_EQ(node->getAnchorPoint(), c.anchor);
        EXPECT_FLOAT_EQ(node->getScaleX(), c.sx);
        EXPECT_FLOAT_EQ(node->getScaleY(), c.sy);
    }
    // A file that cannot be found gives null, not an empty node, so callers can tell the two
    // apart.
    EXPECT_EQ(ReaderManager::getNodeFromStudio(files.path("missing.csb"), ALIGN_CENTER, SCALE_FIT,
                                               1024, 680),
              nullptr);
}

TEST_F(ScreenFitTest, TheTimelineRunsUnderItsTag) {
    qe::test::TempFolder files;
    // The track finds its node by id 1, the id of "star". Thirty frames at 60 per second take 0.5
    // s, so the advance below ends on the last key, at x = 300.
    const std::string csb = files.write("anim.csb", R"({"version": 1, "size": [1024, 680],
        "root": {"type": "node", "children": [{"type": "node", "name": "star", "id": 1}]},
        "timeline": {"fps": 60, "duration": 30, "tracks": [{"id": 1, "property": "position",
            "keys": [{"frame": 0, "value": [0, 0]}, {"frame": 30, "value": [300, 0]}]}]}})");
    qe::Node* node =
        ReaderManager::getActionNodeFromStudio(csb, ALIGN_NONE, SCALE_NONE, false, 1024, 680);
    ASSERT_NE(node, nullptr);
    // The timeline is an action on this node, so the node goes into the running scene for
    // game.advance() to move it.
    qe::Director::getInstance().getRunningScene()->addChild(node);
    // The fixed tag is how other code can find the running timeline again.
    EXPECT_NE(node->getActionByTag(ReaderManager::TIMELINE_TAG), nullptr);
    game.advance(0.5f);
    EXPECT_FLOAT_EQ(node->getChildByName("star")->getPositionX(), 300);
    node->removeFromParent();
}

}  // namespace
