/*
 * Runs both dress-up screens through the same tests, with the Stage parameter choosing the scene
 * and the second figure. SetUp opens the scene through the fixture; the tests then drive it with
 * button handlers, simulated touches and the host's video callbacks, and step game time by hand
 * because slides and scene changes need frames to finish. Results are read back from node
 * positions, the saved clothing numbers, the host's call counts and the current scene. The first
 * next() turns the dressing screen into the photo set and the second leaves for the map, so the
 * tests of dragging and of the camera call it once first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/base/WeakRef.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Image.h"
#include "game/characters/PrintScreenManager.h"
#include "game/characters/PrintScreenView.h"
#include "game/frame/UiLayer.h"
#include "game/fx/EffectLayer.h"
#include "game/host/SDKManager.h"
#include "game/locks/VideoFailView.h"
#include "tests/game/characters/DressUpFixture.h"
#include "tests/game/characters/PrintScreenFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using qe::test::kFrame;

struct Stage {
    int scene;
    const char* second;  // the figure beside "girl"
};

// GoogleTest finds this by argument-dependent lookup and uses it wherever it prints the parameter;
// without it the struct would appear as raw bytes.
void PrintTo(const Stage& stage, std::ostream* out) {
    *out << "scene " << stage.scene;
}

// What both dress-up screens share: the photo set, the figures' drags and mirroring, locked items
// through the video, and what happens around a change of scene.
class DressUpViewTest : public ::testing::TestWithParam<Stage>, public qe::test::DressUpFixture {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a screen
    // that did not open.
    void SetUp() override { ASSERT_NE(open(GetParam().scene), nullptr); }

    // Looks by type among the direct children of the UI layer. Null means that no photo is open,
    // which some tests expect.
    static PrintScreenView* openPhoto() {
        for (qe::Node* child : UiLayer::getInstance()->getChildren()) {
            if (auto* view = dynamic_cast<PrintScreenView*>(child)) return view;
        }
        return nullptr;
    }
    // A finger down on the figure's middle, moved by (dx, dy) in steps, lifted there.
    void dragFigure(const char* name, qe::Vec2 by) {
        // Measured once before the touch, because the figure may move along under the finger and
        // the path must keep its length.
        const qe::Vec2 from = centre(ui(name));
        finger.drag(from, from + by, 10);
        finger.release(from + by);
        game.advance(kFrame);
    }
};

TEST_P(DressUpViewTest, NextTurnsTheScreenIntoAPhotoSetAndAgainGoesToTheMap) {
    qe::Node* camera = ui("zhaoxiang");
    const qe::Vec2 place = camera->getPosition();
    screen()->addList(1);
    game.advance(0.6f);
    // No time passes between this press and the next three checks, so they see the first instant
    // of the change: the list hidden and the camera shown 680 points below its place.
    ButtonLayer::getInstance()->onNext(nullptr);
    EXPECT_FALSE(screen()->getListView()->isVisible());
    EXPECT_TRUE(camera->isVisible());
    EXPECT_FLOAT_EQ(camera->getPosition().y, place.y - 680);
    // One frame more than the half second of the slide, so the camera has come to rest when its
    // position is compared exactly.
    game.advance(0.5f + kFrame);
    EXPECT_EQ(camera->getPosition(), place);
    EXPECT_FALSE(screen()->getToolView()->isVisible());  // the tray has left
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), GetParam().scene);
    next();
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_MAP);
    game.advance(3);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_NE(MainLayer::getInstance()->getUINode(), nullptr);
}

TEST_P(DressUpViewTest, NextTwiceInOneFrameStillLeavesForTheMapOnce) {
    ButtonLayer* buttons = ButtonLayer::getInstance();
    buttons->onNext(nullptr);
    // Pressed before any frame has run, so it must already act on the photo set that the first
    // press brought up.
    buttons->onNext(nullptr);
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_MAP);
    // A third press behind the cover, with the dress-up already cleared away.
    game.advance(0.5f);
    EXPECT_EQ(screen(), nullptr);
    buttons->onNext(nullptr);
    game.advance(3.5f);
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_MAP);
    EXPECT_NE(MainLayer::getInstance()->getUINode(), nullptr);
}

TEST_P(DressUpViewTest, TheFiguresStayPutWhileDressing) {
    for (const char* name : {"girl", GetParam().second}) {
        SCOPED_TRACE(name);
        qe::Node* figure = ui(name);
        const qe::Vec2 at = figure->getPosition();
        const float scale = figure->getScaleX();
        // A drag of no length is a tap, which mirrors a figure once the photo set is up; the one
        // after it is a real drag. Neither may change the figure yet.
        dragFigure(name, {0, 0});
        dragFigure(name, {120, 40});
        EXPECT_EQ(figure->getPosition(), at);
        EXPECT_EQ(figure->getScaleX(), scale);
    }
}

TEST_P(DressUpViewTest, ATouchWithin10PointsMirrorsAFigureAndALongerOneOnlyMovesIt) {
    next();
    struct Case {
        qe::Vec2 by;
        bool mirrors;
    };
    // The limit holds for each axis on its own: (10, -10) is about 14.1 points long and still
    // mirrors. A fraction above 10 does not count, so 10.9 mirrors, while 11 on a single axis is
    // already a drag.
    const Case cases[] = {{{0, 0}, true},    {{10, -10}, true}, {{-10.9f, 10.9f}, true},
                          {{11, 0}, false},  {{0, -11}, false}, {{-11, 11}, false},
                          {{120, 40}, false}};
    for (const char* name : {"girl", GetParam().second}) {
        qe::Node* figure = ui(name);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << name << " by " << c.by.x << "," << c.by.y);
            // Read anew for each case, since a case that mirrors leaves the sign flipped for the
            // next one.
            const float scale = figure->getScaleX();
            const qe::Vec2 world = centre(figure);
            dragFigure(name, c.by);
            EXPECT_EQ(figure->getScaleX(), c.mirrors ? -scale : scale);
            // The figure follows the finger even when it also mirrors, and the flip itself must
            // not shift its middle.
            EXPECT_NEAR(centre(figure).x, world.x + c.by.x, 0.5f);
            EXPECT_NEAR(centre(figure).y, world.y + c.by.y, 0.5f);
        }
    }
}

TEST_P(DressUpViewTest, AFigureDraggedTowardsAnEdgeKeepsItsMiddleInTheWindow) {
    next();
    const qe::Size win = qe::Director::getInstance().getWinSize();
    qe::Node* figure = ui("girl");
    // Held by its top and pulled down to the bottom edge, then by its left edge and pulled to the
    // right edge.
    const qe::Rect box = figure->getWorldBoundingBox();
    // Gripped 4 points below its top edge, but no higher than 100 points below the window's top,
    // so the touch starts inside the window even if the figure reaches above it.
    qe::Vec2 from{box.getMidX(), std::min(box.getMaxY() - 4, win.height - 100)};
    finger.drag(from, {from.x, 1}, 30);
    finger.release({from.x, 1});
    // The finger ends at y = 1 while holding the figure above its middle, so simply following it
    // would take the middle out of the window; it stops at 0 instead.
    EXPECT_NEAR(centre(figure).y, 0, 0.5f);
    // The box is measured again because the figure has moved. Its middle is now at y = 0, so the
    // grip at y = 100 is on its upper half and inside the window.
    from = {figure->getWorldBoundingBox().getMinX() + 4, 100};
    finger.drag(from, {win.width - 1, from.y}, 30);
    finger.release({win.width - 1, from.y});
    EXPECT_NEAR(centre(figure).x, win.width, 0.5f);
    // Still in reach: it can be taken from its middle and brought back.
    dragFigure("girl", {-300, 300});
    // The grip was on the middle, which lay on the bottom right corner of the window, so a drag by
    // (-300, 300) must arrive in full at (width - 300, 300).
    EXPECT_NEAR(centre(figure).x, win.width - 300, 0.5f);
    EXPECT_NEAR(centre(figure).y, 300, 0.5f);
}

TEST_P(DressUpViewTest, TheCameraTakesAPhotoWithoutItself) {
    next();
    qe::Node* camera = ui("zhaoxiang");
    const qe::Vec2 at = centre(camera);
    PrintScreenManager* photos = PrintScreenManager::getInstance();
    camera->setVisible(false);
    const qe::Color4B without = qe::test::pixelAt(photos->printScreen()->newImage(), at);
    camera->setVisible(true);
    const qe::Color4B with = qe::test::pixelAt(photos->printScreen()->newImage(), at);
    // The two reference pixels must differ, or the last check could not tell a photo with the
    // camera from one without it.
    ASSERT_NE(with, without);
    game.tap(camera);
    ASSERT_NE(openPhoto(), nullptr);
    EXPECT_TRUE(camera->isVisible());
    // Read through getPrintScreen, because printScreen would draw the snapshot again, now with the
    // camera back on the screen.
    EXPECT_EQ(qe::test::pixelAt(photos->getPrintScreen()->newImage(), at), without);
}

TEST_P(DressUpViewTest, ALockedItemIsPutOnOnceItsVideoWasWatched) {
    openList("toufa");
    DataManager* data = DataManager::getInstance();
    const int before = data->getDressTouFa();
    pick(2);  // no video ready: the prompt that there is none
    EXPECT_EQ(data->getDressTouFa(), before);
    EXPECT_EQ(game.host().count("addRewardVideo"), 1);
    bool prompted = false;
    for (qe::Node* child : UiLayer::getInstance()->getChildren())
        prompted = prompted || dynamic_cast<VideoFailView*>(child);
    EXPECT_TRUE(prompted);
    UiLayer::getInstance()->removeAllChildren();

    // Plays the host's part in reporting that a video is ready. From here on, picking the locked
    // item shows the video instead of the prompt.
    SDKManager::onRewardVideoSuccess();
    game.advance(0.3f);
    pick(2);
    EXPECT_EQ(game.host().count("showRewardVideo"), 1);
    EXPECT_EQ(data->getDressTouFa(), before);
    // The close with true takes the lock off, not the start of the video: after the showing alone
    // the old hair is still worn. The item is then picked once more before it is expected on the
    // figure.
    SDKManager::onRewardVideoClose(true);
    game.advance(0.3f);
    ASSERT_EQ(screen()->getListView()->getIcons()[2]->getChildByName("lock_ad_buy"), nullptr);
    pick(2);
    EXPECT_EQ(data->getDressTouFa(), 2);
    EXPECT_EQ(image(ui("girl")->getChildByName("toufa")), "zq_nv3/zq_zhuangban/1/zq_toufa1_2.png");
}

TEST_P(DressUpViewTest, AnOpenListTakesNoTouchOnceTheSceneChanges) {
    for (bool fingerAlreadyDown : {false, true}) {
        SCOPED_TRACE(fingerAlreadyDown ? "a finger already on the list" : "no finger down");
        if (fingerAlreadyDown) {
            ASSERT_NE(open(GetParam().scene), nullptr);  // the screen again after the first run
        }
        // A new capture for each run, so the count of refusals starts from zero.
        qe::test::LogCapture log;
        openList("lianyiqun");
        DataManager* data = DataManager::getInstance();
        const int before = data->getDressLianYiQun();
        // Held weakly, because the list is destroyed together with its screen and the test has to
        // see that happen.
        qe::WeakRef<qe::Node> list = screen()->getListView();
        qe::TableView* table = screen()->getListView()->getTableView();
        const qe::Vec2 item3 = [&] {
            // Scrolls until the top of item 3 meets the top of the view, so that it can be
            // touched. With a view 400 high and a cell whose top is at 300, the offset is 100.
            table->setContentOffset(
                {0, table->getViewSize().height - table->getCellRect(3).getMaxY()});
            return centre(table->cellAtIndex(3));
        }();
        // A finger already down on an item when the scene starts to change, lifted after the list
        // has gone with its screen.
        qe::EventDispatcher& touches = qe::Director::getInstance().getEventDispatcher();
        if (fingerAlreadyDown) touches.touchBegan(1, item3);
        ScreenManager::getInstance()->changeScene(SCENE_HOME, true);
        game.advance(0.1f);
        // A tap behind the cover while the list is still there: refused by the list, or held by it
        // as a second finger while the first is down.
        game.tapAt(item3);
        EXPECT_EQ(data->getDressLianYiQun(), before);
        EXPECT_EQ(log.count("the scene is changing; the list takes no touch"),
                  fingerAlreadyDown ? 0 : 1);
        game.advance(0.3f);
        EXPECT_EQ(list.get(), nullptr);
        // The list is gone by now, so this lift must neither reach it nor put the item on.
        if (fingerAlreadyDown) touches.touchEnded(1, item3);
        game.advance(3);
        EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_HOME);
        EXPECT_EQ(data->getDressLianYiQun(), before);
    }
}

TEST_P(DressUpViewTest, TheCameraTakesNoPhotoBehindTheLoadingCover) {
    next();
    // Measured while the photo set is still up, so that the later tap lands where the camera was.
    const qe::Vec2 camera = centre(ui("zhaoxiang"));
    next();  // to the map
    game.tapAt(camera);
    // The button's handler is tried as well as the tap, and neither may open a photo once the
    // change of scene has begun.
    ButtonLayer::getInstance()->onSave(nullptr);
    EXPECT_EQ(openPhoto(), nullptr);
    game.advance(3);
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_MAP);
    EXPECT_EQ(openPhoto(), nullptr);
    EXPECT_TRUE(EffectLayer::getInstance()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(BothScreens, DressUpViewTest,
                         ::testing::Values(Stage{SCENE_NV_DRESSUP, "nv"},
                                           Stage{SCENE_NAN_DRESSUP, "nan"}),
                         [](const auto& info) {
                             // The returned text ends the name of each test. GoogleTest requires
                             // it to be unique within the suite and free of spaces and
                             // punctuation.
                             return info.param.scene == SCENE_NV_DRESSUP ? "Girl" : "Boy";
                         });

}  // namespace
