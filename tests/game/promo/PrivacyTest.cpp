// Everything the game sends the promotion service, over a whole game: only the country, the
// language, the app code and the package, and nothing about the player or the device besides.

#include <map>
#include <set>
#include <string>

#include "engine/input/EventListenerKeyboard.h"
#include "game/frame/ButtonLayer.h"
#include "game/language/LanguageManager.h"
#include "game/promo/KVAppDiTuView.h"
#include "game/promo/KVAppHomeView.h"
#include "game/promo/KVAppTuiChuView.h"
#include "game/promo/KVAppView.h"
#include "game/promo/KVAppZhuAnNiuView.h"
#include "game/promo/RateUsView.h"
#include "game/promo/YinSiZhengCeShuPingView.h"
#include "game/state/DataManager.h"
#include "tests/game/promo/PromoFixture.h"

namespace promo_test {
namespace {

class PrivacyTest : public PromoFixture {
protected:
    void tapFound(qe::Node* node) {
        ASSERT_NE(node, nullptr);
        game().tap(node);
        play(0.5f);
    }
    static KVAppView* wall() { return findKind<KVAppView>(scene()); }
    void closeWall() {
        ASSERT_NE(wall(), nullptr);
        play(0.4f);
        tapFound(wall()->getChildByName("fanhui"));
    }
    // Waits for the home strip's icons, so their downloads are among the requests.
    void stripIcons() {
        ASSERT_TRUE(playUntil([] {
            auto* strip = findKind<KVAppHomeView>(MainLayer::getInstance());
            const auto shown = shownSlots(strip ? strip->findUI("app") : nullptr);
            return shown.size() == 3 && std::all_of(shown.begin(), shown.end(), hasIcon);
        }));
    }
};

TEST_F(PrivacyTest, EveryRequestOfAWholeGameCarriesOnlyWhatTheServiceIsAllowed) {
    serveSamples();
    startGame();
    // The start-up list went out in English (the device said nothing yet); from now on it speaks
    // Brazilian Portuguese.
    game().host().setLanguage("pt-BR");
    game().host().setCountry("BR");
    KVAppManager::getInstance()->setCountry("");
    goHome();
    stripIcons();
    // Home: the strip and its wall, an app, rate-us, privacy.
    auto* strip = findKind<KVAppHomeView>(MainLayer::getInstance());
    ASSERT_NE(strip, nullptr);
    tapFound(strip->findUI("app_btn"));
    play(0.4f);
    tapFound(shownSlots(BaseView::childOf(wall()->findUI("app")->getChildren()[0], "app"))[0]);
    closeWall();
    tapFound(findKind<RateUsView>(MainLayer::getInstance())->findUI("common"));
    tapFound(findKind<YinSiZhengCeShuPingView>(MainLayer::getInstance())
                 ->findUI("yinsizhengce")
                 ->getChildByTag(LanguageManager::getInstance()->getCurrentLanguage()));
    // The exit prompt and its wall.
    MainLayer::getInstance()->onKeyReleased(qe::EventListenerKeyboard::KEY_BACK, nullptr);
    play(0.4f);
    auto* prompt = dynamic_cast<KVAppTuiChuView*>(scene()->getChildByName("tuichu"));
    ASSERT_NE(prompt, nullptr);
    tapFound(BaseView::childOf(prompt->findUI("tuichu"), "gengguo"));
    closeWall();
    tapFound(BaseView::childOf(prompt->findUI("tuichu"), "close"));
    // Both maps with their strips, the button layer's wall.
    for (const int role : {1, 2}) {
        DataManager::getInstance()->setSelectRole(role);
        ScreenManager::getInstance()->changeScene(SCENE_MAP, true);
        play(3.5f);
    }
    tapFound(ButtonLayer::getInstance()->getAppButton()->findUI("app_btn"));
    closeWall();
    // A language change asks for the list again.
    LanguageManager::getInstance()->setCurrentLanguage(LANGUAGE_ZH);
    LanguageManager::getInstance()->setIsXiuGai(true);
    ScreenManager::getInstance()->changeScene(SCENE_HOME, true);
    play(3.5f);
    stripIcons();
    LanguageManager::getInstance()->setCurrentLanguage(LANGUAGE_AUTO);

    const KVADManager* ad = KVADManager::getInstance();
    using Fields = std::map<std::string, std::set<std::string>>;
    // What each request may carry: its form fields and the values each may have.
    const std::map<std::string, Fields> allowed = {
        {"/v1/api/appList", {{"id", {"10"}}, {"country", {"en-US", "zh-CN"}}, {"limit", {"1000"}}}},
        {"/v1/api/moreClick", {{"country", {"pt-BR"}}, {"app_code", {ad->getAppCode()}}}},
        {"/v1/api/commentClick", {{"country", {"pt-BR"}}, {"app_code", {ad->getAppCode()}}}},
        {"/v1/api/checkCode",
         {{"app_code", {ad->getAppCode()}}, {"app_bag", {ad->getPackageId()}}}},
    };
    // Headers libcurl sends on its own, and the addresses the server notes for itself.
    const std::set<std::string> headers = {"Host",           "Accept",      "Content-Type",
                                           "Content-Length", "REMOTE_ADDR", "REMOTE_PORT",
                                           "LOCAL_ADDR",     "LOCAL_PORT"};
    std::map<std::string, int> seen;
    for (const quillora::PromoService::Request& request : service_->requests()) {
        const std::string what = request.method + " " + request.path + " " + request.body;
        for (const auto& [name, value] : request.headers) {
            EXPECT_TRUE(headers.count(name)) << what << ": header " << name << ": " << value;
        }
        EXPECT_EQ(request.headers.find("Host")->second.rfind("127.0.0.1:", 0), 0u) << what;
        if (request.method == "GET") {
            EXPECT_EQ(request.path.rfind("/icons/app", 0), 0u) << what;
            EXPECT_TRUE(request.fields.empty()) << what;
            EXPECT_TRUE(request.body.empty()) << what;
            ++seen["icons"];
            continue;
        }
        ASSERT_EQ(request.method, "POST") << what;
        const auto fields = allowed.find(request.path);
        ASSERT_NE(fields, allowed.end()) << what;
        ++seen[request.path];
        EXPECT_EQ(request.fields.size(), fields->second.size()) << what;
        for (const auto& [name, value] : request.fields) {
            const auto values = fields->second.find(name);
            ASSERT_NE(values, fields->second.end()) << what << ": field " << name;
            EXPECT_TRUE(values->second.count(value)) << what << ": " << name << "=" << value;
        }
    }
    EXPECT_EQ(seen["/v1/api/checkCode"], 1);
    EXPECT_EQ(seen["/v1/api/appList"], 2);
    EXPECT_EQ(seen["/v1/api/moreClick"], 3);
    EXPECT_EQ(seen["/v1/api/commentClick"], 1);
    // Every app's icon once, and the strip's again for the list in the new language.
    EXPECT_GE(seen["icons"], 9);
    EXPECT_GE(game().host().count("onOpenOther"), 1);
}

}  // namespace
}  // namespace promo_test
