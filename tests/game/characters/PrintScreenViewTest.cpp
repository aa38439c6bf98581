/*
 * Drives the photo popup the way a player would: onSave on the button layer opens it, then
 * simulated touches and time steps work its buttons. The fake host and audio record calls, so
 * tests clear the host's record and count what one action adds. The popup is looked up afresh
 * among the UI layer's children, which makes a null result mean that no photo is open. Time must
 * be advanced past the pop-in before sizes or taps mean anything.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/WeakRef.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "game/characters/PrintScreenManager.h"
#include "game/characters/PrintScreenView.h"
#include "game/frame/ButtonLayer.h"
#include "game/state/DataManager.h"
#include "tests/game/characters/PrintScreenFixture.h"
#include "tests/support/LogCapture.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class PrintScreenViewTest : public qe::test::PrintScreenFixture {
protected:
    static PrintScreenView* openPhoto() {
        for (qe::Node* child : UiLayer::getInstance()->getChildren()) {
            if (auto* view = dynamic_cast<PrintScreenView*>(child)) return view;
        }
        return nullptr;
    }
    // Finds a direct child of the popup's panel. The view is dereferenced unchecked, so tests
    // assert that it is non-null first.
    static qe::Node* part(PrintScreenView* view, const char* name) {
        return view->getUINode()->getChildByName(name);
    }
};

TEST_F(PrintScreenViewTest, TheSaveButtonOpensThePhotoFittedInItsFrameOverAHiddenBanner) {
    ASSERT_TRUE(DataManager::getInstance()->getBannerVisible());  // the map shows the banner
    // Drops the calls made while starting up, so the single hideBanner counted below comes from
    // onSave.
    game.host().clear();
    ButtonLayer::getInstance()->onSave(nullptr);
    PrintScreenView* view = openPhoto();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(game.host().count("hideBanner"), 1);
    EXPECT_TRUE(game.audio().wasEffectPlayed("printscreen/xiangji.mp3"));
    // One frame more than 0.2 s, so that rounding in the summed steps cannot leave the check just
    // short of the moment.
    game.advance(0.2f + kFrame);
    EXPECT_FALSE(EffectLayer::getInstance()->isVisible());
    game.advance(0.5f);  // popped in
    // The whole window fits the frame "core".
    qe::Node* shot = PrintScreenManager::getInstance()->getPrintScreen();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getParent(), part(view, "png"));
    const qe::Rect frame = part(view, "core")->getWorldBoundingBox();
    const qe::Rect fitted = shot->getWorldBoundingBox();
    EXPECT_NEAR(fitted.center().x, frame.center().x, 1);
    EXPECT_NEAR(fitted.center().y, frame.center().y, 1);
    EXPECT_NEAR(fitted.size.width, frame.size.width, 1);
    EXPECT_NEAR(fitted.size.height, frame.size.height, 1);
    // The panel stretches unevenly; its square buttons stay square on screen.
    for (const char* name : {"close", "email", "photo"}) {
        SCOPED_TRACE(name);
        const qe::Rect box = part(view, name)->getWorldBoundingBox();
        EXPECT_NEAR(box.size.width, box.size.height, 1);
    }
}

TEST_F(PrintScreenViewTest, ThePopupTakesEveryTouchAndItsButtonsSaveMailAndClose) {
    ButtonLayer::getInstance()->onSave(nullptr);
    game.advance(0.6f);
    PrintScreenView* view = openPhoto();
    ASSERT_NE(view, nullptr);
    game.host().clear();
    // The gear would unfold; behind the popup it never hears the touch.
    qe::Node* setOff = nullptr;
    for (qe::Node* menu : ButtonLayer::getInstance()->getChildren()) {
        if (qe::Node* gear = menu->getChildByName("mainbtn_set_on")) game.tap(gear);
        // Keeps the first match, whichever menu holds it; it stays hidden if the tap on the gear
        // did not get through.
        if (!setOff) setOff = menu->getChildByName("mainbtn_set_off");
    }
    game.advance(0.5f);
    ASSERT_NE(setOff, nullptr);
    EXPECT_FALSE(setOff->isVisible());

    game.tap(part(view, "photo"));
    game.advance(0.3f);
    EXPECT_EQ(game.host().count("savePrintScreen"), 1);
    game.tap(part(view, "email"));
    game.advance(0.3f);
    EXPECT_EQ(game.host().count("sendEmailPrintScreen"), 1);
    // The count runs over both taps since the clear, so saving and mailing together ask for the
    // pictures once.
    EXPECT_EQ(game.host().count("getSDPictures"), 1);

    // A weak reference turns null when the view is destroyed, which a raw pointer could not show.
    qe::WeakRef<qe::Node> alive = view;
    game.tap(part(view, "close"));
    EXPECT_EQ(alive.get(), nullptr);
    EXPECT_TRUE(EffectLayer::getInstance()->isVisible());
    EXPECT_EQ(game.host().count("showBanner"), 1);  // the banner it hid comes back
}

TEST_F(PrintScreenViewTest, ATouchTakenAwayPressesNothing) {
    ButtonLayer::getInstance()->onSave(nullptr);
    game.advance(0.6f);
    PrintScreenView* view = openPhoto();
    ASSERT_NE(view, nullptr);
    qe::EventDispatcher& touches = qe::Director::getInstance().getEventDispatcher();
    // Begins on the close button but is cancelled in place of ending, so the popup must stay open.
    touches.touchBegan(0, part(view, "close")->getWorldBoundingBox().center());
    touches.cancelAllTouches();
    game.advance(0.5f);
    EXPECT_EQ(openPhoto(), view);
}

TEST_F(PrintScreenViewTest, NoPhotoIsTakenBehindTheLoadingCover) {
    qe::test::LogCapture log;
    // Before the old screen goes, while the new one is built, and while it is uncovered.
    ScreenManager::getInstance()->changeScene(SCENE_MAP, true);
    // The steps add up to 0.1, 0.6, 1.6 and 2.6 s, all before the cover goes at 3.0 s; each
    // attempt must log one refusal, hence 4 below.
    for (float step : {0.1f, 0.5f, 1.0f, 1.0f}) {
        game.advance(step);
        ButtonLayer::getInstance()->onSave(nullptr);
        EXPECT_EQ(openPhoto(), nullptr);
    }
    EXPECT_EQ(log.count("no photo while the scene is changing"), 4);
    game.advance(0.5f);  // the cover is gone at 3.0 s
    EXPECT_TRUE(EffectLayer::getInstance()->isVisible());
    ButtonLayer::getInstance()->onSave(nullptr);
    EXPECT_NE(openPhoto(), nullptr);
}

}  // namespace
