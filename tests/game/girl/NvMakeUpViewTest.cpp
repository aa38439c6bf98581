/*
 * Plays the make-up screen the way a player would and checks the result in three places: the
 * chosen colours in DataManager, the painted canvases in DrawManager and the sprites shown on the
 * two faces. The fixture enters the scene through ScreenManager before each test, then drives it
 * with a simulated finger and simulated time. Picking a tool up gives the offset of its tip, and
 * painting uses that offset to steer the tip over a face part. The managers are singletons, so a
 * test that switches scenes again must first clear the pending trophy and then fetch the new view.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/platform/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "game/characters/DrawManager.h"
#include "game/frame/MainLayer.h"
#include "game/frame/ScreenManager.h"
#include "game/frame/UiLayer.h"
#include "game/fx/EffectLayer.h"
#include "game/girl/MakeUpParts.h"
#include "game/girl/NvMakeUpListIconView.h"
#include "game/girl/NvMakeUpListView.h"
#include "game/girl/NvMakeUpToolView.h"
#include "game/girl/NvMakeUpView.h"
#include "game/locks/LockManager.h"
#include "game/state/DataManager.h"
#include "game/trophies/TrophyManager.h"
#include "tests/support/game/Finger.h"
#include "tests/support/game/GameHarness.h"

namespace {

// Gives an empty string for a null node, a node that is no sprite, or a sprite without a texture.
// A wrong lookup then shows up as a failed comparison of names instead of a crash.
std::string imageOf(const qe::Node* node) {
    auto* sprite = dynamic_cast<const qe::Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->getFileName() : "";
}

// The lengths are compared first because std::equal walks as many bytes of b as a has. A missing
// image counts as different, so a check for equality also proves that both images exist.
bool samePixels(const qe::Image* a, const qe::Image* b) {
    return a && b && a->getDataLength() == b->getDataLength() &&
           std::equal(a->getData(), a->getData() + a->getDataLength(), b->getData());
}

// Holds a running game with the make-up scene open. The node and image pointers its helpers return
// are borrowed from the game and are best looked up again after a scene switch, a change of list
// or a release.
class NvMakeUpViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The new run is started before the scene is entered, so the view is built on that run's
        // state.
        game.advance(4);
        DataManager::getInstance()->onNewRun();
        enter();
    }

    // Through the scene switcher, until the tray has come in.
    void enter() {
        ScreenManager::getInstance()->changeScene(SCENE_MAKEUP, false);
        // Each switch to the scene builds a new view, so the pointer has to be taken again here. A
        // failed ASSERT leaves just this helper, not the test that called it.
        makeup = dynamic_cast<NvMakeUpView*>(MainLayer::getInstance()->getUINode());
        ASSERT_NE(makeup, nullptr);
        // The tray comes in between 1.4 and 1.6 seconds after the switch, as the first test
        // measures, so 2.1 seconds leaves some room.
        game.advance(2.1f);
        ASSERT_TRUE(makeup->getToolView()->isVisible());
    }
    // The name is both the node's name in the tray and the key that MakeUpParts::getKind takes,
    // which lets one string select the tool and its face part. Names ending in "_nv" belong to the
    // second face.
    qe::Node* tool(const std::string& name) const {
        return BaseView::childOf(BaseView::childOf(makeup->getToolView()->findUI("tool"), "tool1"),
                                 name);
    }
    // DrawManager files a canvas under the path of the base image it started from, so a kind is
    // first turned into that path. The result can be null, which the stroke test allows for.
    qe::Image* canvasOf(int kind) const {
        return DrawManager::getInstance()->getInitImageIcon(MakeUpParts::getBaseImage(kind));
    }
    // The copy in the player's hand hangs in the EffectLayer and not in the make-up view, so it
    // has to be looked for there. Null means nothing is held.
    qe::Sprite* held() const {
        return EffectLayer::getInstance()->getChildByName<qe::Sprite>("drop_view");
    }
    // The icon of colour n in the list that shows now.
    ListIconView* icon(int n) const {
        // Searches by the icon's own number instead of its place in the list; number 0 is the
        // eraser.
        for (const auto& each : makeup->getListView()->getIcons()) {
            if (each->getIconNum() == n) return each.get();
        }
        return nullptr;
    }
    // Calls the icon's two click handlers directly, first the one with the touch point, then the
    // one without. The list of the wanted tool must be open already, since the icon is looked up
    // in the list that shows now. The tests choose 0 or an odd number, as even colours start out
    // locked.
    void choose(int n) {
        ListIconView* chosen = icon(n);
        ASSERT_NE(chosen, nullptr);
        chosen->onClick(chosen->getWorldBoundingBox().center());
        chosen->onClick();
    }

    // Presses the tool and lets the held copy spring to size; gives where its tip lies from the
    // finger.
    qe::Vec2 pickUp(const std::string& toolName) {
        qe::Node* from = tool(toolName);
        // ASSERT macros need a function that returns void, so this one reports with EXPECT and
        // returns a zero offset. The caller then carries on with a test that has already failed.
        EXPECT_NE(from, nullptr);
        if (!from) return {};
        finger.press(from->getWorldBoundingBox().center());
        game.advance(0.55f);
        qe::Sprite* copy = held();
        EXPECT_NE(copy, nullptr);
        if (!copy) return {};
        // The tip offset is stored as a share of the tool's size, so it is scaled by the size on
        // screen. For example, a share of 0.25 on a copy 80 wide at scale 1.5 gives 30. The scale
        // is read after the spring has ended, otherwise the offset would belong to a smaller or
        // larger copy.
        const qe::Vec2 share = MakeUpParts::getTipOffset(MakeUpParts::getKind(toolName));
        return {share.x * copy->getContentSize().width * copy->getScaleX(),
                share.y * copy->getContentSize().height * copy->getScaleY()};
    }

    // Picks the tool up, sweeps its tip across the part of the tool's face and lifts.
    void paint(const std::string& toolName, int sweeps = 2) {
        const int kind = MakeUpParts::getKind(toolName);
        const qe::Vec2 tip = pickUp(toolName);
        const qe::Rect part = makeup->getPartNode(kind)->getWorldBoundingBox();
        // Both ends stay a tenth of the width inside the part. For a part from x = 200 to 300, the
        // tip runs between 210 and 290 at half height.
        const qe::Vec2 left{part.getMinX() + part.size.width * 0.1f, part.getMidY()};
        const qe::Vec2 right{part.getMaxX() - part.size.width * 0.1f, part.getMidY()};
        qe::Vec2 at = left;
        for (int i = 0; i < sweeps; ++i) {
            // Odd sweeps run backwards, so each sweep starts where the one before ended and the
            // stroke has no jump. With two sweeps the tip goes left to right and back.
            const qe::Vec2 from = i % 2 ? right : left;
            const qe::Vec2 to = i % 2 ? left : right;
            for (int step = 0; step <= 10; ++step) {
                at = from + (to - from) * (step / 10.0f);
                // The tip lies at finger plus offset, so the offset is subtracted to bring the
                // tip, not the finger, to the wanted point.
                finger.moveTo(at - tip);
            }
        }
        finger.release(at - tip);
        // Gives the released tool time to return to the tray, so that another one can be picked up
        // next.
        game.advance(0.4f);
    }

    // The order of these members matters: the finger is built on the harness, and the managers are
    // first asked for once the harness exists.
    qe::test::GameHarness game;
    qe::test::Finger finger{game};
    NvMakeUpView* makeup = nullptr;
    DataManager* data = DataManager::getInstance();
};

TEST_F(NvMakeUpViewTest, EnteringPlaysTheStageAndTheTrayComesInAfterOneAndAHalfSeconds) {
    EXPECT_TRUE(data->getMapNv2());
    EXPECT_TRUE(TrophyManager::getInstance()->getTrophy(2).open);
    EXPECT_EQ(TrophyManager::getInstance()->getNewOpenTrophy(), 2);
    EXPECT_FALSE(makeup->getListView()->isVisible());

    // Set before the switch, so that the new view has to read the colour while it is being built.
    data->setDressYanJing(4);
    ScreenManager::getInstance()->changeScene(SCENE_MAKEUP, false);  // a pending trophy waits
    // With the trophy no longer pending, the next switch goes through and replaces the view. The
    // 1.4 and 0.2 seconds below count from that switch and enclose the moment the tray appears.
    TrophyManager::getInstance()->setNewOpenTrophy(0);
    ScreenManager::getInstance()->changeScene(SCENE_MAKEUP, false);
    makeup = dynamic_cast<NvMakeUpView*>(MainLayer::getInstance()->getUINode());
    ASSERT_NE(makeup, nullptr);
    game.advance(1.4f);
    EXPECT_FALSE(makeup->getToolView()->isVisible());
    game.advance(0.2f);
    EXPECT_TRUE(makeup->getToolView()->isVisible());
    for (const char* figure : {"girl", "nv"}) {
        // The first letter picks the number of the face, used twice in the path: "girl" gives
        // 1/zq_tongkong1_4.png and "nv" gives 2/zq_tongkong2_4.png, both with the colour 4 set
        // above.
        EXPECT_EQ(imageOf(BaseView::childOf(BaseView::childOf(makeup->findUI(figure), "face"),
                                            "yanjing")),
                  std::string("zq_nv2/zq_zhuangban/") + (figure[0] == 'g' ? "1" : "2") +
                      "/zq_tongkong" + (figure[0] == 'g' ? "1" : "2") + "_4.png")
            << "the eyes of the play state";
    }
}

TEST_F(NvMakeUpViewTest, EachToolOpensTheColoursOfItsKindWithTheEraserFirstAndEvenColoursLocked) {
    NvMakeUpListView* list = makeup->getListView();
    for (const char* name : {"yanjing", "meimao_nv", "kouhong", "jiemao_nv"}) {
        SCOPED_TRACE(name);
        const int kind = MakeUpParts::getKind(name);
        game.tap(tool(name));
        game.advance(0.6f);
        EXPECT_EQ(list->getListKind(), kind);
        EXPECT_TRUE(list->isVisible());
        // Thirteen icons are the eraser and twelve colours. This has to be an ASSERT, because the
        // lines below index the list without checking.
        ASSERT_EQ(list->getIcons().size(), 13u);
        EXPECT_EQ(list->getIcons()[0]->getFileName(), "clear.png");
        EXPECT_EQ(list->getIcons()[0]->getIconName(), "");
        for (int n = 1; n <= 12; ++n) {
            ListIconView* each = list->getIcons()[static_cast<std::size_t>(n)].get();
            EXPECT_EQ(each->getIconNum(), n);
            EXPECT_EQ(each->getIconStyle(), kind);
            EXPECT_EQ(each->getIconName(), MakeUpParts::getIconName(kind));
            EXPECT_EQ(each->getFileName(), MakeUpParts::getIconImage(kind, n));
            EXPECT_EQ(LockManager::getInstance()->getIconIsLock(each), n % 2 == 0) << n;
        }
    }
    // The same kind again keeps the list as it is.
    const ListIconView* first = list->getIcons()[1].get();
    // The loop ended on this same tool, so its list is already open. An unchanged address of the
    // first colour icon shows that the icons were not built anew.
    game.tap(tool("jiemao_nv"));
    EXPECT_EQ(list->getIcons()[1].get(), first);
}

TEST_F(NvMakeUpViewTest, EyeColoursChangeOneFacesEyesAndTheEraserBringsBackTheFirst) {
    game.tap(tool("yanjing_nv"));
    game.advance(0.6f);
    choose(5);
    EXPECT_EQ(data->getDressYanJing(), 5);
    // Finds the eye sprite again on each call, so it reports what the face shows at that moment.
    auto eyes = [this](const char* figure) {
        return imageOf(
            BaseView::childOf(BaseView::childOf(makeup->findUI(figure), "face"), "yanjing"));
    };
    EXPECT_EQ(eyes("nv"), "zq_nv2/zq_zhuangban/2/zq_tongkong2_5.png");
    EXPECT_EQ(eyes("girl"), "zq_nv2/zq_zhuangban/1/zq_tongkong1_1.png");
    // For the eyes, erasing means going back to colour 1; there is no state without a colour.
    choose(0);
    EXPECT_EQ(data->getDressYanJing(), 1);
    EXPECT_EQ(eyes("nv"), "zq_nv2/zq_zhuangban/2/zq_tongkong2_1.png");
}

TEST_F(NvMakeUpViewTest, APaintingToolIsHeldWithItsColouredTipAndOpensItsList) {
    data->setKouHong(9);
    // No time passes between the press and the checks, so the list, the held copy and the hidden
    // tray tool must all be there within the press itself.
    finger.press(tool("kouhong_nv")->getWorldBoundingBox().center());
    EXPECT_EQ(makeup->getListView()->getListKind(), MAKEUP_KOUHONG_NV);
    qe::Sprite* copy = held();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(imageOf(copy), "zq_nv2/shiyong/sy/zq_kouhong.png");
    qe::Node* tip = copy->getChildByName("shuatou");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(imageOf(tip), "zq_nv2/shiyong/shuatou/zq_kouhongse9.png");
    EXPECT_EQ(tip->getPosition(), (qe::Vec2{3.2f, 85.6f}));
    EXPECT_FALSE(tool("kouhong_nv")->isVisible());
    // The hidden tool still has its place in the tray, so its box can be used to let go over it.
    finger.release(tool("kouhong_nv")->getWorldBoundingBox().center());
    game.advance(0.4f);
    EXPECT_TRUE(tool("kouhong_nv")->isVisible());

    finger.press(tool("jiemao")->getWorldBoundingBox().center());
    ASSERT_NE(held(), nullptr);
    EXPECT_EQ(imageOf(held()), "zq_nv2/shiyong/sy/zq_jiemao.png");
    EXPECT_TRUE(held()->getChildren().empty()) << "the eyelashes have no tip";
    finger.release(tool("jiemao")->getWorldBoundingBox().center());
}

TEST_F(NvMakeUpViewTest, AStrokePaintsOnlyItsFacePartAndOnlyWithTheColourImage) {
    // Empties the record, so that the sound found at the end must come from this stroke.
    game.audio().clear();
    data->setKouHong(3);  // chosen once: both faces paint with it
    paint("kouhong_nv");
    qe::Image* nv = canvasOf(MAKEUP_KOUHONG_NV);
    qe::Image* girl = canvasOf(MAKEUP_KOUHONG);
    qe::Image* base = qe::Image::createWithFile(MakeUpParts::getBaseImage(MAKEUP_KOUHONG_NV));
    qe::Image* colour = qe::Image::createWithFile("zq_nv2/zq_zhuangban/2/zq_kouhong2_3.png");
    ASSERT_NE(nv, nullptr);
    ASSERT_NE(colour, nullptr);
    int painted = 0;
    for (int y = 0; y < nv->getHeight(); ++y) {
        for (int x = 0; x < nv->getWidth(); ++x) {
            // A stroke copies pixels and does not blend them: each pixel is either that of the
            // base or exactly that of colour image 3 of face 2. Pixels that are the same in both
            // are skipped and do not count as painted.
            const qe::Color4B got = nv->getPixel(x, y), was = base->getPixel(x, y),
                              want = colour->getPixel(x, y);
            const bool changed =
                got.r != was.r || got.g != was.g || got.b != was.b || got.a != was.a;
            if (!changed) continue;
            ++painted;
            EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == want.a)
                << x << "," << y;
        }
    }
    // Without this lower bound the test would also pass if nothing had been painted, since the
    // comparison above runs for changed pixels alone.
    EXPECT_GT(painted, 500);
    EXPECT_TRUE(girl == nullptr || samePixels(girl, qe::Image::createWithFile(
                                                        MakeUpParts::getBaseImage(MAKEUP_KOUHONG))))
        << "the other face's lipstick is untouched";
    EXPECT_NE(makeup->getPartNode(MAKEUP_KOUHONG_NV)->getTexture()->getFileName(),
              MakeUpParts::getBaseImage(MAKEUP_KOUHONG_NV))
        << "the face shows its canvas";
    EXPECT_TRUE(game.audio().wasEffectPlayed("shua.mp3"));
}

TEST_F(NvMakeUpViewTest, TheFirstMoveOfAStrokeIsJoinedToWhereTheFingerPressed) {
    paint("yanxian");  // an earlier stroke ends elsewhere
    qe::Node* pencil = tool("meimao");
    const qe::Vec2 pressed = pencil->getWorldBoundingBox().center();
    finger.press(pressed);
    // One move that puts the tip above the eyebrows: the joining line crosses them.
    finger.moveTo({360, 540});
    const std::vector<DrawRect>& rects = DrawManager::getInstance()->getDrawRects();
    // The first strip serves as the far end of the line, so at least one more is needed to have
    // something to measure.
    ASSERT_GE(rects.size(), 2u);
    // Both ends are taken in the eyebrow part's own space, the space in which the strips are
    // recorded.
    const qe::Vec2 p = makeup->getPartNode(MAKEUP_MEIMAO)->convertToNodeSpace(pressed);
    const qe::Vec2 q{static_cast<float>(rects[0].cx), static_cast<float>(rects[0].cy)};
    const qe::Vec2 along = (q - p) * (1 / (q - p).length());
    for (std::size_t i = 1; i < rects.size(); ++i) {
        const qe::Vec2 point{static_cast<float>(rects[i].cx), static_cast<float>(rects[i].cy)};
        const qe::Vec2 off = point - p;
        // With a unit vector along the line, the cross product is the distance of the strip's
        // centre from it. For along = (0.6, 0.8), a centre at offset (3, 4) gives 0, and one at
        // (4, 4) gives 3.2 - 2.4 = 0.8, which still passes.
        EXPECT_LT(std::abs(off.x * along.y - off.y * along.x), 1.5f) << "strip " << i;
    }
    EXPECT_TRUE(DrawManager::getInstance()->getChanged());
    finger.release({360, 540});
}

TEST_F(NvMakeUpViewTest, TheEraserWipesOnlyThatPartOfThatFaceAndTheToolHopsUntilPickedUp) {
    data->setMeiMao(5);
    paint("meimao");
    paint("meimao_nv");
    const std::string base = MakeUpParts::getBaseImage(MAKEUP_MEIMAO);
    // Makes sure there are strokes to wipe; otherwise the comparison after the eraser would prove
    // nothing.
    ASSERT_FALSE(samePixels(canvasOf(MAKEUP_MEIMAO), qe::Image::createWithFile(base)));

    game.tap(tool("meimao"));
    game.advance(0.6f);
    choose(0);
    EXPECT_EQ(data->getMeiMao(), 2) << "the first colour that is not the base";
    EXPECT_TRUE(samePixels(canvasOf(MAKEUP_MEIMAO), qe::Image::createWithFile(base)));
    EXPECT_EQ(imageOf(makeup->getPartNode(MAKEUP_MEIMAO)), base);
    EXPECT_FALSE(samePixels(canvasOf(MAKEUP_MEIMAO_NV),
                            qe::Image::createWithFile(MakeUpParts::getBaseImage(MAKEUP_MEIMAO_NV))))
        << "the other face keeps her strokes";
    qe::ActionManager& actions = qe::Director::getInstance().getActionManager();
    // The hop is an action running on the tray tool itself, so the number of its actions tells
    // whether it still hops. Pressing the tool must bring that number to zero.
    EXPECT_GT(actions.getNumberOfRunningActionsInTarget(tool("meimao")), 0u);
    choose(3);
    EXPECT_EQ(data->getMeiMao(), 3);
    finger.press(tool("meimao")->getWorldBoundingBox().center());
    EXPECT_EQ(actions.getNumberOfRunningActionsInTarget(tool("meimao")), 0u) << "picked up";
    finger.release(tool("meimao")->getWorldBoundingBox().center());
}

TEST_F(NvMakeUpViewTest, LeavingCapturesBothFacesAndTheNextVisitStartsClean) {
    // A pending trophy holds back a scene switch, so it is cleared before leaving.
    TrophyManager::getInstance()->setNewOpenTrophy(0);
    data->setKouHong(5);
    paint("kouhong");
    paint("kouhong_nv");
    ScreenManager::getInstance()->changeScene(SCENE_MAP, false);
    ASSERT_NE(data->getSaveFace(), nullptr);
    ASSERT_NE(data->getSaveFaceNv(), nullptr);
    // Goes through the base images of every part, not just the lips that were painted, and expects
    // each canvas to be back at its file's pixels.
    for (const std::string& base : MakeUpParts::getBaseImages()) {
        const qe::Image* canvas = DrawManager::getInstance()->getInitImageIcon(base);
        EXPECT_TRUE(samePixels(canvas, qe::Image::createWithFile(base))) << base;
    }
    enter();
    EXPECT_EQ(imageOf(makeup->getPartNode(MAKEUP_KOUHONG)),
              MakeUpParts::getBaseImage(MAKEUP_KOUHONG));
}

TEST_F(NvMakeUpViewTest, ASwitchMidStrokeKeepsTheLastMovesInTheCapturedFace) {
    TrophyManager::getInstance()->setNewOpenTrophy(0);
    data->setKouHong(7);
    const qe::Vec2 tip = pickUp("kouhong");
    const qe::Vec2 lips = makeup->getPartNode(MAKEUP_KOUHONG)->getWorldBoundingBox().center();
    // One move from far off: painted in memory, not shown yet.
    finger.moveTo(lips - tip);
    // Remembered before the switch, because the sign that the move was shown is that the part has
    // a different texture afterwards. The old view is still alive right after this switch, so the
    // part may be read once more.
    qe::Texture* before = makeup->getPartNode(MAKEUP_KOUHONG)->getTexture();
    ScreenManager::getInstance()->changeScene(SCENE_MAP, true);
    EXPECT_NE(makeup->getPartNode(MAKEUP_KOUHONG)->getTexture(), before)
        << "the capture shows the move first";
    ASSERT_NE(data->getSaveFace(), nullptr);
    game.advance(0.4f);  // the old screen goes with the finger still down
    // The finger's touch outlives the screen it began on. Moving and lifting it now must neither
    // disturb the switch nor leave the held copy behind.
    finger.moveTo(lips);
    finger.release(lips);
    game.advance(3);
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_MAP);
    EXPECT_EQ(EffectLayer::getInstance()->getChildByName("drop_view"), nullptr);
}

}  // namespace
