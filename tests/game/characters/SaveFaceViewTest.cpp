/*
 * Checks how the figures of a scene file are dressed from the play state and how a made-up face is
 * carried from one screen to another. Tests store a pick in DataManager, call the matching
 * SaveFaceView method and then read the image file name off the layer's sprite. A capture is held
 * by DataManager, so it outlives the screen it was taken on and can be put onto the face of a
 * later one. Sparkles are counted as particle systems on the effect layer, which therefore has to
 * start empty.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Director.h"
#include "engine/platform/Window.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "game/characters/SaveFaceView.h"
#include "game/frame/MainLayer.h"
#include "game/fx/EffectLayer.h"
#include "game/state/DataManager.h"
#include "tests/support/game/GameHarness.h"

namespace {

// Gives an empty string for a null node, a node that is not a sprite or a sprite without texture,
// so a missing layer shows up as a failed comparison and not as a crash.
std::string imageOf(const qe::Node* node) {
    auto* sprite = dynamic_cast<const qe::Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->getFileName() : "";
}

// Looks at direct children only and counts whatever is there at the moment, so a test that expects
// an exact number must know what was on the layer before.
int sparkles() {
    int count = 0;
    for (qe::Node* child : EffectLayer::getInstance()->getChildren()) {
        if (dynamic_cast<qe::ParticleSystem*>(child)) ++count;
    }
    return count;
}

class SaveFaceViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time runs first and the layers are emptied afterwards; the other way round, the screens
        // of the start-up would put their own nodes back.
        game.advance(3.5f);
        DataManager::getInstance()->onNewRun();
        MainLayer::getInstance()->removeAllChildren();
        EffectLayer::getInstance()->removeAllChildren();
    }

    // A screen showing the figures of a scene file, as the make-up and dress-up screens do.
    SaveFaceView* open(const std::string& file) {
        auto* view = qe::createAutoreleased<SaveFaceView>();
        // The figures are loaded before the view goes into the main layer, so it enters the scene
        // complete.
        view->addUINodeFromStudio(file, ALIGN_BOTTOM);
        MainLayer::getInstance()->addUINode(view);
        return view;
    }
    // The figure has to be named as well as the layer, because figures in one file share layer
    // names: both "girl" and "nv" have a "toushi".
    static qe::Node* part(SaveFaceView* view, const std::string& figure, const std::string& name) {
        return BaseView::childOf(view->findUI(figure), name);
    }
    static qe::Node* face(SaveFaceView* view, const std::string& figure) {
        return part(view, figure, "face");
    }
    // Draws the scene on the spot before reading back, so the pixels show the node tree as it is
    // now and not as it was at the last time step. Callers keep the image in a RefPtr while they
    // compare.
    static qe::Image* frame() {
        qe::Director::getInstance().drawScene();
        return qe::Director::getInstance().getRenderer()->readPixels();
    }

    // Must stay declared above data: members are initialised in order of declaration, and the
    // harness has to be up before the DataManager instance is asked for.
    qe::test::GameHarness game;
    DataManager* data = DataManager::getInstance();
};

TEST_F(SaveFaceViewTest, EveryLayerWearsTheItemOfThePlayState) {
    // One row picks an item, applies it with one method and lists the layers that must change.
    // Shoes, socks and hair fill two layers from a single pick, hence the vector.
    struct Case {
        const char* file;
        std::function<void()> choose;
        void (SaveFaceView::*op)(bool);
        const char* figure;
        std::vector<std::pair<const char*, const char*>> layers;  // layer, image
    };
    // A local copy, so that the lambdas can capture the plain pointer without capturing the
    // fixture.
    DataManager* d = data;
    // The last number of each image is the item picked. For the women's figures the digit before
    // it tells them apart: setDressTouShi(3) on "girl" gives zq_toushi1_3.png, while
    // setDressNvTouShi(2) on "nv" gives zq_toushi2_2.png. The "nan" images have no such digit, as
    // in zq_yifu3.png. The last row dresses the "girl" of nan3.csb, whose images still come from
    // the zq_nv3 folder.
    const Case cases[] = {
        {"nv3.csb",
         [d] { d->setDressTouShi(3); },
         &SaveFaceView::addTouShi,
         "girl",
         {{"toushi", "zq_nv3/zq_zhuangban/1/zq_toushi1_3.png"}}},
        {"nv3.csb",
         [d] { d->setDressErHuan(4); },
         &SaveFaceView::addErHuan,
         "girl",
         {{"erhuan", "zq_nv3/zq_zhuangban/1/zq_erhuan1_4.png"}}},
        {"nv3.csb",
         [d] { d->setDressXiangLian(5); },
         &SaveFaceView::addXiangLian,
         "girl",
         {{"xianglian", "zq_nv3/zq_zhuangban/1/zq_xianglian1_5.png"}}},
        {"nv3.csb",
         [d] { d->setDressXieZi(6); },
         &SaveFaceView::addXieZi,
         "girl",
         {{"xiezi_zuo", "zq_nv3/zq_zhuangban/1/zq_xiezuo1_6.png"},
          {"xiezi_you", "zq_nv3/zq_zhuangban/1/zq_xieyou1_6.png"}}},
        {"nv3.csb",
         [d] { d->setDressLianYiQun(16); },
         &SaveFaceView::addLianYiQun,
         "girl",
         {{"lianyiqun", "zq_nv3/zq_zhuangban/1/zq_yifu1_16.png"}}},
        {"nv3.csb",
         [d] { d->setDressWaZi(7); },
         &SaveFaceView::addWaZi,
         "girl",
         {{"wazi_zuo", "zq_nv3/zq_zhuangban/1/zq_wazuo1_7.png"},
          {"wazi_you", "zq_nv3/zq_zhuangban/1/zq_wayou1_7.png"}}},
        {"nv3.csb",
         [d] { d->setDressTouFa(4); },
         &SaveFaceView::addTouFa,
         "girl",
         {{"toufa", "zq_nv3/zq_zhuangban/1/zq_toufa1_4.png"},
          {"toufa_hou", "zq_nv3/zq_zhuangban/1/zq_toufahou1_4.png"}}},
        {"nv3.csb",
         [d] { d->setDressNvTouFa(8); },
         &SaveFaceView::addNvTouFa,
         "nv",
         {{"toufa", "zq_nv3/zq_zhuangban/2/zq_toufa2_8.png"},
          {"toufa_hou", "zq_nv3/zq_zhuangban/2/zq_toufahou2_8.png"}}},
        {"nv3.csb",
         [d] { d->setDressNvTouShi(2); },
         &SaveFaceView::addNvTouShi,
         "nv",
         {{"toushi", "zq_nv3/zq_zhuangban/2/zq_toushi2_2.png"}}},
        {"nv3.csb",
         [d] { d->setDressNvErHuan(9); },
         &SaveFaceView::addNvErHuan,
         "nv",
         {{"erhuan", "zq_nv3/zq_zhuangban/2/zq_erhuan2_9.png"}}},
        {"nv3.csb",
         [d] { d->setDressNvXiangLian(1); },
         &SaveFaceView::addNvXiangLian,
         "nv",
         {{"xianglian", "zq_nv3/zq_zhuangban/2/zq_xianglian2_1.png"}}},
        {"nv3.csb",
         [d] { d->setDressNvXieZi(10); },
         &SaveFaceView::addNvXieZi,
         "nv",
         {{"xiezi_zuo", "zq_nv3/zq_zhuangban/2/zq_xiezuo2_10.png"},
          {"xiezi_you", "zq_nv3/zq_zhuangban/2/zq_xieyou2_10.png"}}},
        {"nv3.csb",
         [d] { d->setDressNvLianYiQun(2); },
         &SaveFaceView::addNvLianYiQun,
         "nv",
         {{"lianyiqun", "zq_nv3/zq_zhuangban/2/zq_yifu2_2.png"}}},
        {"nv3.csb",
         [d] { d->setDressNvShouChi(5); },
         &SaveFaceView::addNvShouChi,
         "nv",
         {{"shouchi", "zq_nv3/zq_zhuangban/2/zq_shouna2_5.png"}}},
        {"nv3.csb",
         [d] { d->setDressNvWaZi(3); },
         &SaveFaceView::addNvWaZi,
         "nv",
         {{"wazi_zuo", "zq_nv3/zq_zhuangban/2/zq_wazuo2_3.png"},
          {"wazi_you", "zq_nv3/zq_zhuangban/2/zq_wayou2_3.png"}}},
        {"nan3.csb",
         [d] { d->setDressNanShangYi(3); },
         &SaveFaceView::addNanShangYi,
         "nan",
         {{"shangyi", "zq_nan3/zq_zhuanban/zq_yifu3.png"}}},
        {"nan3.csb",
         [d] { d->setDressNanXiaYi(4); },
         &SaveFaceView::addNanXiaYi,
         "nan",
         {{"xiayi", "zq_nan3/zq_zhuanban/zq_kuzi4.png"}}},
        {"nan3.csb",
         [d] { d->setDressNanXiongHua(5); },
         &SaveFaceView::addNanXiongHua,
         "nan",
         {{"xionghua", "zq_nan3/zq_zhuanban/zq_xionghua5.png"}}},
        {"nan3.csb",
         [d] { d->setDressNanXieZi(6); },
         &SaveFaceView::addNanXieZi,
         "nan",
         {{"xiezi", "zq_nan3/zq_zhuanban/zq_xiezi6.png"}}},
        {"nan3.csb",
         [d] { d->setDressShouChi(3); },
         &SaveFaceView::addShouChi,
         "girl",
         {{"shouchi", "zq_nv3/zq_zhuangban/1/zq_shouna1_3.png"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " " << c.figure << " " << c.layers[0].first);
        SaveFaceView* view = open(c.file);
        // The pick is made after the screen is open, so the new image can only come from the
        // method called next, which reads the pick from the play state.
        c.choose();
        (view->*c.op)(false);
        for (const auto& [layer, image] : c.layers) {
            EXPECT_EQ(imageOf(part(view, c.figure, layer)), image) << layer;
        }
        // Takes the screen away before the next row opens its own, so the rows do not pile up on
        // the main layer.
        view->removeFromParent();
    }
}

TEST_F(SaveFaceViewTest, BothGirlsEyesFollowTheOneEyeColour) {
    SaveFaceView* view = open("nv2.csb");
    // One pick of 7 must reach both figures; only the folder and the digit of the figure differ in
    // the two image names.
    data->setDressYanJing(7);
    view->addMakeUpYanJing(false);
    view->addMakeUpYanJingNv(false);
    // The eyes lie one level deeper than the clothes: they are children of the figure's "face"
    // node, so the lookup starts there.
    EXPECT_EQ(imageOf(BaseView::childOf(face(view, "girl"), "yanjing")),
              "zq_nv2/zq_zhuangban/1/zq_tongkong1_7.png");
    EXPECT_EQ(imageOf(BaseView::childOf(face(view, "nv"), "yanjing")),
              "zq_nv2/zq_zhuangban/2/zq_tongkong2_7.png");
}

TEST_F(SaveFaceViewTest, BackHairShowsOnlyWithTheHairThatHasOne) {
    SaveFaceView* view = open("nv3.csb");
    qe::Node* back = part(view, "girl", "toufa_hou");
    ASSERT_NE(back, nullptr);
    // These four hair items hide the back layer. The same node is used for all of them, so the
    // pick of 3 afterwards also proves that a hidden back layer is switched on again.
    for (int n : {2, 7, 9, 11}) {
        data->setDressTouFa(n);
        view->addTouFa(false);
        EXPECT_FALSE(back->isVisible()) << n;
    }
    data->setDressTouFa(3);
    view->addTouFa(false);
    EXPECT_TRUE(back->isVisible());
    EXPECT_EQ(imageOf(back), "zq_nv3/zq_zhuangban/1/zq_toufahou1_3.png");
}

TEST_F(SaveFaceViewTest, HandHeldItemOneHasItsOwnNodeAndSparklesOnlyWhenAsked) {
    SaveFaceView* view = open("nv3.csb");
    qe::Node* own = part(view, "nv", "shouchi1");
    qe::Node* generic = part(view, "nv", "shouchi");
    ASSERT_NE(own, nullptr);
    ASSERT_NE(generic, nullptr);
    // Remembered from the scene file, since item 1 is shown by switching its own node on without
    // giving it another image.
    const std::string ownImage = imageOf(own);

    // Empties the record so that the checks for dress.mp3 cover only the calls made from here on.
    game.audio().clear();
    data->setDressNvShouChi(1);
    view->addNvShouChi(false);  // restoring at the start: no sparkle
    EXPECT_TRUE(own->isVisible());
    EXPECT_FALSE(generic->isVisible());
    EXPECT_EQ(imageOf(own), ownImage);
    EXPECT_EQ(sparkles(), 0);
    EXPECT_FALSE(game.audio().wasEffectPlayed("dress.mp3"));

    // Moving from item 1 to item 2 has to swap the two nodes; if only one were switched, the
    // figure would hold both items or none.
    data->setDressNvShouChi(2);
    view->addNvShouChi(true);
    EXPECT_FALSE(own->isVisible());
    EXPECT_TRUE(generic->isVisible());
    EXPECT_EQ(imageOf(generic), "zq_nv3/zq_zhuangban/2/zq_shouna2_2.png");
    // The count was 0 just before, so 1 means that this pick alone added a single sparkle.
    EXPECT_EQ(sparkles(), 1);
    EXPECT_TRUE(game.audio().wasEffectPlayed("dress.mp3"));

    // Restoring a whole outfit without the flag plays nothing; a pick with it sparkles once.
    EffectLayer::getInstance()->removeAllChildren();
    // The eight methods share one signature, which lets the list be deduced as one type of member
    // pointer; a method with other parameters could not simply be added here.
    for (auto op : {&SaveFaceView::addTouFa, &SaveFaceView::addTouShi, &SaveFaceView::addLianYiQun,
                    &SaveFaceView::addXieZi, &SaveFaceView::addShouChi, &SaveFaceView::addXiangLian,
                    &SaveFaceView::addErHuan, &SaveFaceView::addWaZi}) {
        (view->*op)(false);
    }
    EXPECT_EQ(sparkles(), 0);
    view->addWaZi(true);
    EXPECT_EQ(sparkles(), 1);
}

// The captured face shown again on a screen of the same layout draws the same pixels as the face
// it was taken from, whatever the window's size.
TEST_F(SaveFaceViewTest, AFaceCapturedAtItsScreenScaleIsShownAgainInPlace) {
    struct Window {
        int w, h;
    };
    // The starting shape, a wider window of the same height, and one twice as large both ways, so
    // that a capture tied to one scale or one offset would fail in at least one of them.
    for (Window window : {Window{1024, 680}, Window{1280, 680}, Window{2048, 1360}}) {
        SCOPED_TRACE(testing::Message() << window.w << "x" << window.h);
        // The size is set before the screen is opened, so the figures are laid out for this window
        // from the beginning.
        game.app().getWindow()->setSize(window.w, window.h);
        MainLayer::getInstance()->removeAllChildren();
        SaveFaceView* makeup = open("nv2.csb");
        // Make-up that the untouched file does not have: another lipstick and eye colour.
        BaseView::setImage(BaseView::childOf(face(makeup, "girl"), "kouhong"),
                           "zq_nv2/zq_zhuangban/1/zq_kouhong1_7.png");
        data->setDressYanJing(9);
        makeup->addMakeUpYanJing(false);
        qe::Node* painted = face(makeup, "girl");
        // Taken in world coordinates while the painted face is on screen; it serves later as the
        // expected capture size and as the area to sample after this screen is gone.
        const qe::Rect box = painted->getWorldBoundingBox();
        // Has to be drawn before the capture, as this is the reference picture that the restored
        // face is compared with.
        qe::RefPtr<qe::Image> before = frame();

        makeup->onSaveFace();
        qe::RenderTexture* held = data->getSaveFace();
        ASSERT_NE(held, nullptr);
        // The capture has the size of the face on screen, with all scales of its parents applied,
        // and not the size of the node in its own coordinates.
        EXPECT_NEAR(held->getContentSize().width, box.size.width, 0.01);
        EXPECT_NEAR(held->getContentSize().height, box.size.height, 0.01);
        EXPECT_FALSE(held->getWorldBoundingBox().intersectsRect(box)) << "kept out of sight";
        makeup->removeFromParent();
        // Lets time pass with the make-up screen removed, so the picture has to survive on the
        // hold of DataManager alone.
        game.advance(0.1f);

        SaveFaceView* shown = open("nv2.csb");
        shown->addSaveFace();
        qe::Node* target = face(shown, "girl");
        // The held picture takes the place of the parts from the scene file; a leftover part would
        // be drawn along with it.
        ASSERT_EQ(target->getChildren().size(), 1u);
        EXPECT_EQ(target->getChildren()[0], held);
        qe::RefPtr<qe::Image> after = frame();
        // Compared is counted as well, because the limit below is a share of it: with 1000 samples
        // compared / 50 is 20, so at most 19 may differ. An empty box would give 0 < 0 and fail,
        // so the test cannot pass without having sampled something.
        int differing = 0, compared = 0;
        // Starts and stops 2 pixels inside the box, where blurred borders do not count, and takes
        // each third pixel in both directions, about a ninth of the area.
        for (int y = static_cast<int>(box.getMinY()) + 2; y < box.getMaxY() - 2; y += 3) {
            for (int x = static_cast<int>(box.getMinX()) + 2; x < box.getMaxX() - 2; x += 3) {
                // World y grows upwards while image rows are counted from the top: in a window 680
                // high, y = 100 is row 579.
                const int row = after->getHeight() - 1 - y;
                const qe::Color4B a = before->getPixel(x, row), b = after->getPixel(x, row);
                ++compared;
                // The differences of the three colour channels are summed: 8 in each makes 24 and
                // still passes, 9 + 8 + 8 makes 25 and counts as different.
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24)
                    ++differing;
            }
        }
        // Resampling blurs a few edges; a face off by a pixel or at the wrong scale differs widely.
        EXPECT_LT(differing, compared / 50) << differing << " of " << compared;
        shown->removeFromParent();
    }
}

TEST_F(SaveFaceViewTest, AHeldFaceCoversASmallerFaceExactlyAndANewCaptureReplacesIt) {
    SaveFaceView* makeup = open("nv2.csb");
    makeup->onSaveFaceNv();
    // Watches the first capture without keeping it alive, so its release can be checked once the
    // second has replaced it.
    qe::WeakRef<qe::RenderTexture> first(data->getSaveFaceNv());
    makeup->onSaveFaceNv();
    ASSERT_NE(data->getSaveFaceNv(), nullptr);
    EXPECT_NE(data->getSaveFaceNv(), first.get());
    makeup->removeFromParent();
    game.advance(0.1f);
    EXPECT_EQ(first.get(), nullptr) << "the first capture is released";

    // Another scene file, whose face has a different size from the one captured, so the picture
    // must be scaled to fit.
    SaveFaceView* dress = open("nv3.csb");
    qe::Node* target = face(dress, "nv");
    ASSERT_NE(target, nullptr);
    dress->addSaveFaceNv();
    qe::RenderTexture* held = data->getSaveFaceNv();
    ASSERT_EQ(target->getChildren().size(), 1u);
    // The face of the picture: its reference point ± half the captured size.
    qe::Sprite* picture = held->getSprite();
    // The corners are worked out in the sprite's own coordinates and only then turned into world
    // positions, which brings in every scale on the way up. With a centre of (100, 100) and a
    // captured size of 80 × 60 they are (60, 70) and (140, 130).
    const qe::Vec2 centre = picture->getAnchorPointInPoints();
    const qe::Size size = held->getContentSize();
    const qe::Vec2 low =
        picture->convertToWorldSpace({centre.x - size.width / 2, centre.y - size.height / 2});
    const qe::Vec2 high =
        picture->convertToWorldSpace({centre.x + size.width / 2, centre.y + size.height / 2});
    const qe::Rect box = target->getWorldBoundingBox();
    EXPECT_NEAR(low.x, box.getMinX(), 0.01);
    EXPECT_NEAR(low.y, box.getMinY(), 0.01);
    EXPECT_NEAR(high.x, box.getMaxX(), 0.01);
    EXPECT_NEAR(high.y, box.getMaxY(), 0.01);

    // The first girl's face, never captured, keeps the parts of its scene file.
    EXPECT_GT(face(dress, "girl")->getChildren().size(), 1u);
    // Only the other girl's face was captured in this test, so this call finds nothing to show and
    // must leave the original parts in place.
    dress->addSaveFace();
    EXPECT_NE(BaseView::childOf(face(dress, "girl"), "kouhong"), nullptr);
}

}  // namespace
