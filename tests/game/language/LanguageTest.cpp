/*
 * Follows the language from its source to the screen. The device's code or a tap in the chooser
 * sets it in LanguageManager, home is built again, and its bubble shows the picture tagged with
 * that language. The helpers look the views up from the layers at each call, because a switch
 * destroys the old home and the chooser. LanguageManager outlives the tests, so SetUp returns it
 * to the device's language.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "game/frame/LoadingView.h"
#include "game/frame/MainLayer.h"
#include "game/frame/ScreenManager.h"
#include "game/frame/UiLayer.h"
#include "game/fx/EffectLayer.h"
#include "game/language/LanguageManager.h"
#include "game/language/LanguagePaoPaoView.h"
#include "game/language/LanguageView.h"
#include "game/screens/HomeView.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/GameHarness.h"

namespace {

// Looks only at direct children and returns the first of the kind, or null. The parent must not be
// null.
template <class T>
T* childOfKind(const qe::Node* parent) {
    for (qe::Node* child : parent->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
}

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.advance(3.5f);
        // The manager lives for the process: every test starts it again from the device.
        languages->setCurrentLanguage(LANGUAGE_AUTO);
        // This flag is up from a pick until the cover has cleared the old scene, so a test that
        // stopped in between would hand it on to the next.
        languages->setIsXiuGai(false);
    }

    // Null while the current view is not home, or when there is none.
    static HomeView* home() {
        return dynamic_cast<HomeView*>(MainLayer::getInstance()->getUINode());
    }
    // Home built at once, with no cover in front.
    static HomeView* openHome() {
        // Without the cover the scene changes within the call, so home can be looked up right
        // after it.
        ScreenManager::getInstance()->changeScene(SCENE_HOME, false);
        return home();
    }
    // Goes from home to its bubble view and on to the node named "paopao"; null if a step is
    // missing.
    static qe::Node* bubble() {
        HomeView* view = home();
        auto* paopao = view ? childOfKind<LanguagePaoPaoView>(view) : nullptr;
        return paopao ? BaseView::childOf(paopao->getUINode(), "paopao") : nullptr;
    }
    // The tags of the bubble pictures that show.
    static std::vector<int> shownBubbles() {
        // The list is empty both without a bubble and with a bubble that shows nothing, so a test
        // that expects it empty has to check bubble() as well.
        std::vector<int> tags;
        if (qe::Node* paopao = bubble()) {
            for (qe::Node* picture : paopao->getChildren())
                if (picture->isVisible()) tags.push_back(picture->getTag());
        }
        return tags;
    }
    // The chooser hangs on the UI layer, not on home.
    static LanguageView* chooser() { return childOfKind<LanguageView>(UiLayer::getInstance()); }
    void openChooser() {
        qe::Node* paopao = bubble();
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_NE(paopao, nullptr);
        game.tap(paopao);
        game.advance(0.6f);  // popped in
        ASSERT_NE(chooser(), nullptr);
    }
    // The buttons share the name "language" and differ by tag, which is the value of the language.
    // Null while the chooser is closed.
    static qe::Node* button(int tag) {
        LanguageView* view = chooser();
        return view ? BaseView::childOf(view->getUINode(), "language", tag) : nullptr;
    }
    // Every switch hides the banner first, so this counts the switches asked for.
    int switches() { return game.host().count("hideBanner"); }

    qe::test::GameHarness game;
    LanguageManager* languages = LanguageManager::getInstance();
};

TEST_F(LanguageTest, TheDeviceLanguageGivesChineseOrEnglish) {
    struct Case {
        const char* code;
        LANGUAGE_TYPE language;
    };
    // Codes that begin with "zh" give LANGUAGE_ZH, whatever follows. The rest give LANGUAGE_EN,
    // including the empty code, the single letter "z", and "ar", although LANGUAGE_AR can be
    // picked by hand.
    const Case cases[] = {{"zh-TW", LANGUAGE_ZH}, {"zh", LANGUAGE_ZH}, {"zh_CN", LANGUAGE_ZH},
                          {"en-GB", LANGUAGE_EN}, {"fr", LANGUAGE_EN}, {"", LANGUAGE_EN},
                          {"z", LANGUAGE_EN},     {"ar", LANGUAGE_EN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        game.host().setLanguage(c.code);
        const int asked = game.host().count("getLanguage");
        // The opposite language is set first, so a result left from before cannot pass. For
        // "zh-TW" this sets LANGUAGE_EN, and LANGUAGE_AUTO then has to change it to LANGUAGE_ZH.
        languages->setCurrentLanguage(LANGUAGE_ZH == c.language ? LANGUAGE_EN : LANGUAGE_ZH);
        languages->setCurrentLanguage(LANGUAGE_AUTO);
        // One question for the two settings: only LANGUAGE_AUTO asks the host.
        EXPECT_EQ(game.host().count("getLanguage"), asked + 1);
        EXPECT_EQ(languages->getCurrentLanguage(), c.language);
        ASSERT_NE(openHome(), nullptr);
        EXPECT_EQ(shownBubbles(), std::vector<int>{c.language});
    }
}

TEST_F(LanguageTest, APickReloadsHomeBehindTheCoverInThatLanguage) {
    struct Case {
        const char* what;
        LANGUAGE_TYPE pick;
    };
    // English is the current language: picking it again still reloads home.
    const Case cases[] = {{"another language", LANGUAGE_AR}, {"the current one", LANGUAGE_EN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(languages->getCurrentLanguage(), LANGUAGE_EN);
        // A weak reference does not keep the old home alive, so it turns null once the reload has
        // destroyed it.
        qe::WeakRef<qe::Node> oldHome = openHome();
        openChooser();
        ASSERT_NE(button(c.pick), nullptr);
        // Read after home and the chooser are open, so only what the pick causes is counted.
        const int before = switches();
        // Forgets the sounds played so far, so the one checked below comes from the pick.
        game.audio().clear();
        game.tap(button(c.pick));
        EXPECT_TRUE(game.audio().wasEffectPlayed("doudou.mp3"));
        EXPECT_EQ(switches(), before + 1);
        EXPECT_EQ(languages->getCurrentLanguage(), c.pick);
        EXPECT_TRUE(languages->getIsXiuGai());
        // The switch has only begun: the language and the flag are already set, but the cover has
        // just gone up over the old home.
        EXPECT_NE(childOfKind<LoadingView>(EffectLayer::getInstance()), nullptr);
        // The cover clears the old scene, the chooser with it, and the flag.
        game.advance(0.3f);
        EXPECT_FALSE(languages->getIsXiuGai());
        EXPECT_EQ(chooser(), nullptr);
        EXPECT_EQ(oldHome.get(), nullptr);
        game.advance(3.0f);
        EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_HOME);
        ASSERT_NE(home(), nullptr);
        EXPECT_EQ(shownBubbles(), std::vector<int>{c.pick});
        // Still one switch after the reload has finished, so the new home did not start another.
        EXPECT_EQ(switches(), before + 1);
        // The next case begins by requiring LANGUAGE_EN, which is what the device's language gives
        // here.
        languages->setCurrentLanguage(LANGUAGE_AUTO);
    }
}

// A child with a finger on each of two languages picks the one the first finger is on, once.
TEST_F(LanguageTest, TwoFingersOnTheChooserPickOneLanguageOnce) {
    openHome();
    openChooser();
    ASSERT_NE(button(LANGUAGE_AR), nullptr);
    ASSERT_NE(button(LANGUAGE_ZH), nullptr);
    const int before = switches();
    qe::EventDispatcher& touches = qe::Director::getInstance().getEventDispatcher();
    const qe::Vec2 first = button(LANGUAGE_AR)->getWorldBoundingBox().center();
    const qe::Vec2 second = button(LANGUAGE_ZH)->getWorldBoundingBox().center();
    // Finger 0 lands first and owns the chooser until it lifts. A frame runs between the touches,
    // so they do not fall into the same one.
    touches.touchBegan(0, first);
    game.advance(1.0f / 60);
    touches.touchBegan(1, second);
    game.advance(1.0f / 60);
    // The second finger lifts while the first is still down. A chooser that acted on whichever
    // finger lifts first would switch to LANGUAGE_ZH here.
    touches.touchEnded(1, second);
    game.advance(1.0f / 60);
    EXPECT_EQ(switches(), before);  // the second finger picks nothing
    touches.touchEnded(0, first);
    // Long enough for the reload to finish, so a late second switch would be counted too.
    game.advance(3.5f);
    EXPECT_EQ(switches(), before + 1);
    EXPECT_EQ(languages->getCurrentLanguage(), LANGUAGE_AR);
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_HOME);
}

TEST_F(LanguageTest, TheChooserIsModalAndHidesTheEffectLayer) {
    // This time with the cover, so time has to pass before home is there.
    ScreenManager::getInstance()->changeScene(SCENE_HOME, true);
    game.advance(3.5f);
    ASSERT_NE(home(), nullptr);
    EffectLayer* effects = EffectLayer::getInstance();
    // Gives the layer something of its own, so that hiding it can be told from emptying it.
    effects->addParticle("home_start.plist", qe::Vec2{300, 300});
    const std::size_t effectChildren = effects->getChildrenCount();
    ASSERT_GE(effectChildren, 2u);  // the stars' carrier and the particles
    openChooser();
    EXPECT_FALSE(effects->isVisible());
    EXPECT_GE(effects->getChildrenCount(), effectChildren);  // hidden, not removed

    // Neither the start button, nor the bubble, nor an empty spot of the panel does anything.
    qe::Node* start = home()->findUI("start");
    ASSERT_NE(start, nullptr);
    const int before = switches();
    game.tap(start);
    game.tapAt({990, 600});
    game.tapAt({512, 120});
    // The same wait as after the working tap on start further down, so a scene change that had
    // begun would be over by now.
    game.advance(1.5f);
    EXPECT_EQ(switches(), before);
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_HOME);
    // A tap that got through to the bubble would have put a second chooser here.
    EXPECT_EQ(UiLayer::getInstance()->getChildrenCount(), 1u);
    EXPECT_FALSE(languages->getIsXiuGai());

    // Closed: the effects show again and home takes its touches.
    game.tap(BaseView::childOf(chooser()->getUINode(), "close"));
    game.advance(0.6f);
    EXPECT_EQ(chooser(), nullptr);
    EXPECT_TRUE(effects->isVisible());
    EXPECT_EQ(languages->getCurrentLanguage(), LANGUAGE_EN);
    // The start button found earlier is still the right one, since closing the chooser does not
    // reload home.
    game.tap(start);
    game.advance(1.5f);
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_SELECT);
}

TEST_F(LanguageTest, ABubbleTheSceneFileLacksLeavesTheBubbleEmptyAndUntouchable) {
    // A data set whose bubble knows only Chinese and English, in front of the real one.
    qe::test::TempFolder data;
    // The pictures carry the tags 1 and 2, while LANGUAGE_AR has the value 3 and so finds none.
    data.write("language/language_paopao.csb",
               R"({"version":1,"size":[1024,680],"root":{"type":"node","name":"root","children":[)"
               R"({"type":"node","name":"paopao","position":[918,548],"anchor":[0.5,0.5],)"
               R"("size":[170,120],"children":[)"
               R"({"type":"sprite","name":"yuyan","tag":1,"texture":"language/paopao1.png",)"
               R"("position":[85,60]},)"
               R"({"type":"sprite","name":"yuyan","tag":2,"texture":"language/paopao2.png",)"
               R"("position":[85,60]}]}]}})");
    qe::FileUtils& files = qe::FileUtils::getInstance();
    // Read before the root changes, because the search paths below are built from the real folder.
    const std::string root = files.getAssetsRoot();
    files.setAssetsRoot(data.root());
    std::vector<std::string> folders = {root};
    for (const char* folder : {"common", "sound", "particle"})
        folders.push_back(root + "/" + folder);
    // The temporary root holds only the bubble's file, so these paths let the rest still come from
    // the real data.
    files.setSearchPaths(folders);

    languages->setCurrentLanguage(LANGUAGE_AR);
    qe::test::LogCapture log;
    ASSERT_NE(openHome(), nullptr);
    EXPECT_EQ(log.count("has no bubble for language 3"), 1);
    // The bubble's node is there, with both pictures in it, but neither shows and a tap on it
    // opens nothing.
    ASSERT_NE(bubble(), nullptr);
    EXPECT_EQ(bubble()->getChildrenCount(), 2u);
    EXPECT_EQ(shownBubbles(), std::vector<int>{});
    game.tap(bubble());
    game.advance(0.6f);
    EXPECT_EQ(chooser(), nullptr);

    // The same file in a language it has: the bubble shows and opens the chooser.
    languages->setCurrentLanguage(LANGUAGE_ZH);
    ASSERT_NE(openHome(), nullptr);
    EXPECT_EQ(shownBubbles(), std::vector<int>{LANGUAGE_ZH});
    openChooser();
    game.restart();  // back to the real data set
}

}  // namespace
