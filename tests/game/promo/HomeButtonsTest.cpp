// The home screen's rate-us and privacy-policy buttons: their art by language, the host calls
// and the rate-us report.

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "game/language/LanguageManager.h"
#include "game/promo/RateUsView.h"
#include "game/promo/YinSiZhengCeShuPingView.h"
#include "game/screens/HomeView.h"
#include "tests/game/promo/PromoFixture.h"

namespace promo_test {
namespace {

// Starts each test on the home screen with the sample data served. Button pointers must be fetched
// again after homeIn, because it builds the screen anew.
class HomeButtonsTest : public PromoFixture {
protected:
    void SetUp() override {
        // The samples are in place before the game starts, so a request it makes on starting can
        // already be answered.
        serveSamples();
        startGame();
        goHome();
    }
    // The language manager is one shared object, so a language set by a test would otherwise carry
    // over to the next.
    void TearDown() override { LanguageManager::getInstance()->setCurrentLanguage(LANGUAGE_AUTO); }

    // Home built again in the language.
    void homeIn(int language) {
        // The language is set before home is rebuilt because the views take their art from it. The
        // int parameter lets a test pass a number such as 99 that has no button.
        LanguageManager::getInstance()->setCurrentLanguage(static_cast<LANGUAGE_TYPE>(language));
        ScreenManager::getInstance()->changeScene(SCENE_HOME, false);
    }
    static qe::Node* rateButton() {
        auto* view = findKind<RateUsView>(MainLayer::getInstance());
        return view ? view->findUI("common") : nullptr;
    }
    static qe::Node* privacyButtons() {
        auto* view = findKind<YinSiZhengCeShuPingView>(MainLayer::getInstance());
        return view ? view->findUI("yinsizhengce") : nullptr;
    }
    // A button's tag is the language it belongs to, so the result lists the languages shown. The
    // privacy view must exist, as its container is used without a null check.
    static std::vector<int> shownPrivacyTags() {
        std::vector<int> tags;
        for (qe::Node* button : privacyButtons()->getChildren()) {
            if (button->isVisible()) tags.push_back(button->getTag());
        }
        return tags;
    }
    int reportsAt(const std::string& path) const {
        int count = 0;
        for (const auto& request : service_->requests()) count += request.path == path;
        return count;
    }
};

TEST_F(HomeButtonsTest, RateUsOpensTheRatingPageAndReportsThePress) {
    ASSERT_NE(rateButton(), nullptr);
    game().host().clear();
    game().tap(rateButton());
    EXPECT_EQ(game().host().count("onCommon"), 1);
    // The host call is checked right after the tap, but the report travels to the service, so the
    // game is played on until it has arrived.
    ASSERT_TRUE(playUntil([this] { return reportsAt("/v1/api/commentClick") == 1; }));
    for (const auto& request : service_->requests()) {
        if (request.path != "/v1/api/commentClick") continue;
        // The device names no country.
        EXPECT_EQ(request.body,
                  "country=other&app_code=" + KVADManager::getInstance()->getAppCode());
    }
}

// Chinese and English have art of their own; Arabic and German stand for the languages that keep
// the file's picture.
TEST_F(HomeButtonsTest, RateUsIsDrawnInChineseOrEnglishAndOtherwiseAsTheFileHasIt) {
    const std::vector<std::pair<int, std::string>> cases = {
        {LANGUAGE_ZH, "rateus/pingjia_zhongwen.png"},
        {LANGUAGE_EN, "rateus/pingjia_yingwen.png"},
        {LANGUAGE_AR, "rateus/pingjia.png"},
        {LANGUAGE_DE, "rateus/pingjia.png"}};
    for (const auto& [language, picture] : cases) {
        homeIn(language);
        auto* button = dynamic_cast<qe::Sprite*>(rateButton());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getTexture()->getFileName(), picture) << "language " << language;
    }
}

TEST_F(HomeButtonsTest, RateUsTakesOnlyATouchOnItsButton) {
    qe::Node* button = rateButton();
    const qe::Rect box = button->getWorldBoundingBox();
    game().host().clear();
    // This tap misses the button by 60 units to its left. The second attempt starts on the button
    // and ends at that same place, so neither is a full press.
    game().tapAt({box.getMinX() - 60, box.getMidY()});
    // Pressed on it, let go beside it.
    qe::EventDispatcher& touches = qe::Director::getInstance().getEventDispatcher();
    touches.touchBegan(0, box.center());
    frame();
    touches.touchEnded(0, {box.getMinX() - 60, box.getMidY()});
    // Half a second gives a report sent by mistake time to arrive before its absence is checked.
    play(0.5f);
    EXPECT_EQ(game().host().count("onCommon"), 0);
    EXPECT_EQ(reportsAt("/v1/api/commentClick"), 0);
}

TEST_F(HomeButtonsTest, PrivacyShowsTheButtonOfTheLanguageAndOpensThePolicy) {
    for (const int language : {LANGUAGE_ZH, LANGUAGE_EN, LANGUAGE_TH, LANGUAGE_DE}) {
        homeIn(language);
        ASSERT_NE(privacyButtons(), nullptr);
        // Comparing the whole list proves that the other languages' buttons are hidden, not just
        // that this one is visible.
        EXPECT_EQ(shownPrivacyTags(), std::vector<int>{language});
    }
    homeIn(LANGUAGE_EN);
    qe::Node* button = privacyButtons()->getChildByTag(LANGUAGE_EN);
    game().host().clear();
    game().audio().clear();
    game().tap(button);
    EXPECT_EQ(game().host().count("onYinSiZhengCe"), 1);
    EXPECT_TRUE(game().audio().wasEffectPlayed("doudou.mp3"));
    EXPECT_EQ(reportsAt("/v1/api/commentClick"), 0);  // only rate-us reports

    // A touch that starts on the button and ends outside it does nothing.
    const qe::Rect box = button->getWorldBoundingBox();
    qe::EventDispatcher& touches = qe::Director::getInstance().getEventDispatcher();
    touches.touchBegan(0, box.center());
    frame();
    touches.touchEnded(0, {box.getMaxX() + 80, box.getMidY()});
    frame();
    EXPECT_EQ(game().host().count("onYinSiZhengCe"), 1);
}

TEST_F(HomeButtonsTest, ALanguageWithoutAPrivacyButtonShowsNoneAndTakesNoTouch) {
    homeIn(LANGUAGE_EN);
    // The place is taken while the English button is shown, since the next home shows none. The
    // tap then lands where a hidden button might still answer.
    const qe::Vec2 where =
        privacyButtons()->getChildByTag(LANGUAGE_EN)->getWorldBoundingBox().center();
    homeIn(99);
    EXPECT_TRUE(shownPrivacyTags().empty());
    game().host().clear();
    game().tapAt(where);
    EXPECT_EQ(game().host().count("onYinSiZhengCe"), 0);
}

}  // namespace
}  // namespace promo_test
