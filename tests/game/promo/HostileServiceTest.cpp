// The game against a hostile promotion service: it keeps running, its memory stays bounded,
// nothing crashes, and the widgets stay empty or ask again, each failure with a log line.

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/screens/HomeView.h"
#include "tests/game/promo/PromoFixture.h"
#include "tests/support/LogCapture.h"

namespace promo_test {
namespace {

// The process's resident memory, in bytes.
long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

class HostileServiceTest : public PromoFixture {
protected:
    KVAppManager* apps = KVAppManager::getInstance();
    qe::test::LogCapture log;
    // Shared with the server's threads, which may outlive the test's own members.
    std::shared_ptr<std::atomic<int>> listAsked = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> iconAsked = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false);

    ~HostileServiceTest() override { *stop = true; }

    // A list of one app per icon address; "@" in an address stands for the server's base.
    void serveListWithIcons(const std::vector<std::string>& icons) {
        server_.Post("/v1/api/appList", [icons, asked = listAsked](const httplib::Request& request,
                                                                   httplib::Response& reply) {
            ++*asked;
            const std::string base = "http://" + request.get_header_value("Host") + "/";
            std::string entries;
            for (std::size_t i = 0; i < icons.size(); ++i) {
                std::string icon = icons[i];
                if (const std::size_t at = icon.find('@'); at != std::string::npos)
                    icon.replace(at, 1, base);
                entries += std::string(i ? "," : "") + "{\"app_bag\":\"p" + std::to_string(i) +
                           "\",\"app_name\":\"App\",\"app_url\":\"" + base + "\",\"app_image\":\"" +
                           icon + "\"}";
            }
            reply.set_content("{\"data\":{\"apps\":[" + entries + "]}}", "application/json");
        });
    }
    // The game at home against the server, played for seconds of game time with real time
    // between frames; every frame must be played.
    void playHome(float seconds = 3) {
        listen();
        startGame();
        goHome();
        const unsigned long long before = qe::Director::getInstance().getTotalFrames();
        play(seconds);
        EXPECT_EQ(qe::Director::getInstance().getTotalFrames() - before,
                  static_cast<unsigned long long>(seconds * 60 + 0.5f));
        EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_HOME);
    }
    static qe::Node* strip() {
        auto* view = findKind<KVAppBaseView>(MainLayer::getInstance());
        return view ? view->findUI("app") : nullptr;
    }
    // After the icons' failures: every shown slot keeps its spinner, and no more downloads go out.
    void expectIconsGivenUp(int apps) {
        ASSERT_TRUE(playUntil([&] { return log.count("it is not asked for again") == apps; }))
            << iconAsked->load();
        const int asked = *iconAsked;
        play(2);
        EXPECT_EQ(*iconAsked, asked);
        for (qe::Node* slot : shownSlots(strip())) {
            EXPECT_FALSE(hasIcon(slot));
            EXPECT_NE(slot->getChildByName("loader_view"), nullptr);
        }
    }
};

TEST_F(HostileServiceTest, AListThatDripsInKeepsTheGameRunningAndIsNotAskedForTwice) {
    server_.Post("/v1/api/appList", [asked = listAsked, stop = stop](const httplib::Request&,
                                                                     httplib::Response& reply) {
        ++*asked;
        reply.set_chunked_content_provider(
            "application/json", [stop](std::size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return !*stop && sink.write("{", 1);
            });
    });
    playHome();
    EXPECT_EQ(*listAsked, 1);
    EXPECT_FALSE(apps->getReady());
    EXPECT_TRUE(shownSlots(strip()).empty());
}

TEST_F(HostileServiceTest, AHundredMegabyteListIsCutAtTheCapAndMemoryStaysBounded) {
    [[maybe_unused]] const long before = residentBytes();
    server_.Post("/v1/api/appList", [asked = listAsked, stop = stop](const httplib::Request&,
                                                                     httplib::Response& reply) {
        ++*asked;
        constexpr std::size_t kTotal = 100u << 20;
        reply.set_content_provider(
            kTotal, "application/json",
            [stop](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                static const std::string block(64 << 10, ' ');
                const std::size_t n = std::min(block.size(), kTotal - offset);
                return !*stop && sink.write(block.data(), n);
            });
    });
    playHome();
    ASSERT_TRUE(playUntil([&] { return log.count("larger than the cap of 1048576 bytes") >= 2; }));
    EXPECT_TRUE(apps->getAppList().empty());
    EXPECT_TRUE(shownSlots(strip()).empty());
#if !defined(__SANITIZE_ADDRESS__)
    // Under ASan the shadow memory and the quarantine of freed blocks make the resident size no
    // measure of what the client holds.
    EXPECT_LT(residentBytes() - before, 48L << 20);
#endif
}

TEST_F(HostileServiceTest, AListThatIsNotJsonOrNot200LeavesTheStripEmptyAndIsAskedForAgain) {
    server_.Post("/v1/api/appList",
                 [asked = listAsked](const httplib::Request&, httplib::Response& reply) {
                     if (++*asked % 2) {
                         reply.set_content("<html><body>Bad gateway</body></html>", "text/html");
                     } else {
                         reply.status = 500;
                     }
                 });
    playHome();
    ASSERT_TRUE(playUntil([&] { return *listAsked >= 4; }));
    EXPECT_GE(log.count("the app list is not JSON"), 1);
    EXPECT_GE(log.count("the app list came back with status 500"), 1);
    EXPECT_TRUE(apps->getAppList().empty());
    EXPECT_TRUE(shownSlots(strip()).empty());
}

TEST_F(HostileServiceTest, AnEndlessRedirectIsFollowedThreeTimesAndTheIconGivenUp) {
    serveListWithIcons({"@loop.png"});
    server_.Get("/loop.png",
                [asked = iconAsked](const httplib::Request&, httplib::Response& reply) {
                    ++*asked;
                    reply.set_redirect("/loop.png");
                });
    playHome();
    expectIconsGivenUp(1);
    // Each attempt: the address and three redirects.
    EXPECT_EQ(*iconAsked, KVAppManager::ICON_ATTEMPTS * 4);
}

TEST_F(HostileServiceTest, APictureBombOrAWebPageIsDroppedAndGivenUp) {
    serveListWithIcons({"@bomb.png", "@page.png"});
    // A PNG whose header claims 20000 x 20000 pixels: refused before a byte is decoded.
    std::string bomb(
        "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x4e\x20\x00\x00\x4e\x20\x08\x06\x00\x00\x00"
        "\x00\x00\x00\x00",
        33);
    bomb += std::string(200000, '\0');
    server_.Get("/bomb.png",
                [bomb, asked = iconAsked](const httplib::Request&, httplib::Response& reply) {
                    ++*asked;
                    reply.set_content(bomb, "image/png");
                });
    server_.Get("/page.png",
                [asked = iconAsked](const httplib::Request&, httplib::Response& reply) {
                    ++*asked;
                    reply.set_content("<html>not an icon</html>", "image/png");
                });
    playHome();
    expectIconsGivenUp(2);
    EXPECT_EQ(*iconAsked, 2 * KVAppManager::ICON_ATTEMPTS);
    EXPECT_GE(log.count("is 20000 x 20000 pixels, more than 1024 on a side; it is dropped"), 1);
    EXPECT_GE(log.count("is not a PNG or JPEG picture; it is dropped"), 1);
}

TEST_F(HostileServiceTest, IconsAtAddressesThatAreNotHttpAreRefusedAndGivenUp) {
    serveListWithIcons({"file:///etc/passwd", "", "ftp://127.0.0.1/icon.png", "@to-file.png"});
    server_.Get("/to-file.png",
                [asked = iconAsked](const httplib::Request&, httplib::Response& reply) {
                    ++*asked;
                    reply.set_redirect("file:///etc/passwd");
                });
    playHome();
    expectIconsGivenUp(3);  // the strip shows three of the four
    EXPECT_EQ(log.count("etc/passwd"), 0);
}

TEST_F(HostileServiceTest, AServiceThatRefusesConnectionsLeavesTheStripEmpty) {
    listen();
    const std::string closed = base();
    thread_.reset();  // nobody listens there any more
    startGame(closed);
    goHome();
    play(3);
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_HOME);
    EXPECT_TRUE(shownSlots(strip()).empty());
    // Asked for again every second, each failure logged.
    ASSERT_TRUE(playUntil([&] { return log.count("HTTP request 'http_loadApp'") >= 3; }));
}

}  // namespace
}  // namespace promo_test
