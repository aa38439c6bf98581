// The promotion client against a service on 127.0.0.1, with the game running around it.

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "game/promo/KVAppView.h"
#include "game/promo/KVRateUsManager.h"
#include "game/screens/HomeView.h"
#include "tests/game/promo/PromoFixture.h"
#include "tests/support/LogCapture.h"

namespace promo_test {
namespace {

// Runs the promotion client inside a live game and checks it from both ends: the requests the
// server received, and what the client or the host then holds. A test puts up its routes, either
// the sample service's or a handler of its own, starts the game, and plays frames until an
// expected state shows. The client and its data are singletons shared with the game, so the tests
// read and steer the same objects the widgets use. The two JSON builders insert their arguments
// unescaped, so the text passed in must already be fit for a JSON string.
std::string appEntry(const std::string& bag, const std::string& url, const std::string& image) {
    return "{\"app_bag\":\"" + bag + "\",\"app_name\":\"" + bag + "\",\"app_url\":\"" + url +
           "\",\"app_image\":\"" + image + "\"}";
}
// A comma goes in front of each entry but the first, which is told by apps still being empty. No
// entries at all give a valid empty array.
std::string appList(const std::vector<std::string>& entries) {
    std::string apps;
    for (const std::string& entry : entries) apps += (apps.empty() ? "" : ",") + entry;
    return "{\"data\":{\"apps\":[" + apps + "]}}";
}

class KVAppManagerTest : public PromoFixture {
protected:
    KVAppManager* apps = KVAppManager::getInstance();
    KVADManager* ad = KVADManager::getInstance();

    bool listArrived() {
        // Ready alone does not mean there are apps: a list holding just the game itself ends up
        // ready and empty, and this would then wait out the ten seconds and return false.
        return playUntil([this] { return apps->getReady() && !apps->getAppList().empty(); });
    }
    // The bodies the service received at path, in order.
    std::vector<std::string> bodiesAt(const std::string& path) const {
        std::vector<std::string> bodies;
        // Needs service_, which serveSamples() creates; the tests here that post their own list
        // route do not set it and must count in their handler.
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
    // The whole vector is compared, so a second check-in would fail here as surely as a wrong
    // body.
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
    // The lookup goes by id, not by place: id 3 is the second element of the trimmed list.
    EXPECT_EQ(apps->getApp(3).name, "Ponies");
    // The id of the entry left out yields an app with id 0 and no name, so callers can test the id
    // for "not found".
    EXPECT_EQ(apps->getApp(2).id, 0);
    EXPECT_TRUE(apps->getApp(2).name.empty());
}

TEST_F(KVAppManagerTest, AListOfOnlyTheAppItselfIsEmptyAndAskedForAgain) {
    // Counted on a server thread and read from the game loop, hence atomic.
    std::atomic<int> asked{0};
    const std::string own = ad->getPackageId();
    server_.Post("/v1/api/appList", [&](const httplib::Request&, httplib::Response& reply) {
        ++asked;
        reply.set_content(appList({appEntry(own, "http://127.0.0.1/", "")}), "application/json");
    });
    // Must come before startGame(), whose address takes the port from the server thread created
    // here.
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
    // ZZ and an empty country both become "other", while RU is sent as it is.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"AF", "fa_AF"}, {"ZZ", "other"}, {"", "other"}, {"BR", "pt-BR"}, {"RU", "RU"}};
    std::size_t sent = 0;
    for (const auto& [hostCountry, value] : cases) {
        ad->onNewRun();
        game().host().setCountry(hostCountry);
        apps->onClickAppHttp();
        KVRateUsManager::getInstance()->onClickRateUsHttp();
        ++sent;
        // The service's record keeps the reports of earlier cases, so the count is matched to the
        // cases so far: at BR, the fourth, it must be 4.
        ASSERT_TRUE(playUntil([&] { return bodiesAt("/v1/api/commentClick").size() == sent; }));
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
    // The first request is the one from start-up; the second is the call above.
    ASSERT_TRUE(playUntil([&] { return bodiesAt("/v1/api/appList").size() == 2; }));
    EXPECT_EQ(bodiesAt("/v1/api/appList").back(), "id=10&country=pt-BR&limit=1000");
}

TEST_F(KVAppManagerTest, TwoWidgetsNeverDownloadTwoIconsAtOnce) {
    serveSamples();
    std::atomic<int> inFlight{0}, most{0}, downloads{0};
    // Every icon takes a while, so a second download would overlap the first.
    server_.set_pre_routing_handler([&](const httplib::Request& request, httplib::Response&) {
        // The list and the check-in pass uncounted, so they cannot look like overlapping
        // downloads.
        if (request.path.rfind("/icons/", 0) == 0) {
            const int now = ++inFlight;
            most = std::max(most.load(), now);
            ++downloads;
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            --inFlight;
        }
        // Lets the request go on to the service's own routes, which send the picture.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // The counting handler is in place before the game starts, so the first icon is counted too.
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

TEST_F(KVAppManagerTest, AnIdleKitSendsNothingAndItsWidgetsStayEmpty) {
    serveSamples();
    startGame("");
    goHome();
    // 300 frames, five seconds of game time. The queue is looked at after each, because a request
    // that came and went in between would not show at the end.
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
    // Drops what the host was called for during start-up, so that the calls below can be indexed
    // from 0.
    game().host().clear();
    // Ids count from 1 and links from 0: links[0] belongs to id 1, and the five links use ids 1 to
    // 5.
    for (int id = 1; id <= static_cast<int>(links.size()); ++id) apps->clickApp(id);
    // An assertion that stops the test, since the next lines index two calls.
    ASSERT_EQ(game().host().count("onOpenOther"), 2);
    EXPECT_EQ(game().host().calls()[0].args, std::vector<std::string>{links[0]});
    EXPECT_EQ(game().host().calls()[1].args, std::vector<std::string>{links[1]});
    // The javascript, empty and file links.
    EXPECT_EQ(log.count("is not opened"), 3);
    EXPECT_EQ(log.count("javascript:alert"), 0);  // the link itself is never logged
}

}  // namespace
}  // namespace promo_test
