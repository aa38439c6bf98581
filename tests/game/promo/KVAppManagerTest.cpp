// The promotion client against a service on 127.0.0.1, with the game running around it.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/FileUtils.h"
#include "game/promo/KVAppIconDecoder.h"
#include "game/promo/KVAppView.h"
#include "game/promo/KVRateUsManager.h"
#include "game/screens/HomeView.h"
#include "tests/game/promo/PromoFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace promo_test {
namespace {

std::string appEntry(const std::string& bag, const std::string& url, const std::string& image) {
    return "{\"app_bag\":\"" + bag + "\",\"app_name\":\"" + bag + "\",\"app_url\":\"" + url +
           "\",\"app_image\":\"" + image + "\"}";
}
std::string appList(const std::vector<std::string>& entries) {
    std::string apps;
    for (const std::string& entry : entries) apps += (apps.empty() ? "" : ",") + entry;
    return "{\"data\":{\"apps\":[" + apps + "]}}";
}

// Holds icon decodes at a gate until it is opened; tells on which thread they ran. Shared with
// the decoding threads, which may outlive the test.
struct HeldDecodes {
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    bool open = false;
    std::atomic<int> entered{0};
    std::atomic<std::thread::id> thread;
    // What the first decode gives instead of the icon, so that it can be told apart.
    std::string firstResult;
};

class KVAppManagerTest : public PromoFixture {
protected:
    KVAppManager* apps = KVAppManager::getInstance();
    KVADManager* ad = KVADManager::getInstance();
    std::shared_ptr<HeldDecodes> held = std::make_shared<HeldDecodes>();

    ~KVAppManagerTest() override {
        openHeldDecodes();
        apps->setIconDecode(nullptr);
    }

    // Icons are decoded only once openHeldDecodes() is called.
    void holdIconDecodes() {
        apps->setIconDecode([held = held](const std::string& bytes, std::string& why) {
            held->thread = std::this_thread::get_id();
            const bool first = ++held->entered == 1;
            held->opened.wait();
            return KVAppIconDecoder::decode(
                first && !held->firstResult.empty() ? held->firstResult : bytes, why);
        });
    }
    void openHeldDecodes() {
        if (held->open) return;
        held->open = true;
        held->gate.set_value();
    }
    // The slots of the home strip that show an app.
    static std::vector<qe::Node*> stripSlots() {
        auto* view = findKind<KVAppBaseView>(MainLayer::getInstance());
        return view ? shownSlots(view->findUI("app")) : std::vector<qe::Node*>{};
    }
    // The apps of the strip's slots have their icons.
    bool stripIconsArrived() const {
        const std::vector<qe::Node*> slots = stripSlots();
        return !slots.empty() && std::all_of(slots.begin(), slots.end(), [this](qe::Node* slot) {
            return apps->getApp(slot->getTag()).image;
        });
    }
    std::size_t iconRequests() const {
        std::size_t count = 0;
        for (const auto& request : service_->requests())
            count += request.path.rfind("/icons/", 0) == 0;
        return count;
    }

    bool listArrived() {
        return playUntil([this] { return apps->getReady() && !apps->getAppList().empty(); });
    }
    // The bodies the service received at path, in order.
    std::vector<std::string> bodiesAt(const std::string& path) const {
        std::vector<std::string> bodies;
        for (const auto& request : service_->requests()) {
            if (request.path == path) bodies.push_back(request.body);
        }
        return bodies;
    }
};

TEST_F(KVAppManagerTest, StartUpAsksForTheListAndChecksIn) {
    serveSamples();
    startGame();
    ASSERT_TRUE(listArrived());
    ASSERT_TRUE(playUntil([this] { return bodiesAt("/v1/api/checkCode").size() == 1; }));
    // The device says nothing of its language: the list is asked for in English.
    EXPECT_EQ(bodiesAt("/v1/api/appList"),
              std::vector<std::string>{"id=10&country=en-US&limit=1000"});
    EXPECT_EQ(bodiesAt("/v1/api/checkCode"),
              std::vector<std::string>{"app_code=" + ad->getAppCode() +
                                       "&app_bag=" + ad->getPackageId()});
    EXPECT_EQ(ad->getAppCode().size(), 8u);
    EXPECT_EQ(ad->getPackageId(), "com.grumkin.Quillora");
}

TEST_F(KVAppManagerTest, TheListLeavesOutTheAppItselfAndItsIdsStillCountIt) {
    serveSamples();
    startGame();
    ASSERT_TRUE(listArrived());
    std::vector<int> ids;
    for (const KVAPP_TYPE& app : apps->getAppList()) ids.push_back(app.id);
    // The service lists the game itself second.
    EXPECT_EQ(ids, (std::vector<int>{1, 3, 4, 5, 6, 7}));
    EXPECT_EQ(apps->getApp(3).name, "Ponies");
    EXPECT_EQ(apps->getApp(2).id, 0);
    EXPECT_TRUE(apps->getApp(2).name.empty());
}

TEST_F(KVAppManagerTest, AListOfOnlyTheAppItselfIsEmptyAndAskedForAgain) {
    std::atomic<int> asked{0};
    const std::string own = ad->getPackageId();
    server_.Post("/v1/api/appList", [&](const httplib::Request&, httplib::Response& reply) {
        ++asked;
        reply.set_content(appList({appEntry(own, "http://127.0.0.1/", "")}), "application/json");
    });
    listen();
    startGame();
    goHome();
    // The home strip finds the list empty and asks again every second.
    ASSERT_TRUE(playUntil([&] { return asked >= 3 && apps->getReady(); }));
    EXPECT_TRUE(apps->getAppList().empty());
}

TEST_F(KVAppManagerTest, ReportsCarryTheServicesCountryValue) {
    serveSamples();
    startGame();
    ASSERT_TRUE(listArrived());
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"AF", "fa_AF"}, {"ZZ", "other"}, {"", "other"}, {"BR", "pt-BR"}, {"RU", "RU"}};
    std::size_t sent = 0;
    for (const auto& [hostCountry, value] : cases) {
        ad->onNewRun();
        game().host().setCountry(hostCountry);
        apps->onClickAppHttp();
        KVRateUsManager::getInstance()->onClickRateUsHttp();
        ++sent;
        // The two reports travel side by side: either may come in first.
        ASSERT_TRUE(playUntil([&] {
            return bodiesAt("/v1/api/moreClick").size() == sent &&
                   bodiesAt("/v1/api/commentClick").size() == sent;
        }));
        const std::string body = "country=" + value + "&app_code=" + ad->getAppCode();
        EXPECT_EQ(bodiesAt("/v1/api/moreClick").back(), body) << hostCountry;
        EXPECT_EQ(bodiesAt("/v1/api/commentClick").back(), body) << hostCountry;
    }
}

TEST_F(KVAppManagerTest, TheListIsAskedForInTheDevicesLanguage) {
    serveSamples();
    startGame();
    ASSERT_TRUE(listArrived());
    game().host().setLanguage("pt-BR");
    apps->setCountry("");  // asked from the host again
    apps->onLoadAppHttp();
    ASSERT_TRUE(playUntil([&] { return bodiesAt("/v1/api/appList").size() == 2; }));
    EXPECT_EQ(bodiesAt("/v1/api/appList").back(), "id=10&country=pt-BR&limit=1000");
}

TEST_F(KVAppManagerTest, TwoWidgetsNeverDownloadTwoIconsAtOnce) {
    serveSamples();
    std::atomic<int> inFlight{0}, most{0}, downloads{0};
    // Every icon takes a while, so a second download would overlap the first.
    server_.set_pre_routing_handler([&](const httplib::Request& request, httplib::Response&) {
        if (request.path.rfind("/icons/", 0) == 0) {
            const int now = ++inFlight;
            most = std::max(most.load(), now);
            ++downloads;
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            --inFlight;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    startGame();
    goHome();
    ASSERT_TRUE(listArrived());
    // The home strip and the app wall both poll for icons.
    KVAppView* wall = KVAppView::create();
    ASSERT_NE(wall, nullptr);
    scene()->addChild(wall);
    ASSERT_TRUE(playUntil([&] {
        for (const KVAPP_TYPE& app : apps->getAppList()) {
            if (!app.image) return false;
        }
        return true;
    }));
    EXPECT_EQ(most, 1);
    // Each icon once: the image stays with its app.
    EXPECT_EQ(downloads, 6);
}

TEST_F(KVAppManagerTest, AnIconIsDecodedOffTheFrameThreadWhileFramesGoOn) {
    serveSamples();
    holdIconDecodes();
    startGame();
    goHome();
    ASSERT_TRUE(listArrived());
    ASSERT_TRUE(playUntil([&] { return held->entered == 1; }));
    // The decode is held: frames go on, the strip keeps polling, and the next download waits.
    const unsigned long long before = qe::Director::getInstance().getTotalFrames();
    play(2);
    EXPECT_EQ(qe::Director::getInstance().getTotalFrames() - before, 120u);
    EXPECT_TRUE(apps->getIconBusy());
    EXPECT_EQ(iconRequests(), 1u);
    EXPECT_EQ(held->entered, 1);
    const std::vector<qe::Node*> slots = stripSlots();
    ASSERT_EQ(slots.size(), 3u);
    for (qe::Node* slot : slots) {
        EXPECT_FALSE(hasIcon(slot));
        EXPECT_FALSE(apps->getApp(slot->getTag()).image);
    }

    openHeldDecodes();
    ASSERT_TRUE(playUntil([&] { return std::all_of(slots.begin(), slots.end(), hasIcon); }));
    EXPECT_NE(held->thread.load(), std::this_thread::get_id());
    EXPECT_EQ(iconRequests(), 3u);
}

TEST_F(KVAppManagerTest, AnIconStillDecodingWhenItsListIsClearedIsDropped) {
    serveSamples();
    const qe::test::TempFolder folder;
    qe::RefPtr<qe::Image> marker = qe::Image::createBlank(7, 5);
    ASSERT_TRUE(marker->saveToPNG(folder.path("marker.png")));
    const auto markerBytes = qe::FileUtils::readFile(folder.path("marker.png"));
    ASSERT_TRUE(markerBytes);
    held->firstResult.assign(markerBytes->begin(), markerBytes->end());
    holdIconDecodes();
    startGame();
    goHome();
    ASSERT_TRUE(listArrived());
    ASSERT_TRUE(playUntil([&] { return held->entered == 1; }));
    // A language change: the list goes and is asked for again, while the icon is decoding.
    qe::test::LogCapture log;
    apps->clearAppList();
    apps->onLoadAppHttp();
    ASSERT_TRUE(listArrived());
    play(0.5f);
    EXPECT_TRUE(apps->getIconBusy());
    EXPECT_EQ(iconRequests(), 1u);

    openHeldDecodes();
    ASSERT_TRUE(playUntil([&] { return stripIconsArrived(); }));
    // The strip's icons were each downloaded again for the new list; the old one went nowhere,
    // and it was no failure either.
    EXPECT_EQ(iconRequests(), 4u);
    const std::vector<KVAPP_TYPE>& list = apps->getAppList();
    EXPECT_TRUE(std::none_of(list.begin(), list.end(), [](const KVAPP_TYPE& app) {
        return app.image && app.image->getWidth() == 7;
    }));
    EXPECT_EQ(log.count("the icon of app"), 0);
}

TEST_F(KVAppManagerTest, AnIdleKitSendsNothingAndItsWidgetsStayEmpty) {
    serveSamples();
    startGame("");
    goHome();
    for (int i = 0; i < 5 * 60; ++i) {
        frame();
        ASSERT_EQ(KVHttpManager::getInstance()->pendingCount(), 0u);
    }
    EXPECT_TRUE(service_->requests().empty());
    auto* view = dynamic_cast<HomeView*>(MainLayer::getInstance()->getUINode());
    ASSERT_NE(view, nullptr);
    auto* strip = findKind<KVAppBaseView>(view);
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(shownSlots(BaseView::childOf(strip->getUINode(), "app")).empty());
}

TEST_F(KVAppManagerTest, OnlyWebAndStoreLinksAreHandedToTheHost) {
    const std::vector<std::string> links = {"http://127.0.0.1/a", "market://details?id=b",
                                            "javascript:alert(1)", "", "file:///etc/passwd"};
    server_.Post("/v1/api/appList", [&](const httplib::Request&, httplib::Response& reply) {
        std::vector<std::string> entries;
        for (std::size_t i = 0; i < links.size(); ++i) {
            entries.push_back(appEntry("p" + std::to_string(i), links[i], ""));
        }
        reply.set_content(appList(entries), "application/json");
    });
    listen();
    startGame();
    ASSERT_TRUE(listArrived());
    qe::test::LogCapture log;
    game().host().clear();
    for (int id = 1; id <= static_cast<int>(links.size()); ++id) apps->clickApp(id);
    ASSERT_EQ(game().host().count("onOpenOther"), 2);
    EXPECT_EQ(game().host().calls()[0].args, std::vector<std::string>{links[0]});
    EXPECT_EQ(game().host().calls()[1].args, std::vector<std::string>{links[1]});
    EXPECT_EQ(log.count("is not opened"), 3);
    EXPECT_EQ(log.count("javascript:alert"), 0);  // the link itself is never logged
}

}  // namespace
}  // namespace promo_test
