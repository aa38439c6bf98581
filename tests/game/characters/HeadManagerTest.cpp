/*
 * Checks the pointers and markers that HeadManager puts on the effect layer, where the tests find
 * them by node name. A tapping and a sliding pointer replace each other, so no more than one of
 * the two shows, while markers gather beside them and are removed by tag. SetUp empties both
 * layers and places two boxes under a moved and scaled parent. The tests then add pointers to
 * these boxes, step game time and compare positions in world space.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Director.h"
#include "engine/platform/Window.h"
#include "engine/scene/Sprite.h"
#include "game/characters/HeadManager.h"
#include "game/frame/MainLayer.h"
#include "game/frame/ScreenManager.h"
#include "game/fx/EffectLayer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/GameHarness.h"

namespace {

class HeadManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Lets the start of the game run out before the layers are emptied, so that what it puts
        // there is not counted by the tests.
        game.advance(3.5f);
        MainLayer::getInstance()->removeAllChildren();
        effects->removeAllChildren();
        // A box under a moved and scaled parent, so every conversion to world space shows.
        holder = qe::Node::create();
        holder->setPosition(100, 50);
        holder->setScale(2);
        MainLayer::getInstance()->addChild(holder);
        // In the main layer's space box lies at (100 + 2 × 40, 50 + 2 × 30) = (180, 110), and
        // other at (500, 250).
        box = makeNode(7, {40, 30});
        other = makeNode(9, {200, 100});
    }
    qe::Node* makeNode(int tag, qe::Vec2 position) {
        qe::Node* node = qe::Node::create();
        node->setTag(tag);
        node->setContentSize({60, 40});
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(position);
        holder->addChild(node);
        return node;
    }
    // Keeps the order of the layer's children, which the marker test uses to tell earlier markers
    // from later ones.
    std::vector<qe::Node*> named(const std::string& name) const {
        std::vector<qe::Node*> found;
        for (qe::Node* child : effects->getChildren()) {
            if (child->getName() == name) found.push_back(child);
        }
        return found;
    }
    // Null when there is none and also when there are several, so a result that is not null proves
    // the pointer was not doubled.
    qe::Node* only(const std::string& name) const {
        std::vector<qe::Node*> found = named(name);
        return found.size() == 1 ? found[0] : nullptr;
    }
    // A position is given in the parent's space, so the parent has to convert it; the node must
    // therefore have one.
    static qe::Vec2 world(const qe::Node* n) {
        return n->getParent()->convertToWorldSpace(n->getPosition());
    }
    static void expectNear(qe::Vec2 actual, qe::Vec2 expected, float tolerance = 0.01f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
    }

    // Stays ahead of the other members: they are initialised in the order of declaration, so the
    // harness exists before the singletons below are fetched.
    qe::test::GameHarness game;
    EffectLayer* effects = EffectLayer::getInstance();
    HeadManager* heads = HeadManager::getInstance();
    qe::Node* holder = nullptr;
    qe::Node* box = nullptr;
    qe::Node* other = nullptr;
};

TEST_F(HeadManagerTest, TappingAndSlidingPointersReplaceEachOtherAndLeaveMarkers) {
    heads->addTiShiQuanHead(box);
    heads->addMoveHead(box, other);
    heads->addClickHead(box, HEAD_CENTER);
    EXPECT_TRUE(named("move_head").empty());
    ASSERT_NE(only("click_head"), nullptr);

    heads->addClickHead(other, HEAD_CENTER);  // a second tap pointer moves, it does not double
    ASSERT_NE(only("click_head"), nullptr);
    expectNear(world(only("click_head")), world(other));

    heads->addMoveHead(qe::Vec2{10, 10}, qe::Vec2{300, 300});
    EXPECT_TRUE(named("click_head").empty());
    ASSERT_NE(only("move_head"), nullptr);
    heads->addMoveHead(qe::Vec2{20, 20}, qe::Vec2{300, 300});
    ASSERT_NE(only("move_head"), nullptr);
    // Points given instead of nodes are taken as world positions, and the start of the second call
    // has replaced (10, 10) of the first.
    expectNear(world(only("move_head")), {20, 20});
    EXPECT_EQ(named("tishiquan_head").size(), 1u);

    heads->removeMoveHead();
    heads->removeClickHead();  // none showing: nothing happens
    heads->removeMoveHead();
    EXPECT_TRUE(named("move_head").empty());
    EXPECT_EQ(named("tishiquan_head").size(), 1u);
}

TEST_F(HeadManagerTest, TappingPointerSitsOnThePointOfTheCodeAndAnimates) {
    game.app().getWindow()->setSize(2048, 1360);
    // Different scales on the two axes, so that the pointer is right only if it uses the scaled
    // size of each.
    box->setScale(1.5f, 0.5f);
    // Box at (40, 30) in a parent scaled 2 at (100, 50); 60 × 40 scaled to 90 × 20.
    struct Case {
        int code;
        qe::Vec2 anchor, inParent;
    };
    // With a middle anchor the box reaches 45 to each side and 10 up and down from (40, 30): its
    // left bottom is (40 - 45, 30 - 10) = (-5, 20) and its right (85, 30). With anchor (0, 0) it
    // starts at (40, 30), so its centre is (85, 40). The unknown code 99 falls back to the node's
    // own position, whatever the anchor.
    const Case cases[] = {
        {HEAD_LEFT_BOTTOM, {0.5f, 0.5f}, {-5, 20}}, {HEAD_RIGHT, {0.5f, 0.5f}, {85, 30}},
        {HEAD_CENTER, {0.5f, 0.5f}, {40, 30}},      {HEAD_CENTER, {0, 0}, {85, 40}},
        {HEAD_POSITION, {0.5f, 0.5f}, {40, 30}},    {99, {0, 0}, {40, 30}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " anchor " << c.anchor.x);
        box->setAnchorPoint(c.anchor);
        heads->addClickHead(box, c.code);
        qe::Node* pointer = only("click_head");
        ASSERT_NE(pointer, nullptr);
        expectNear(world(pointer), holder->convertToWorldSpace(c.inParent));
        EXPECT_EQ(pointer->getLocalZOrder(), 101);
        EXPECT_FLOAT_EQ(pointer->getScaleX(), 2);
        EXPECT_EQ(pointer->getAnchorPoint(), (qe::Vec2{0.25f, 0.7f}));
    }
    auto* pointer = dynamic_cast<qe::Sprite*>(only("click_head"));
    ASSERT_NE(pointer, nullptr);
    std::vector<std::string> frames;
    for (int i = 0; i < 4; ++i) {
        // The samples fall at 0.15, 0.45, 0.75 and 1.05 s, so neighbours show different frames and
        // samples 0.6 s apart show the same one.
        game.advance(0.15f);
        frames.push_back(pointer->getTexture()->getFileName());
        game.advance(0.15f);
    }
    EXPECT_NE(frames[0], frames[1]);
    EXPECT_EQ(frames[0], frames[2]);  // the two frames loop without end
    EXPECT_EQ(frames[1], frames[3]);

    box->setPosition(500, 500);  // the pointer stays where it was put
    game.advance(0.1f);
    expectNear(world(pointer), holder->convertToWorldSpace({40, 30}));
}

TEST_F(HeadManagerTest, SlidingPointerRepeatsItsPassAndShowsAgainAfterAStageHidIt) {
    const qe::Vec2 start = world(box), end = world(other);
    heads->addMoveHead(box, other);
    qe::Node* pointer = only("move_head");
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->getLocalZOrder(), 101);
    EXPECT_EQ(pointer->getAnchorPoint(), (qe::Vec2{0, 1}));
    expectNear(world(pointer), start);

    game.advance(1);
    const qe::Vec2 passing = world(pointer);
    EXPECT_GT(passing.x,
              start.x + (end.x - start.x) * 0.8f);  // eases out: most of the way after 1 s
    pointer->setOpacity(1);                         // a stage hides it for the rest of this pass
    pointer->setVisible(false);
    // This brings the pass to 2.8 s. The pointer has almost stopped beside its end, but the pass
    // is not over, so the stage's hiding must still hold.
    game.advance(1.8f);
    EXPECT_EQ(pointer->getOpacity(), 1);
    EXPECT_FALSE(pointer->isVisible());
    expectNear(world(pointer), end, 2);

    game.advance(0.25f);  // the next pass has begun from the start, shown at full opacity
    EXPECT_EQ(pointer->getOpacity(), 255);
    EXPECT_TRUE(pointer->isVisible());
    // Start and end are 320 points apart in x, so the limit is 180 + 320 × 0.8 = 436. Being short
    // of it shows that the pointer went back instead of resting at the end.
    EXPECT_LT(world(pointer).x, start.x + (end.x - start.x) * 0.8f);

    pointer->setOpacity(120);  // any other opacity is the stage's own business and stays
    // Long enough to cross into another pass, the moment at which an opacity of 1 would have been
    // put back to 255.
    game.advance(3);
    EXPECT_EQ(pointer->getOpacity(), 120);

    box->setPosition(0, 0);  // it does not follow the nodes that moved afterwards
    game.advance(2.9f);
    expectNear(world(pointer), end, 2);
}

TEST_F(HeadManagerTest, MarkersAreRemovedByTagEarliestFirstOrAllAtOnce) {
    qe::Node* twin = makeNode(7, {300, 200});  // shares box's tag
    heads->addTiShiQuanHead(box);
    heads->addTiShiQuanHead(other);
    heads->addTiShiQuanHead(twin);
    heads->addClickHead(other, HEAD_CENTER);
    std::vector<qe::Node*> markers = named("tishiquan_head");
    ASSERT_EQ(markers.size(), 3u);
    // A marker takes over the tag of its node. Removal goes by this tag alone, so nodes that share
    // a tag cannot be told apart.
    EXPECT_EQ(markers[0]->getTag(), 7);
    EXPECT_EQ(markers[0]->getAnchorPoint(), (qe::Vec2{0.5f, 0}));
    EXPECT_FLOAT_EQ(markers[0]->getScaleX(), 0.5f);
    EXPECT_EQ(markers[0]->getLocalZOrder(), 101);

    // It bounces 50 points high in place, once every 0.8 s.
    const qe::Vec2 rest = world(box);
    game.advance(0.4f);
    EXPECT_NEAR(markers[0]->getPositionY() - rest.y, 50, 1);
    game.advance(0.4f);
    expectNear(world(markers[0]), rest, 1);

    heads->removeTiShiQuanHead(twin);  // same tag as box: box's marker, the earlier one, goes
    markers = named("tishiquan_head");
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0]->getTag(), 9);
    // The twin's own marker is the one still showing, although the twin was the node passed to the
    // removal.
    EXPECT_NEAR(markers[1]->getPositionX(), world(twin).x, 0.01f);

    heads->removeTiShiQuanHead(other);
    ASSERT_EQ(named("tishiquan_head").size(), 1u);
    heads->removeTiShiQuanHead(other);  // no marker with that tag: nothing happens
    EXPECT_EQ(named("tishiquan_head").size(), 1u);

    heads->addTiShiQuanHead(other);
    heads->addTiShiQuanHead(other);
    // Without a node all markers go at once, including two asked for on the same node, while the
    // tapping pointer stays.
    heads->removeTiShiQuanHead();
    EXPECT_TRUE(named("tishiquan_head").empty());
    EXPECT_NE(only("click_head"), nullptr);
    heads->removeTiShiQuanHead();
}

TEST_F(HeadManagerTest, TheLoadingSwitchTakesTappingAndSlidingPointersButNotMarkers) {
    ScreenManager::getInstance()->changeScene(SCENE_MAP, true);
    // Pointers a leaving screen puts up under the cover must not survive into the next screen.
    heads->addTiShiQuanHead(box);
    heads->addClickHead(box, HEAD_CENTER);
    // Long enough for the screens to change behind the cover. That change clears the tapping
    // pointer but leaves the marker alone.
    game.advance(0.35f);
    EXPECT_TRUE(named("click_head").empty());
    EXPECT_EQ(named("tishiquan_head").size(), 1u);
}

TEST_F(HeadManagerTest, MissingNodesAreReportedAndShowNothing) {
    qe::test::LogCapture log;
    heads->addClickHead(box, HEAD_CENTER);
    heads->addClickHead(nullptr, HEAD_CENTER);  // the old step's pointer goes all the same
    EXPECT_TRUE(named("click_head").empty());
    heads->addMoveHead(nullptr, qe::Vec2{1, 1});
    // The cast makes it plain that the end is a missing node and not a point.
    heads->addMoveHead(box, static_cast<qe::Node*>(nullptr));
    heads->addTiShiQuanHead(nullptr);
    heads->removeTiShiQuanHead(nullptr);
    EXPECT_EQ(effects->getChildrenCount(), 0u);
    // Five calls are given a null node but four reports are expected, so one of them passes
    // without a report.
    EXPECT_EQ(log.count("missing node"), 4);
}

}  // namespace
