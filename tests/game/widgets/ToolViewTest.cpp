/*
 * Drives the tool trays with simulated fingers and checks presses, taps, drags, locked tools,
 * slides, resets, attention moves and page turns. The base fixture owns a game harness, sends
 * touches through the dispatcher and runs one frame after each, so a test can read the result at
 * once. Results come from the counters of the test trays and from the effect layer, UI layer,
 * audio and host. A tray has to be shown before the fingers act on it, and a press has to come
 * before a move or release, because both are offsets from the press point. The paged fixture adds
 * pages side by side in the same panel and swipes between them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/WeakRef.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/Window.h"
#include "engine/scene/Sprite.h"
#include "game/frame/MainLayer.h"
#include "game/frame/UiLayer.h"
#include "game/fx/EffectLayer.h"
#include "game/locks/VideoFailView.h"
#include "game/widgets/MoveToolView.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/GameHarness.h"
#include "tests/support/game/TestToolView.h"

namespace {

using qe::test::TestToolView;

// The carousel's saddle tray: "tool"/"tool1" holds "maan" 1 to 6 (2, 4 and 6 locked) and "sure".
const char* const kSaddles = "nan1_maan.csb";

class ToolViewTest : public ::testing::Test {
protected:
    // The clearing follows the 3.5 seconds of running, so copies, sounds and host calls from that
    // time are gone before a test starts to count.
    void SetUp() override {
        game.advance(3.5f);
        EffectLayer::getInstance()->removeAllChildren();
        game.audio().clear();
        game.host().clear();
    }
    void resize(int w, int h) { game.app().getWindow()->setSize(w, h); }
    // Children left in the UI layer go first, so failPrompt() can't find a prompt from the case
    // before. Loops call this once per case; pointers to the former tray or its tools should not
    // be used afterwards.
    TestToolView* showSaddles() {
        UiLayer::getInstance()->removeAllChildren();
        tray = TestToolView::show(kSaddles);
        return tray;
    }
    static qe::Vec2 centre(const qe::Node* node) { return node->getWorldBoundingBox().center(); }
    // Puts finger 0 down and keeps the point, from which moveBy() and releaseAt() measure. Two
    // moves therefore don't add up: moveBy({0, 30}) and then moveBy({0, 60}) leaves the finger 60
    // above the press, not 90.
    void press(qe::Vec2 p) {
        start = p;
        dispatcher().touchBegan(0, p);
        game.advance(1.0f / 60);
    }
    void moveBy(qe::Vec2 d) {
        dispatcher().touchMoved(0, start + d);
        game.advance(1.0f / 60);
    }
    // Offset from the press again, so releaseAt({0, 0}) lifts the finger where it went down,
    // whatever moves came between.
    void releaseAt(qe::Vec2 d) {
        dispatcher().touchEnded(0, start + d);
        game.advance(1.0f / 60);
    }
    static qe::EventDispatcher& dispatcher() {
        return qe::Director::getInstance().getEventDispatcher();
    }
    // The picture that follows the finger during a drag, looked up by name in the effect layer.
    // The tests take null to mean that no drag is showing.
    static qe::Node* floatingCopy() {
        return EffectLayer::getInstance()->getChildByName("drop_view");
    }
    // Recognises the prompt by its type among the direct children of the UI layer and returns the
    // first, or null if there is none.
    static VideoFailView* failPrompt() {
        for (qe::Node* child : UiLayer::getInstance()->getChildren()) {
            if (auto* prompt = dynamic_cast<VideoFailView*>(child)) return prompt;
        }
        return nullptr;
    }

    qe::test::GameHarness game;
    // Not an owner: a test that takes the tray out of the scene has to hold a reference of its own
    // meanwhile.
    TestToolView* tray = nullptr;
    qe::Vec2 start;
};

TEST_F(ToolViewTest, EnteringRecordsEveryToolOnceAndBadgesTheLockedOnesOnce) {
    showSaddles();
    ASSERT_NE(tray->getUINode(), nullptr);
    const auto& places = tray->getToolPositions();
    ASSERT_EQ(places.size(), 7u);  // six saddles and "sure"
    // The recorded name is the group's name followed by the tool's, "tool1" + "maan". Index 1 is
    // the saddle with tag 2.
    EXPECT_EQ(places[1].name, "tool1maan");
    EXPECT_EQ(places[1].tag, 2);
    EXPECT_EQ(places[1].position, tray->tool("maan", 2)->getPosition());

    // Holds the tray while it has no parent; without it, removeFromParent() could drop the last
    // reference before the tray is added again.
    qe::RefPtr<TestToolView> keep(tray);
    tray->removeFromParent();
    // Moves the saddle before the second entry. Recording again would either lengthen the list
    // beyond 7 or put (0, 0) at index 2, the place of tag 3, and both are checked.
    tray->tool("maan", 3)->setPosition(0, 0);
    MainLayer::getInstance()->addChild(tray);  // enters again
    EXPECT_EQ(tray->getToolPositions().size(), 7u);
    EXPECT_NE(tray->getToolPositions()[2].position, qe::Vec2(0, 0));
    for (int tag = 1; tag <= 6; ++tag) {
        SCOPED_TRACE(tag);
        // Counts badges by name, adding 1 for each match. A second entry that badged again would
        // give 2 on the even tags.
        int badges = 0;
        for (qe::Node* child : tray->tool("maan", tag)->getChildren())
            badges += child->getName() == "lock_ad_buy";
        EXPECT_EQ(badges, tag % 2 == 0 ? 1 : 0);
    }
}

TEST_F(ToolViewTest, ADragStartsOnPressOrOnceTheFingerLeaves60TimesTheFitScaleOutOfTheTray) {
    // The window is 1.5 times the 1024 by 680 panel, so the limit of 60 becomes 90 window units,
    // and 59 × 1.5 = 88.5 stays short of it. The resize comes before the trays are shown, so they
    // are laid out for this window.
    resize(1536, 1020);
    const float f = 1.5f;  // the fit scale of that window
    const struct {
        const char* what;
        bool vertical;
        TOOL_DROP_TYPE type;
        qe::Vec2 move;
        bool drags;
    } cases[] = {
        {"type 1, horizontal: at the press", false, TOOL_DROP_BEGAN, {0, 0}, true},
        {"type 1, vertical: at the press", true, TOOL_DROP_BEGAN, {0, 0}, true},
        {"horizontal, 59 up", false, TOOL_DROP_MOVED, {0, 59 * f}, false},
        {"horizontal, 60 up", false, TOOL_DROP_MOVED, {0, 60 * f}, true},
        {"horizontal, 60 down", false, TOOL_DROP_MOVED, {0, -60 * f}, false},
        {"horizontal, 60 left", false, TOOL_DROP_MOVED, {-60 * f, 0}, false},
        {"vertical, 59 left", true, TOOL_DROP_MOVED, {-59 * f, 0}, false},
        {"vertical, 60 left", true, TOOL_DROP_MOVED, {-60 * f, 0}, true},
        {"vertical, 60 right", true, TOOL_DROP_MOVED, {60 * f, 0}, false},
        {"vertical, 60 up", true, TOOL_DROP_MOVED, {0, 60 * f}, false},
    };
    // A new tray for each row starts the counters at zero. A horizontal tray gives up its tool
    // upwards and a vertical one to the left; the other directions tried here start nothing, even
    // at the full 60.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        showSaddles();
        tray->setIsVertical(c.vertical);
        tray->setDropType(c.type);
        qe::Node* saddle = tray->tool("maan", 3);
        press(centre(saddle));
        moveBy(c.move);
        EXPECT_EQ(tray->dropsBegun, c.drags ? 1 : 0);
        // A started drag shows in three places at once: a copy floats in the effect layer, the
        // original is hidden, and the tray no longer has a click node.
        EXPECT_EQ(floatingCopy() != nullptr, c.drags);
        EXPECT_EQ(saddle->isVisible(), !c.drags);
        EXPECT_EQ(tray->getClickNode() == saddle, !c.drags);
        releaseAt(c.move);
        EXPECT_EQ(tray->dropsEnded, c.drags ? 1 : 0);
        EXPECT_TRUE(tray->clicks.empty());  // far enough to be no tap either
        // The saddle is dropped on no target, so half a second later the original has to be
        // visible again.
        game.advance(0.5f);
        EXPECT_TRUE(saddle->isVisible());
    }
}

// The fraction is cut off before the comparison: -50.9 counts as -50 and is still a tap, while 51
// is not. Each axis is judged by itself, since {50, -50} is a tap although it lies about 70.7 from
// the start.
TEST_F(ToolViewTest, ATapEndsWithin50WholeUnitsOfItsStart) {
    const struct {
        qe::Vec2 move;
        bool tap;
    } cases[] = {
        {{50, 0}, true},   {{51, 0}, false},  {{-50.9f, 0}, true}, {{0, 50}, true},
        {{0, -51}, false}, {{50, -50}, true}, {{-51, 50}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move.x << "," << c.move.y);
        showSaddles();
        tray->setDropType(TOOL_DROP_MOVED);  // 60 up would start a drag; 50 does not
        qe::Node* saddle = tray->tool("maan", 1);
        // Cleared for each row, or the click sound of an earlier tap would satisfy the check in a
        // row without one.
        game.audio().clear();
        press(centre(saddle));
        moveBy(c.move);
        releaseAt(c.move);
        // Has to stop the test on failure, because the first click is read next.
        ASSERT_EQ(tray->clicks.size(), c.tap ? 1u : 0u);
        if (c.tap) {
            EXPECT_EQ(tray->clicks[0].get(), saddle);
        }
        EXPECT_EQ(game.audio().wasEffectPlayed("click_btn.mp3"), c.tap);
        EXPECT_EQ(tray->dropsBegun, 0);
    }
}

TEST_F(ToolViewTest, ALockedToolIsNeverDraggedAndATapOnItAsksForItsVideo) {
    for (TOOL_DROP_TYPE type : {TOOL_DROP_BEGAN, TOOL_DROP_MOVED}) {
        SCOPED_TRACE(type);
        showSaddles();
        tray->setDropType(type);
        game.host().clear();
        game.audio().clear();
        qe::Node* locked = tray->tool("maan", 2);
        press(centre(locked));
        // 70 is past both limits: more than the 60 that would drag an unlocked saddle and more
        // than the 50 allowed for a tap.
        moveBy({0, 70});
        EXPECT_EQ(tray->dropsBegun, 0);
        EXPECT_EQ(floatingCopy(), nullptr);
        releaseAt({0, 70});
        EXPECT_EQ(failPrompt(), nullptr);  // not a tap

        press(centre(locked));
        releaseAt({0, 0});
        // The tap plays its sound but isn't passed on as a click; the tray turns it into one
        // request for a video instead.
        EXPECT_TRUE(tray->clicks.empty());
        EXPECT_TRUE(game.audio().wasEffectPlayed("click_btn.mp3"));
        EXPECT_NE(failPrompt(), nullptr);  // no video is ready
        EXPECT_EQ(game.host().count("addRewardVideo"), 1);
    }
}

// A second finger on the tray while the first drags a tool, or has pressed it before a drag that
// starts on leaving the tray, is held by the tray: it starts no second drag, moves no copy and
// ends nothing. Lifting it leaves the drag going; lifting the first finger ends the drag as ever.
TEST_F(ToolViewTest, ASecondFingerNeitherStartsMovesNorEndsTheDrag) {
    struct Case {
        const char* what;
        TOOL_DROP_TYPE type;
        // True if the second finger is already down on another saddle when the first one starts
        // its drag.
        bool secondBeforeTheDrag;
        // Decides which finger leaves first, and so whether the drag has to outlive the second
        // finger or the second finger the drag.
        bool secondLiftsFirst;
    };
    const Case cases[] = {
        {"type 1, the second lifts first", TOOL_DROP_BEGAN, false, true},
        {"type 1, the first lifts first", TOOL_DROP_BEGAN, false, false},
        {"type 2, the second comes during the drag", TOOL_DROP_MOVED, false, true},
        {"type 2, the second comes before the drag", TOOL_DROP_MOVED, true, true},
        {"type 2, before the drag, the first lifts first", TOOL_DROP_MOVED, true, false},
    };
    // The fixture's own helpers use finger 0, so this id is a separate touch.
    constexpr int kSecond = 1;
    // Beyond the 60 units that start a type 2 drag. A type 1 drag has begun at the press and
    // merely moves.
    const qe::Vec2 out{0, 100};
    // Takes the dispatcher method as a parameter, so one helper sends began, moved and ended for
    // the second finger and runs a frame after each.
    auto second = [this](void (qe::EventDispatcher::*phase)(int, qe::Vec2), qe::Vec2 at) {
        (dispatcher().*phase)(kSecond, at);
        game.advance(1.0f / 60);
    };
    // The copy's position is local to the effect layer, so the finger's world point is converted
    // before the two are compared.
    auto copyAt = [](qe::Vec2 finger) {
        return EffectLayer::getInstance()->convertToNodeSpace(finger);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showSaddles();
        tray->setDropType(c.type);
        qe::Node* saddle = tray->tool("maan", 3);
        qe::Node* other = tray->tool("maan", 1);
        const qe::Vec2 elsewhere = centre(other);
        press(centre(saddle));
        if (c.secondBeforeTheDrag) second(&qe::EventDispatcher::touchBegan, elsewhere);
        moveBy(out);
        if (!c.secondBeforeTheDrag) second(&qe::EventDispatcher::touchBegan, elsewhere);
        ASSERT_NE(floatingCopy(), nullptr);
        // Read after the first finger has moved, so a further count could only come from the
        // second finger.
        const int moves = tray->dropMoves;
        // 150 up would be enough to drag the other saddle if this finger were alone.
        second(&qe::EventDispatcher::touchMoved, elsewhere + qe::Vec2{0, 150});
        EXPECT_EQ(tray->dropsBegun, 1);
        EXPECT_EQ(tray->dropMoves, moves);
        EXPECT_EQ(floatingCopy()->getPosition(), copyAt(start + out));
        EXPECT_EQ(tray->getDropNode(), saddle);
        EXPECT_FALSE(saddle->isVisible());
        EXPECT_TRUE(other->isVisible());
        if (c.secondLiftsFirst) {
            second(&qe::EventDispatcher::touchEnded, elsewhere + qe::Vec2{0, 150});
            EXPECT_EQ(tray->dropsEnded, 0);
            // The first finger still leads the copy after the second has lifted: 200 above the
            // press now, instead of 100.
            moveBy(out * 2);
            EXPECT_EQ(floatingCopy()->getPosition(), copyAt(start + out * 2));
            releaseAt(out * 2);
        } else {
            releaseAt(out);
            // The drag is over but the second finger is still down. Its late move and lift must
            // add no drag, no second end and no click.
            second(&qe::EventDispatcher::touchMoved, elsewhere + qe::Vec2{0, 200});
            second(&qe::EventDispatcher::touchEnded, elsewhere + qe::Vec2{0, 200});
        }
        EXPECT_EQ(tray->dropsBegun, 1);
        EXPECT_EQ(tray->dropsEnded, 1);
        EXPECT_TRUE(tray->clicks.empty());
        game.advance(0.5f);
        EXPECT_EQ(floatingCopy(), nullptr);
        EXPECT_TRUE(saddle->isVisible());
        EXPECT_EQ(tray->getDropNode(), nullptr);
    }
}

TEST_F(ToolViewTest, ShadowsAndNoClickPicturesNeverReact) {
    showSaddles();
    qe::Node* group = tray->tool("maan", 1)->getParent();
    qe::Node* saddle = tray->tool("maan", 1);
    qe::Sprite* cover = qe::Sprite::create("zq_nan1/zq_muma/zq_maan1.png");
    // The cover lies exactly over the saddle, so a hit test that didn't skip this name would pick
    // the cover.
    cover->setName("noclick");
    cover->setPosition(saddle->getPosition());
    group->addChild(cover);  // in front of the saddle
    qe::Sprite* shadow = qe::Sprite::create("zq_nan1/zq_muma/zq_maan1.png");
    shadow->setName("yingzi");
    // Placed 300 higher, away from the saddle, so a press there can't fall through to it as it
    // does under the cover.
    shadow->setPosition(saddle->getPosition() + qe::Vec2{0, 300});
    group->addChild(shadow);
    tray->takesDrops = false;

    press(centre(saddle));
    releaseAt({0, 0});
    ASSERT_EQ(tray->clicks.size(), 1u);
    EXPECT_EQ(tray->clicks[0].get(), saddle);  // through the picture in front

    press(centre(shadow));
    EXPECT_EQ(tray->getClickNode(), nullptr);
    releaseAt({0, 0});
    EXPECT_EQ(tray->clicks.size(), 1u);
}

// The slide distance is scaled for each axis: 400 × 1280 / 1024 = 500 sideways and 400 × 680 / 680
// = 400 down. A style outside the known values, 7 here, doesn't bring the tray in but still sends
// it out downwards.
TEST_F(ToolViewTest, TheTraySlidesInAndOutByItsComeStyle) {
    resize(1280, 680);  // 400 design units: 500 across, 400 down
    const struct {
        TOOL_COME_ROTAION style;
        bool comes;
        // The point where an entry starts and the point where an exit ends. The start is left
        // empty for styles that have no entry.
        qe::Vec2 from, to;
    } cases[] = {
        {TOOL_COME_RIGHT, true, {500, 0}, {-500, 0}},
        {TOOL_COME_EXIT_RIGHT, false, {}, {500, 0}},
        {TOOL_COME_EXIT_DOWN, false, {}, {0, -400}},
        {TOOL_COME_DOWN, true, {0, -400}, {0, -400}},
        {static_cast<TOOL_COME_ROTAION>(7), false, {}, {0, -400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        showSaddles();
        tray->setVisible(false);
        // Neither a start nor an end point of any row, so an entry that does nothing can be told
        // from one that has moved the tray.
        tray->setPosition(10, 10);
        tray->addComeAction(c.style);
        EXPECT_EQ(tray->isVisible(), c.comes);
        if (c.comes) {
            // Read before a frame has run: the entry puts the tray at its start point at once.
            EXPECT_EQ(tray->getPosition(), c.from);
        }
        game.advance(0.5f);
        EXPECT_EQ(tray->getPosition(), c.comes ? qe::Vec2(0, 0) : qe::Vec2(10, 10));

        // Styles without an entry have left the tray hidden, so it is shown again before the exit.
        tray->setVisible(true);
        tray->addExitAction(c.style);
        EXPECT_TRUE(tray->getIsClose());
        press(centre(tray->tool("maan", 1)));
        EXPECT_EQ(tray->getClickNode(), nullptr);  // touches are refused on the way out
        releaseAt({0, 0});
        game.advance(0.5f);
        // The exit ends at a fixed point, not at a distance from where it began: from (10, 10) the
        // right exit still ends at (500, 0). The closing mark lasts until then and is cleared with
        // the tray hidden.
        EXPECT_EQ(tray->getPosition(), c.to);
        EXPECT_FALSE(tray->isVisible());
        EXPECT_FALSE(tray->getIsClose());
    }
}

TEST_F(ToolViewTest, ResetPutsToolsBackAndShowsEveryBoxClosed) {
    showSaddles();
    qe::Node* group = tray->tool("maan", 1)->getParent();
    // All boxes share one picture, since the test tells them apart by name alone.
    auto addBox = [&](const std::string& name) {
        qe::Sprite* box = qe::Sprite::create("zq_nan1/sure.png");
        box->setName(name);
        group->addChild(box);
        return box;
    };
    qe::Node* closed = addBox("hezi_guan");
    qe::Node* open = addBox("hezi_kai");
    qe::Node* otherClosed = addBox("he2_guan");
    qe::Node* otherOpen = addBox("he2_kai");
    qe::Node* saddle = tray->tool("maan", 1);
    const qe::Vec2 home = saddle->getPosition();
    // Disturbs everything the reset has to restore: place, angle, tint and a running action. The
    // click node is set first because the shake acts on it.
    saddle->setPosition(500, 500);
    saddle->setRotation(40);
    saddle->setColor({166, 166, 166});
    tray->setClickNode(saddle);
    tray->onToolClickShake();

    tray->onInitTool();
    EXPECT_EQ(saddle->getPosition(), home);
    EXPECT_EQ(saddle->getRotation(), 0);
    EXPECT_EQ(saddle->getColor(), qe::Color3B::WHITE);
    EXPECT_EQ(saddle->getNumberOfRunningActions(), 0u);
    // One letter per box in the order closed, open, other closed, other open, with a capital for a
    // visible one. "gKGk" is the first pair open and the second closed.
    const auto boxes = [&] {
        return std::string() + (closed->isVisible() ? "G" : "g") + (open->isVisible() ? "K" : "k") +
               (otherClosed->isVisible() ? "G" : "g") + (otherOpen->isVisible() ? "K" : "k");
    };
    EXPECT_EQ(boxes(), "GkGk");
    // Passing the visible half of a pair swaps the two and leaves the other pair alone.
    tray->onDecodeHeZiState(closed);
    EXPECT_EQ(boxes(), "gKGk");
    tray->onDecodeHeZiState(open);
    EXPECT_EQ(boxes(), "GkGk");
}

TEST_F(ToolViewTest, AttentionHopsAndRocks) {
    showSaddles();
    qe::Node* saddle = tray->tool("maan", 1);
    qe::Node* group = saddle->getParent();
    qe::Sprite* shadow = qe::Sprite::create("zq_nan1/zq_muma/zq_maan1.png");
    shadow->setName("yingzi");
    shadow->setTag(saddle->getTag());
    group->addChild(shadow, -1);
    const qe::Vec2 home = saddle->getPosition();

    tray->setClickNode(saddle);
    tray->onToolClickJump();
    // The shadow is hidden for the length of the hop and comes back on landing.
    EXPECT_FALSE(shadow->isVisible());
    game.advance(0.25f);
    EXPECT_GT(saddle->getPositionY(), home.y + 30);
    // 0.52 seconds after the start the hop is over and the saddle is exactly back home, not just
    // near it.
    game.advance(0.27f);
    EXPECT_EQ(saddle->getPosition(), home);
    EXPECT_TRUE(shadow->isVisible());

    tray->onToolClickShake();
    game.advance(0.5f);
    // Half a second takes the saddle to one side and the next half to the other, 15 degrees each
    // way. The tolerance allows for the frame on which the angle is read.
    EXPECT_NEAR(saddle->getRotation(), -15, 0.5f);
    game.advance(0.5f);
    EXPECT_NEAR(saddle->getRotation(), 15, 0.5f);

    // Starting the endless hop ends the rocking and straightens the saddle at once. Here the
    // shadow is hidden by its opacity, not by its visibility as in the single hop.
    tray->onForeverJumpTool("maan", true);
    EXPECT_EQ(saddle->getRotation(), 0);
    EXPECT_EQ(shadow->getOpacity(), 0);
    game.advance(2.25f);
    EXPECT_GT(saddle->getPositionY(), home.y + 30);  // still hopping, the rocking stopped
    EXPECT_EQ(saddle->getRotation(), 0);
}

// A three-page tray: the saddle panel with two more pages of one saddle each.
class PagedTray : public MoveToolView {
public:
    static PagedTray* create() { return qe::createAutoreleased<PagedTray>(); }
    // Keeps the page at each call, so a test can check the order of the pages and that none was
    // reported twice.
    void onDecodePage() override { decoded.push_back(getCurrentPage()); }
    // Makes the pressed tool the drop node before the drag begins; onToolDropEnded() ends a drag
    // only while that node is set.
    bool onToolDropBegan(qe::Touch* touch) override {
        setDropNode(getClickNode());
        onDropBegin(touch, "", false, 0, 1.2f, false);
        return true;
    }
    void onToolDropEnded(qe::Touch* touch) override {
        if (getDropNode()) onDropEnd(touch);
    }
    std::vector<int> decoded;
};

class MoveToolViewTest : public ToolViewTest {
protected:
    // The panel's own group is page 1. Each further page is a group 1024 to the right of the one
    // before, so page 3 stands at 2048. The pages and their number are in place before the tray
    // enters the scene, and onInitPage() comes last.
    PagedTray* showPages(int pages) {
        paged = PagedTray::create();
        paged->addToolUINodeFromStudio(kSaddles, ALIGN_BOTTOM, SCALE_FIT);
        qe::Node* tool = paged->getUINode()->getChildByName("tool");
        for (int page = 2; page <= pages; ++page) {
            qe::Node* group = qe::Node::create();
            group->setName("tool" + std::to_string(page));
            group->setPosition((page - 1) * 1024.0f, 0);
            qe::Sprite* saddle = qe::Sprite::create("zq_nan1/zq_muma/zq_maan1.png");
            saddle->setName("maan");
            saddle->setTag(1);
            saddle->setPosition(300, 76);
            group->addChild(saddle);
            tool->addChild(group);
        }
        paged->setMaxPage(pages);
        MainLayer::getInstance()->removeAllChildren();
        MainLayer::getInstance()->addChild(paged);
        paged->onInitPage(false);
        return paged;
    }
    qe::Node* tool() const { return paged->getUINode()->getChildByName("tool"); }
    // The dots by picture, current "C", others "n".
    std::string dots() const {
        std::string shown;
        qe::Node* row = paged->getUINode()->getChildByName("page_dots");
        for (qe::Node* dot : row->getChildren()) shown += dot->getName() == "page_c" ? "C" : "n";
        return shown;
    }
    // On the tray's background, left of every tool.
    qe::Vec2 onBackground() const { return paged->getUINode()->convertToWorldSpace({60, 30}); }
    // Moves half way, lifts at the full distance and waits 0.2 seconds, so the pages are at rest
    // when the caller reads them.
    void swipe(float dx) {
        press(onBackground());
        moveBy({dx / 2, 0});
        releaseAt({dx, 0});
        game.advance(0.2f);
    }

    PagedTray* paged = nullptr;
};

TEST_F(MoveToolViewTest, TheFirstShowingRunsFromTheLastPageAndDotsAreCentred) {
    showPages(3);
    // Page n is in view at -(n - 1) × 1024, so the run starts at -2048 for page 3 and ends at 0.
    EXPECT_EQ(tool()->getPositionX(), -2048);
    EXPECT_EQ(paged->getDropType(), TOOL_DROP_MOVED);
    EXPECT_EQ(dots(), "Cnn");
    qe::Node* row = paged->getUINode()->getChildByName("page_dots");
    const float w = row->getChildren()[0]->getContentSize().width;
    const float h = row->getChildren()[0]->getContentSize().height;
    // Dots stand 1.5 widths apart and the row is centred in 1024. With a width of 20, three dots
    // take 90, the margin is (1024 - 90) / 2 = 467, and they stand at 467, 497 and 527.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(row->getChildren()[i - 1]->getPosition(),
                  qe::Vec2(1.5f * w * (i - 1) + (1024 - 1.5f * w * 3) / 2, 0.75f * h));
    }
    // Running past the other pages reports nothing; page 1 is the single entry.
    EXPECT_EQ(paged->decoded, std::vector<int>{1});
    game.advance(0.6f);
    EXPECT_NEAR(tool()->getPositionX(), -1024, 1);  // half way through 3 × 0.4 s
    game.advance(0.6f);
    EXPECT_EQ(tool()->getPositionX(), 0);

    showPages(1);
    EXPECT_EQ(dots(), "C");
    // Fetched again because showPages() has built a new tray; the row from before belongs to the
    // old one.
    row = paged->getUINode()->getChildByName("page_dots");
    EXPECT_EQ(row->getChildren()[0]->getPositionX(), (1024 - 1.5f * w) / 2);
}

TEST_F(MoveToolViewTest, SwipesWiderThanASeventhOfTheWindowTurnThePage) {
    showPages(3);
    // Waits for the opening run of 3 × 0.4 seconds, which would otherwise still be moving the
    // pages.
    game.advance(1.2f);
    // About 146.3, so the swipe of 100 falls short and the swipes one unit wider turn the page.
    const float seventh = 1024.0f / 7;
    press(onBackground());
    moveBy({-100, 0});
    // The pages lie inside the scaled panel, so the finger's distance is divided by the panel's
    // scale to keep them under the finger.
    EXPECT_FLOAT_EQ(tool()->getPositionX(), -100 / paged->getUINode()->getScaleX());
    releaseAt({-100, 0});
    game.advance(0.2f);
    EXPECT_EQ(paged->getCurrentPage(), 1);  // not far enough: back in place
    EXPECT_EQ(tool()->getPositionX(), 0);

    swipe(seventh + 1);  // to the right on the first page: nothing before it
    EXPECT_EQ(paged->getCurrentPage(), 1);
    swipe(-seventh - 1);
    EXPECT_EQ(paged->getCurrentPage(), 2);
    EXPECT_EQ(tool()->getPositionX(), -1024);
    EXPECT_EQ(dots(), "nCn");
    swipe(-seventh - 1);
    swipe(-seventh - 1);  // on the last page: nothing after it
    EXPECT_EQ(paged->getCurrentPage(), 3);
    EXPECT_EQ(tool()->getPositionX(), -2048);
    swipe(seventh + 1);
    EXPECT_EQ(paged->getCurrentPage(), 2);
    // One entry for the first showing and one for each turn. The swipes refused at either end and
    // the short one add nothing.
    EXPECT_EQ(paged->decoded, (std::vector<int>{1, 2, 3, 2}));
}

TEST_F(MoveToolViewTest, AToolLiftedOutOfThePagesStartsADragAndThePageSnapsBack) {
    showPages(2);
    game.advance(0.8f);
    qe::Node* saddle = tool()->getChildByName("tool1")->getChildByName("maan");
    press(centre(saddle));
    moveBy({-40, 0});
    EXPECT_LT(tool()->getPositionX(), -30);  // the pages follow the finger
    // Measured from the press, this is still 40 to the left but now 60 up, which reaches the limit
    // for lifting a tool out.
    moveBy({-40, 60});
    EXPECT_NE(floatingCopy(), nullptr);
    EXPECT_EQ(paged->getClickNode(), nullptr);
    // The finger is still down here: the pages return as soon as the drag takes over, without
    // waiting for the release.
    game.advance(0.2f);
    EXPECT_EQ(tool()->getPositionX(), 0);
    releaseAt({-40, 60});
    EXPECT_EQ(paged->getCurrentPage(), 1);
}

TEST_F(MoveToolViewTest, APanelWithoutToolOrBgIsReportedAndTheTrayStillWorks) {
    qe::test::TempFolder files;
    // A panel with a picture but neither of the two nodes the trays look for.
    const std::string noTool = files.write("no_tool.csb", R"({"version": 1, "size": [1024, 680],
        "root": {"type": "node", "name": "root", "children": [
            {"type": "sprite", "name": "other", "texture": "zq_nan1/tray.png", "position": [512, 76]}]}})");
    // Two saddles in a proper group, the first with a picture that doesn't exist.
    const std::string lostPicture = files.write("lost_picture.csb", R"({"version": 1,
        "size": [1024, 680], "root": {"type": "node", "name": "root", "children": [
            {"type": "node", "name": "tool", "children": [{"type": "node", "name": "tool1",
              "children": [
                {"type": "sprite", "name": "maan", "tag": 1, "texture": "missing/maan.png",
                 "position": [130, 76]},
                {"type": "sprite", "name": "maan", "tag": 3, "texture": "zq_nan1/zq_muma/zq_maan3.png",
                 "position": [374, 76]}]}]}]}})");
    {
        // Ends with this block, so the counts after it cover the second panel alone.
        qe::test::LogCapture log;
        tray = TestToolView::show(noTool);
        EXPECT_EQ(log.count("has no node \"tool\""), 1);
        EXPECT_EQ(log.count("has no node \"bg\""), 1);
        press(centre(tray->getUINode()->getChildByName("other")));
        EXPECT_EQ(tray->getClickNode(), nullptr);
        releaseAt({0, 0});
        // With no tools recorded, the reset, the hop and the exit have nothing to work on and
        // still have to run through.
        tray->onInitTool();
        tray->onForeverJumpTool("maan", true);
        tray->addExitAction(TOOL_COME_EXIT_DOWN);
        game.advance(0.5f);
        EXPECT_TRUE(tray->getToolPositions().empty());

        paged = PagedTray::create();
        paged->addToolUINodeFromStudio(noTool, ALIGN_BOTTOM, SCALE_FIT);
        MainLayer::getInstance()->addChild(paged);
        paged->onInitPage(false);
        press({20, 20});
        // 300 is about twice the seventh of the window that turns a page, yet without the node
        // that holds the pages the tray stays on page 1.
        releaseAt({-300, 0});
        EXPECT_EQ(paged->getCurrentPage(), 1);
    }
    qe::test::LogCapture log;
    tray = TestToolView::show(lostPicture);
    // At least once, since the test leaves open how often a lost picture is reported.
    EXPECT_GE(log.count("missing/maan.png"), 1);
    EXPECT_EQ(log.count("has no node \"bg\""), 1);
    // The saddle without a picture is left out of the record, and the one with tag 3 still takes a
    // tap.
    ASSERT_EQ(tray->getToolPositions().size(), 1u);
    tray->takesDrops = false;
    press(centre(tray->tool("maan", 3)));
    releaseAt({0, 0});
    EXPECT_EQ(tray->clicks.size(), 1u);
}

}  // namespace
