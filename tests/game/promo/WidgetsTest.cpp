// The promotion widgets against the local service: filled, icons shown, taps opening apps
// through the host, the app wall, the exit prompt, the button and the map strips.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/frame/ButtonLayer.h"
#include "game/language/LanguageManager.h"
#include "game/promo/KVAppDiTuView.h"
#include "game/promo/KVAppHomeView.h"
#include "game/promo/KVAppTuiChuView.h"
#include "game/promo/KVAppView.h"
#include "game/promo/KVAppZhuAnNiuView.h"
#include "game/screens/Map1View.h"
#include "game/screens/Map2View.h"
#include "game/state/DataManager.h"
#include "tests/game/promo/PromoFixture.h"

namespace promo_test {
namespace {

// Plays the promotion widgets as a player would, with taps, a drag and the back key, and checks
// the scene tree, the links handed to the host and the requests the service recorded. Many tests
// begin with homeWithIcons(), which leaves the home strip filled and unfolded, and then open the
// wall or the exit prompt from there. A slot's tag is the id of its app, so getApp() on the tag
// tells which link a tap should open. The wall and the prompt ignore taps while they slide in, so
// frames must be played between opening one and using it.
qe::Node* findNamed(qe::Node* root, const std::string& name) {
    // A null root is returned as it is, so it reads as "not found".
    if (!root || root->getName() == name) return root;
    for (qe::Node* child : root->getChildren()) {
        if (qe::Node* found = findNamed(child, name)) return found;
    }
    return nullptr;
}

std::string textureFile(const qe::Node* node) {
    // A node that is null or no sprite, and a sprite without a texture, all give an empty name. So
    // does a downloaded icon, whose texture comes from no file.
    auto* sprite = dynamic_cast<const qe::Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->getFileName() : "";
}

// A list of count apps with the local service's icons, as a service with a bigger catalogue
// would send it.
void serveApps(httplib::Server& server, int count, quillora::PromoService& samples) {
    // Registered before samples.install(), because the server takes the first route that matches:
    // this list answers in place of the sample one, while the icons still come from the samples.
    server.Post(
        "/v1/api/appList", [count](const httplib::Request& request, httplib::Response& reply) {
            // The port is not known in advance, so the addresses are built from the host the
            // client asked.
            const std::string base = "http://" + request.get_header_value("Host") + "/";
            std::string apps;
            for (int i = 1; i <= count; ++i) {
                // The icons repeat after six: app 6 gets app6.png, app 7 app1.png again, and app
                // 13 app1.png too.
                apps += std::string(i > 1 ? "," : "") + "{\"app_bag\":\"p" + std::to_string(i) +
                        "\",\"app_name\":\"App " + std::to_string(i) + "\",\"app_url\":\"" + base +
                        "apps/p" + std::to_string(i) + "\",\"app_image\":\"" + base + "icons/app" +
                        std::to_string((i - 1) % 6 + 1) + ".png\"}";
            }
            reply.set_content("{\"data\":{\"apps\":[" + apps + "]}}", "application/json");
        });
    samples.install(server);
}

class WidgetsTest : public PromoFixture {
protected:
    KVAppManager* apps = KVAppManager::getInstance();

    // The game at home against the sample service, its strip filled with icons.
    void homeWithIcons() {
        serveSamples();
        startGame();
        goHome();
        ASSERT_NE(homeStrip(), nullptr);
        ASSERT_TRUE(playUntil([this] {
            // The count is part of the condition because all_of holds for an empty list, which
            // would end the wait before a slot is filled.
            const auto shown = shownSlots(stripGroup());
            return shown.size() == 3 && std::all_of(shown.begin(), shown.end(), hasIcon);
        }));
        play(0.5f);  // the strip has unfolded
    }
    static KVAppHomeView* homeStrip() {
        // The search stops at the first match, and the button layer's KVAppZhuAnNiuView also
        // passes as a KVAppHomeView. If that is what was found, the answer is null rather than the
        // wrong widget.
        KVAppHomeView* strip = findKind<KVAppHomeView>(MainLayer::getInstance());
        return dynamic_cast<KVAppZhuAnNiuView*>(strip) ? nullptr : strip;
    }
    static qe::Node* stripGroup() {
        KVAppHomeView* strip = homeStrip();
        return strip ? strip->findUI("app") : nullptr;
    }
    static KVAppView* wall() { return findKind<KVAppView>(scene()); }
    static KVAppTuiChuView* prompt() {
        // Looks just among the scene's direct children. Null when no child has the name, which is
        // how the tests tell that the prompt has closed.
        return dynamic_cast<KVAppTuiChuView*>(scene()->getChildByName("tuichu"));
    }
    void back() {
        // Handed straight to the main layer, past the event dispatcher.
        MainLayer::getInstance()->onKeyReleased(qe::EventListenerKeyboard::KEY_BACK, nullptr);
    }
    // Waits for the wall's rows and their icons.
    bool wallFilled() {
        // The wall is looked up afresh on each try, so this may be called before it exists.
        return playUntil([] {
            KVAppView* view = wall();
            qe::Node* page = view ? view->findUI("app") : nullptr;
            // Without rows the loop below would find nothing missing and report an empty wall as
            // filled.
            if (!page || page->getChildren().empty()) return false;
            for (qe::Node* row : page->getChildren()) {
                for (qe::Node* slot : shownSlots(BaseView::childOf(row, "app"))) {
                    if (!hasIcon(slot)) return false;
                }
            }
            // Opacity stays below 255 during the slide-in, so from here on the wall also takes
            // taps.
            return view->getOpacity() == 255;
        });
    }
    std::vector<int> shownPerRow() {
        std::vector<int> counts;
        // The wall must be open: neither it nor its page is checked for null.
        for (qe::Node* row : wall()->findUI("app")->getChildren()) {
            counts.push_back(static_cast<int>(shownSlots(BaseView::childOf(row, "app")).size()));
        }
        return counts;
    }
    // Counts from the host's last clear(), so a test clears the record before the tap it wants to
    // measure.
    int opened() { return game().host().count("onOpenOther"); }
};

TEST_F(WidgetsTest, HomeStripShowsAppsWithTheirIconsAndATapOpensOne) {
    homeWithIcons();
    for (qe::Node* slot : shownSlots(stripGroup())) {
        const KVAPP_TYPE app = apps->getApp(slot->getTag());
        // Id 0 would mean that the slot's tag names no app in the list.
        ASSERT_NE(app.id, 0);
        EXPECT_EQ(dynamic_cast<qe::Label*>(slot->getChildByName("name"))->getString(), app.name);
        qe::Node* icon = slot->getChildByName("icon");
        // The downloaded picture, drawn 80 points wide, not the placeholder from the file.
        EXPECT_EQ(textureFile(icon), "");
        // The drawn width is the picture's own width times its scale, so a picture 160 wide would
        // need a scale of 0.5.
        EXPECT_FLOAT_EQ(icon->getContentSize().width * icon->getScaleX(), 80);
    }
    qe::Node* slot = shownSlots(stripGroup()).front();
    game().host().clear();
    game().audio().clear();
    game().tap(slot);
    ASSERT_EQ(opened(), 1);
    EXPECT_EQ(game().host().calls().back().args.front(), apps->getApp(slot->getTag()).url);
    EXPECT_TRUE(game().audio().wasEffectPlayed("click_btn.mp3"));
}

TEST_F(WidgetsTest, TheStripsRandomChoicesLeaveTheGamesOwnSequenceAsItIs) {
    homeWithIcons();
    std::srand(7);
    // If a fill drew even one number from std::rand(), the value taken next would be a later one
    // in the sequence for seed 7, not the first, and the comparison after reseeding would fail.
    for (int fill = 0; fill < 5; ++fill) homeStrip()->addApp(stripGroup(), true, 0);
    const int next = std::rand();
    std::srand(7);
    EXPECT_EQ(std::rand(), next);
}

TEST_F(WidgetsTest, TheAppWallOpensFromTheHomeStripAndClosesWithItsBackButton) {
    homeWithIcons();
    // The number of requests so far is also the index of the next one, used below to look at the
    // first request the tap caused.
    const int reports = static_cast<int>(service_->requests().size());
    // Without a visible banner to begin with, its return at the end would prove nothing.
    ASSERT_TRUE(DataManager::getInstance()->getBannerVisible());
    game().tap(homeStrip()->findUI("app_btn"));
    ASSERT_NE(wall(), nullptr);
    EXPECT_FALSE(DataManager::getInstance()->getBannerVisible());
    ASSERT_TRUE(wallFilled());
    // The six apps left after the game itself fit in one row.
    EXPECT_EQ(shownPerRow(), std::vector<int>{6});
    ASSERT_TRUE(playUntil([&] { return static_cast<int>(service_->requests().size()) > reports; }));
    EXPECT_EQ(service_->requests()[reports].path, "/v1/api/moreClick");

    qe::Node* slot =
        shownSlots(BaseView::childOf(wall()->findUI("app")->getChildren()[0], "app"))[2];
    game().host().clear();
    game().tap(slot);
    ASSERT_EQ(opened(), 1);
    EXPECT_EQ(game().host().calls().back().args.front(), apps->getApp(slot->getTag()).url);

    game().tap(wall()->getChildByName("fanhui"));
    // The wall is removed once its closing has played out, not at the tap.
    play(0.4f);
    EXPECT_EQ(wall(), nullptr);
    // The banner that showed before comes back.
    EXPECT_TRUE(DataManager::getInstance()->getBannerVisible());
}

TEST_F(WidgetsTest, ThirteenAppsMakeThreeRowsAndADragScrollsWithoutOpeningOne) {
    // Has to exist before serveApps(), which installs its routes after the list route.
    service_ = std::make_unique<quillora::PromoService>(QUILLORA_BUILD_ASSETS_DIR, "x");
    serveApps(server_, 13, *service_);
    listen();
    startGame();
    goHome();
    // None of the thirteen has the game's own package, so the client keeps them all.
    ASSERT_TRUE(playUntil([this] { return apps->getAppList().size() == 13; }));
    auto* view = KVAppView::create();
    ASSERT_NE(view, nullptr);
    scene()->addChild(view);
    ASSERT_TRUE(wallFilled());
    // Six slots to a row: 13 = 6 + 6 + 1, with the unused slots of the last row hidden.
    EXPECT_EQ(shownPerRow(), (std::vector<int>{6, 6, 1}));

    auto* scroll = dynamic_cast<qe::ScrollView*>(view->getChildByName("scroll_view"));
    ASSERT_NE(scroll, nullptr);
    const float top = scroll->getContentOffset().y;
    qe::Node* slot = shownSlots(BaseView::childOf(view->findUI("app")->getChildren()[0], "app"))[0];
    const qe::Vec2 from = slot->getWorldBoundingBox().center();
    qe::EventDispatcher& touches = qe::Director::getInstance().getEventDispatcher();
    game().host().clear();
    touches.touchBegan(0, from);
    for (int i = 1; i <= 10; ++i) {
        frame();
        // 15 points a frame, up to 150 in the tenth, so the scroll view sees a steady drag and not
        // one jump.
        touches.touchMoved(0, from + qe::Vec2{0, 15.0f * i});
    }
    touches.touchEnded(0, from + qe::Vec2{0, 150});
    // A second passes before the check, so an app opened late would be counted too.
    play(1);
    EXPECT_EQ(opened(), 0);
    EXPECT_GT(scroll->getContentOffset().y, top);
    // A short wobble of the finger is still a tap.
    qe::Node* lower =
        shownSlots(BaseView::childOf(view->findUI("app")->getChildren()[1], "app"))[0];
    // Taken after the drag, because the row has moved on screen with the scrolled content.
    const qe::Vec2 at = lower->getWorldBoundingBox().center();
    touches.touchBegan(0, at);
    frame();
    // About 7 points from where the finger went down, against 150 in the drag.
    touches.touchMoved(0, at + qe::Vec2{5, 5});
    frame();
    touches.touchEnded(0, at + qe::Vec2{5, 5});
    frame();
    // The record was not cleared since the drag, which opened nothing, so this one call belongs to
    // the wobbling tap.
    EXPECT_EQ(opened(), 1);
}

TEST_F(WidgetsTest, TapsDuringTheSlideInDoNothing) {
    homeWithIcons();
    game().host().clear();
    game().tap(homeStrip()->findUI("app_btn"));
    KVAppView* view = wall();
    ASSERT_NE(view, nullptr);
    // Just short of the 255 that marks the end of the slide-in.
    EXPECT_EQ(view->getOpacity(), 254);
    // Still sliding in: neither a slot nor the back button takes the tap.
    qe::Node* row = view->findUI("app")->getChildren()[0];
    game().tap(shownSlots(BaseView::childOf(row, "app"))[0]);
    game().tap(view->getChildByName("fanhui"));
    // Long enough for the slide-in to end and for a wrongly accepted tap to have closed the wall.
    play(0.5f);
    EXPECT_EQ(wall(), view);
    EXPECT_EQ(opened(), 0);
    // The same tap that was ignored above now closes the wall, so it was the timing and not the
    // position that made it fail.
    game().tap(view->getChildByName("fanhui"));
    play(0.4f);
    EXPECT_EQ(wall(), nullptr);

    back();
    ASSERT_NE(prompt(), nullptr);
    // No frame has been played since the prompt opened, so it is still sliding in and must not
    // quit the game.
    game().tap(BaseView::childOf(prompt()->findUI("tuichu"), "tuichu"));
    EXPECT_FALSE(qe::Director::getInstance().isEnded());
    play(0.4f);
    EXPECT_NE(prompt(), nullptr);
}

TEST_F(WidgetsTest, TheBackKeyOpensOneExitPromptThatClosesOrOpensTheWall) {
    homeWithIcons();
    back();
    // The second press finds the prompt already there and must not put another on top.
    back();
    int prompts = 0;
    // Each comparison adds 0 or 1. Counting is needed because prompt() would return one node even
    // if there were two.
    for (qe::Node* child : scene()->getChildren()) prompts += child->getName() == "tuichu";
    EXPECT_EQ(prompts, 1);
    KVAppTuiChuView* exit = prompt();
    ASSERT_NE(exit, nullptr);
    // Three nodes share the name "tuichu": the prompt on the scene, the frame inside it, and the
    // quit button inside the frame.
    qe::Node* frameNode = exit->findUI("tuichu");
    // The device speaks English: the English art.
    EXPECT_EQ(textureFile(frameNode), "kvad/kvad_hengping/tuichu/kuang2.png");
    EXPECT_EQ(textureFile(BaseView::childOf(frameNode, "tuichu")),
              "kvad/kvad_hengping/tuichu/tuichu1.png");
    ASSERT_TRUE(playUntil([&] {
        const auto shown = shownSlots(BaseView::childOf(frameNode, "app"));
        // Both are needed before the taps below: the slide-in must be over, and the three slots
        // must have their apps and icons.
        return exit->getOpacity() == 255 && shown.size() == 3 &&
               std::all_of(shown.begin(), shown.end(), hasIcon);
    }));
    EXPECT_FALSE(DataManager::getInstance()->getBannerVisible());

    game().host().clear();
    game().tap(shownSlots(BaseView::childOf(frameNode, "app"))[0]);
    EXPECT_EQ(opened(), 1);
    game().tap(BaseView::childOf(frameNode, "gengguo"));
    ASSERT_NE(wall(), nullptr);
    game().tap(BaseView::childOf(frameNode, "close"));  // the wall on top takes this one
    play(0.4f);
    EXPECT_NE(prompt(), nullptr);
    game().tap(wall()->getChildByName("fanhui"));
    play(0.4f);
    EXPECT_EQ(wall(), nullptr);
    // With the wall gone, the same tap now reaches the prompt and closes it.
    game().tap(BaseView::childOf(frameNode, "close"));
    play(0.4f);
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_TRUE(DataManager::getInstance()->getBannerVisible());
    // Closing the prompt must not count as quitting.
    EXPECT_FALSE(qe::Director::getInstance().isEnded());
}

TEST_F(WidgetsTest, TheExitPromptsQuitButtonEndsTheApplication) {
    homeWithIcons();
    back();
    // Lets the slide-in finish; a tap before that is ignored and the application would go on.
    play(0.4f);
    game().tap(BaseView::childOf(prompt()->findUI("tuichu"), "tuichu"));
    EXPECT_TRUE(qe::Director::getInstance().isEnded());
}

TEST_F(WidgetsTest, TheButtonLayersButtonOpensTheWallAndFollowsALanguageChange) {
    serveSamples();
    startGame();
    // The layer lives for the process: a second run of the game finds the button built.
    game().restart();
    goHome();
    ButtonLayer* buttons = ButtonLayer::getInstance();
    KVAppZhuAnNiuView* button = buttons->getAppButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getName(), "kvapp_button");
    EXPECT_EQ(textureFile(button->findUI("app_btn")), "kvad/kvad_hengping/app_home1.png");
    DataManager::getInstance()->setSelectRole(1);
    ScreenManager::getInstance()->changeScene(SCENE_MAP, false);
    play(0.5f);
    // Folded on the map, one step (80 + 10 margin) and 20 below the gear (the map button is
    // hidden there).
    const qe::Node* gear = findNamed(buttons, "mainbtn_set_on");
    ASSERT_NE(gear, nullptr);
    const qe::Vec2 home = gear->getParent()->getPosition();
    EXPECT_FLOAT_EQ(button->getPositionX(), home.x);
    EXPECT_FLOAT_EQ(button->getPositionY(), home.y - 110);
    // Its star moves on every 0.5 s.
    const int gunDong = button->getGunDongIndex();
    // Longer than one step, so the star moves at least once wherever in its half second the wait
    // begins.
    play(0.75f);
    EXPECT_NE(button->getGunDongIndex(), gunDong);
    game().tap(button->findUI("app_btn"));
    ASSERT_NE(wall(), nullptr);
    // The wall's back button takes no tap until the slide-in is over.
    play(0.4f);
    game().tap(wall()->getChildByName("fanhui"));
    play(0.4f);

    // Chinese picked in the chooser: the next switch asks for the apps in Chinese.
    const std::size_t asked = service_->requests().size();
    LanguageManager::getInstance()->setCurrentLanguage(LANGUAGE_ZH);
    LanguageManager::getInstance()->setIsXiuGai(true);
    ScreenManager::getInstance()->changeScene(SCENE_HOME, true);
    play(0.4f);
    // The apps fetched in English are dropped with the switch, before the check below waits for
    // the new request.
    EXPECT_TRUE(apps->getAppList().empty());
    EXPECT_EQ(apps->getCountry(), "zh-CN");
    EXPECT_EQ(textureFile(button->findUI("app_btn")), "kvad/kvad_hengping/app_home1_z.png");
    ASSERT_TRUE(playUntil([&] {
        const auto requests = service_->requests();
        // Starts at the requests made after the language was picked; the earlier ones are skipped.
        for (std::size_t i = asked; i < requests.size(); ++i) {
            if (requests[i].body == "id=10&country=zh-CN&limit=1000") return true;
        }
        return false;
    }));
    // The language manager outlives the test, and other tests here expect the art for the device's
    // own language.
    LanguageManager::getInstance()->setCurrentLanguage(LANGUAGE_AUTO);
}

TEST_F(WidgetsTest, TheMapsShowOneAppInTheirStripAndATapOpensIt) {
    serveSamples();
    startGame();
    goHome();
    for (const int role : {1, 2}) {
        DataManager::getInstance()->setSelectRole(role);
        ScreenManager::getInstance()->changeScene(SCENE_MAP, false);
        auto* map = dynamic_cast<BaseView*>(MainLayer::getInstance()->getUINode());
        ASSERT_NE(map, nullptr);
        KVAppDiTuView* strip = findKind<KVAppDiTuView>(map);
        ASSERT_NE(strip, nullptr) << "role " << role;
        // The strip hangs in the map's own node, not over it on the scene.
        EXPECT_EQ(strip->getParent(), map->getUINode());
        EXPECT_EQ(strip->getPosition(), role == 1 ? qe::Vec2(172, 274) : qe::Vec2(729, 114));
        qe::Node* group = strip->findUI("app");
        ASSERT_TRUE(playUntil([&] {
            const auto shown = shownSlots(group);
            // One slot exactly, where the home strip and the exit prompt show three. The size
            // check also guards the index.
            return shown.size() == 1 && hasIcon(shown[0]);
        })) << "role "
            << role;
        play(2);  // the girl's panorama has settled
        game().host().clear();
        // Read right before the tap, so that the link is compared with the app on show at that
        // moment.
        const int tag = shownSlots(group)[0]->getTag();
        // The tap goes to the group as a whole and must still open the app in its single visible
        // slot.
        game().tap(group);
        ASSERT_EQ(opened(), 1) << "role " << role;
        EXPECT_EQ(game().host().calls().back().args.front(), apps->getApp(tag).url);
    }
}

}  // namespace
}  // namespace promo_test
