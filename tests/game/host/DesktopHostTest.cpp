/*
 * Checks the desktop host, which stands in for the phone services with placeholder panels in the
 * scene, files in a pictures folder and an external program for links. The fixture gives the host
 * a launcher that only records its arguments, so no program is started. Tests call SDKManager, let
 * frames pass and then look at the scene, the log, the recorded arguments or DataManager. Several
 * results, such as a loaded banner or a ready video, arrive with the next frame and not within the
 * call.
 */
#include "app/DesktopHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "game/host/SDKManager.h"
#include "game/state/DataManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempFolder.h"

using quillora::DesktopHost;

namespace {

// Adds to a plain scene a desktop host, a record of the programs it would have started and a
// listener that counts the touches left over for the game.
class DesktopHostTest : public qe::test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Seconds of countdown need no pictures; drawFrame still draws when asked.
        qe::Director::getInstance().setDrawEveryFrame(false);
        SDKManager::setHost(&host);
        DataManager::getInstance()->setBannerVisible(false);
        DataManager::getInstance()->setBannerSuccess(false);
    }
    void TearDown() override {
        // The host dies with the fixture and the Director is shared, so the pointer is cleared and
        // drawing is switched on again for later tests.
        SDKManager::setHost(nullptr);
        qe::Director::getInstance().setDrawEveryFrame(true);
        SceneTest::TearDown();
    }
    // Lets a frame pass after the touch begins and after it ends, so that whatever the touch sets
    // off has happened when this returns.
    static void tap(qe::Vec2 point) {
        qe::EventDispatcher& touches = qe::Director::getInstance().getEventDispatcher();
        touches.touchBegan(1, point);
        frames(1);
        touches.touchEnded(1, point);
        frames(1);
    }
    // The centre of the open placeholder's close button, in the window.
    qe::Vec2 closeButton(const char* panel) const {
        qe::Node* button = scene->getChildByName(panel)->getChildByName(DesktopHost::kCloseName);
        // A bounding box is given in the space of the node's parent, so the parent, not the
        // button, converts its centre to the window. The panel must be open, since the lookups are
        // not checked for null.
        const qe::Rect box = button->getBoundingBox();
        return button->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
    }
    // A game popup's listener, as eager as any popup the game opens.
    int gameTouches() {
        // The first call registers the listener and later calls just read the count. A test
        // therefore calls it once before opening a placeholder, so that the listener is already
        // competing for touches. It claims each touch it gets.
        if (!popup) {
            popup = qe::EventListenerTouchOneByOne::create();
            popup->onTouchBegan = [this](qe::Touch*, qe::Event*) {
                ++popupTouches;
                return true;
            };
            qe::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(
                popup, -1000);
        }
        return popupTouches;
    }

    // Declared before the host, whose launcher writes into it, so the list outlives the host.
    std::vector<std::vector<std::string>> spawned;
    DesktopHost host{[this](const std::vector<std::string>& argv) {
        spawned.push_back(argv);
        // True tells the host that the program started; a later test returns false to see the
        // other case.
        return true;
    }};
    qe::RefPtr<qe::EventListenerTouchOneByOne> popup;
    int popupTouches = 0;
};

TEST(DesktopHostLinks, OnlyHttpLinksWithAHostAreOpenable) {
    struct Case {
        const char* link;
        bool openable;
    };
    // A link needs the http or https scheme, in upper or lower case, and a host. A port must have
    // digits and a sensible size: 8443 passes, while an empty one and 99999999 do not. User names,
    // hosts that start with a dash, blanks, quotes, line breaks and bytes outside ASCII are
    // refused.
    const Case cases[] = {
        {"http://example.org", true},
        {"https://example.org/app?id=7&from=game#top", true},
        {"HTTPS://Example.org:8443/path", true},
        {"https://play.example.org/store/apps/details?id=org.example.app", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/file", false},
        {"mailto:someone@example.org", false},
        {"-x", false},
        {"--help", false},
        {"http", false},
        {"http://", false},
        {"https:///path-without-host", false},
        {"http://:80/", false},
        {"http://example.org:/", false},
        {"http://example.org:99999999/", false},
        {"http://user@evil.example/", false},
        {"http://-flag.example/", false},
        {"https://example.org/a b", false},
        {"https://example.org/\"quoted\"", false},
        {"https://example.org/'quoted'", false},
        {"https://example.org/`id`", false},
        {"https://example.org/$(id)", true},  // harmless without a shell: it stays one argument
        {"https://example.org/\nsecond-line", false},
        {"https://example.org/\xC3\xBC", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopHost::isOpenableLink(c.link), c.openable) << c.link;
    }
}

TEST_F(DesktopHostTest, AnOpenableLinkGoesToTheBrowserAsOneArgument) {
    SDKManager::onOpenOther("https://example.org/app?id=7;rm -rf");  // refused: a space
    SDKManager::onOpenOther("https://example.org/$(id);x");
    // One entry means the first link started nothing. The second arrives unchanged as a single
    // argument, with its brackets and semicolon, because no shell reads it.
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", "https://example.org/$(id);x"}));
}

TEST_F(DesktopHostTest, ARefusedLinkIsLoggedAndNothingStarts) {
    qe::test::LogCapture log;
    SDKManager::onOpenOther("file:///etc/passwd");
    EXPECT_TRUE(spawned.empty());
    EXPECT_EQ(log.count("refusing to open"), 1);
}

TEST_F(DesktopHostTest, AProgramThatCannotStartIsLogged) {
    // This host is called directly and not installed in SDKManager, so it can end with the test.
    DesktopHost failing([](const std::vector<std::string>&) { return false; });
    qe::test::LogCapture log;
    failing.onOpenOther("https://example.org");
    EXPECT_EQ(log.count("cannot start xdg-open"), 1);
}

TEST(DesktopHostLocale, LanguageAndRegionComeFromTheLocaleName) {
    struct Case {
        const char* locale;
        const char* language;
        const char* country;
    };
    // The language comes out in small letters and the region in capitals, so "EN_gb" gives "en"
    // and "GB". A region is two letters or three digits: "419" is kept, but "USA" is dropped while
    // "en" remains. Whatever follows a dot is not searched, so "en.UTF-8_US" has no region. The
    // names "C" and "POSIX" stand for no language at all.
    const Case cases[] = {
        {"en_US.UTF-8", "en", "US"},
        {"zh_CN.UTF-8", "zh", "CN"},
        {"pt_BR@euro", "pt", "BR"},
        {"de", "de", ""},
        {"es_419.UTF-8", "es", "419"},
        {"fil_PH", "fil", "PH"},
        {"EN_gb", "en", "GB"},
        {"C", "", ""},
        {"C.UTF-8", "", ""},
        {"POSIX", "", ""},
        {"", "", ""},
        {"../../etc", "", ""},
        {"en_USA", "en", ""},
        {"en.UTF-8_US", "en", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopHost::localeLanguage(c.locale), c.language) << c.locale;
        EXPECT_EQ(DesktopHost::localeCountry(c.locale), c.country) << c.locale;
    }
}

TEST_F(DesktopHostTest, LanguageAndCountryFollowTheOptionsElseTheEnvironment) {
    // LC_ALL takes precedence over the other locale variables, so the result does not depend on
    // the machine's own settings.
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    EXPECT_EQ(SDKManager::getLanguage(), "zh");
    EXPECT_EQ(SDKManager::getCountry(), "CN");
    // Values set on the host win over the environment, which still says zh_CN here.
    host.setLanguage("pt-BR");
    host.setCountry("BR");
    EXPECT_EQ(SDKManager::getLanguage(), "pt-BR");
    EXPECT_EQ(SDKManager::getCountry(), "BR");

    qe::test::LogCapture log;
    // Text that is no language code is logged and refused, and the earlier choice stays in force.
    host.setLanguage("en; rm -rf ~");
    EXPECT_EQ(SDKManager::getLanguage(), "pt-BR");
    EXPECT_EQ(log.count("no language code"), 1);
    host.setLanguage("");
    EXPECT_EQ(SDKManager::getLanguage(), "zh");
    // The environment belongs to the whole process, so the variable must not remain for later
    // tests.
    unsetenv("LC_ALL");
}

TEST_F(DesktopHostTest, BannerIsAStripAtTheTopThatReportsItselfLoaded) {
    EXPECT_EQ(SDKManager::getBannerHeight(), DesktopHost::kBannerHeight + 15);
    SDKManager::showBanner();
    qe::Node* banner = scene->getChildByName(DesktopHost::kBannerName);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isVisible());
    frames(1);
    EXPECT_TRUE(DataManager::getInstance()->getBannerSuccess());
    const qe::Image* frame = drawFrame();
    // The vertical coordinate grows upwards in a frame 680 high. The first point, at 675, lies
    // inside the strip; the second lies 5 below the strip's lower edge, where the scene is still
    // black.
    EXPECT_TRUE(near(pixelAt(frame, 5, 680 - 5), {40, 40, 48, 255}));
    EXPECT_TRUE(near(pixelAt(frame, 5, 680 - DesktopHost::kBannerHeight - 5), kBlack));

    SDKManager::hideBanner();
    EXPECT_FALSE(banner->isVisible());
    SDKManager::showBanner();
    // The same address shows that hiding keeps the node and showing uses it again, instead of
    // adding a second banner.
    EXPECT_EQ(scene->getChildByName(DesktopHost::kBannerName), banner);
    EXPECT_EQ(host.getCallCount("showBanner"), 2);
    EXPECT_EQ(host.getCallCount("hideBanner"), 1);
}

TEST_F(DesktopHostTest, InterstitialTakesEveryTouchUntilClosed) {
    gameTouches();
    SDKManager::showCBInterstial();
    ASSERT_NE(scene->getChildByName(DesktopHost::kInterstitialName), nullptr);
    tap({300, 300});
    EXPECT_EQ(gameTouches(), 0);
    // A second request while one is open does not stack another.
    SDKManager::showAmobInterstial();
    tap(closeButton(DesktopHost::kInterstitialName));
    // The tap that closes the panel is used up by it and does not reach the game as well.
    EXPECT_EQ(gameTouches(), 0);
    EXPECT_EQ(scene->getChildByName(DesktopHost::kInterstitialName), nullptr);
    tap({300, 300});
    EXPECT_EQ(gameTouches(), 1);
    EXPECT_EQ(host.getCallCount("showChartBoostInterstitial"), 1);
    EXPECT_EQ(host.getCallCount("showAdmobInterstitial"), 1);
}

TEST_F(DesktopHostTest, APlaceholderRemovedByOthersBlocksNoMore) {
    gameTouches();
    SDKManager::showAmobInterstial();
    // Removes the panel behind the host's back. Its hold on touches must go with the node, and the
    // host must notice that the place is free again.
    scene->removeChildByName(DesktopHost::kInterstitialName);
    tap({300, 300});
    EXPECT_EQ(gameTouches(), 1);
    // And a new one opens in its place.
    SDKManager::showAmobInterstial();
    EXPECT_NE(scene->getChildByName(DesktopHost::kInterstitialName), nullptr);
    tap({300, 300});
    EXPECT_EQ(gameTouches(), 1);
}

TEST_F(DesktopHostTest, RequestedVideoIsReadyAtTheNextFrame) {
    qe::test::LogCapture log;
    SDKManager::addRewardVideo();
    // The answer must not come within the call itself, so that the game sees it arrive later, as
    // it would from a real service.
    EXPECT_EQ(log.count("rewarded video is ready"), 0);
    frames(1);
    EXPECT_EQ(log.count("rewarded video is ready"), 1);
}

TEST_F(DesktopHostTest, VideoWatchedToTheEndCompletes) {
    gameTouches();
    qe::test::LogCapture log;
    SDKManager::showRewardVideo();
    qe::Node* panel = scene->getChildByName(DesktopHost::kVideoName);
    ASSERT_NE(panel, nullptr);
    const auto countdown = [&] {
        for (qe::Node* child : panel->getChildren()) {
            if (auto* label = dynamic_cast<qe::Label*>(child)) return label->getString();
        }
        // Both returns must have the same type for the lambda's return type to be deduced, so a
        // std::string is returned here and not a literal.
        return std::string();
    };
    EXPECT_EQ(countdown(), "rewarded video: 5 s");
    frames(60);
    EXPECT_EQ(countdown(), "rewarded video: 4 s");
    // With five seconds this is 60 * 4 + 1 = 241 frames, 301 together with the 60 above. The extra
    // frame covers rounding when sixtieths of a second are added up.
    frames(60 * (DesktopHost::kVideoSeconds - 1) + 1);
    EXPECT_EQ(scene->getChildByName(DesktopHost::kVideoName), nullptr);
    EXPECT_EQ(log.count("watched to the end"), 1);
    EXPECT_EQ(log.count("closed early"), 0);
    tap({300, 300});
    EXPECT_EQ(gameTouches(), 1);
}

TEST_F(DesktopHostTest, VideoClosedEarlyDoesNotComplete) {
    qe::test::LogCapture log;
    SDKManager::showRewardVideo();
    frames(60);
    tap(closeButton(DesktopHost::kVideoName));
    // Runs a whole video's length after the close, to show that the countdown ended with the panel
    // and does not report a completion later.
    frames(60 * DesktopHost::kVideoSeconds);
    EXPECT_EQ(scene->getChildByName(DesktopHost::kVideoName), nullptr);
    EXPECT_EQ(log.count("closed early"), 1);
    EXPECT_EQ(log.count("watched to the end"), 0);
}

TEST_F(DesktopHostTest, PhotosAreNumberedFilesInThePicturesFolder) {
    qe::test::TempFolder data;
    // FileUtils is shared between tests, so the path is reset at the end.
    qe::FileUtils::getInstance().setWritablePath(data.path("data"));
    qe::test::LogCapture log;

    // Asking for a path creates the folder and picks the first free number, but writes no file.
    // That is why saving right afterwards finds no photo.
    const std::string first = SDKManager::getSDPictures();
    EXPECT_EQ(first, data.path("data/pictures/photo_1.png"));
    EXPECT_TRUE(std::filesystem::is_directory(data.path("data/pictures")));
    SDKManager::savePrintScreen();
    EXPECT_EQ(log.count("no photo was written"), 1);

    data.write("data/pictures/photo_1.png", "png");
    // Saving refers to the path handed out last, so the game must ask for a path, write the
    // picture there and then save. Once photo_1 exists, the next request moves on to photo_2.
    SDKManager::savePrintScreen();
    EXPECT_EQ(log.count("photo saved as " + first), 1);
    EXPECT_EQ(SDKManager::getSDPictures(), data.path("data/pictures/photo_2.png"));

    data.write("data/pictures/photo_2.png", "png");
    SDKManager::sendEmailPrintScreen();
    ASSERT_EQ(spawned.size(), 1u);
    // The arguments are the program and the mail link alone; the photo's path goes to the log, for
    // the user to attach.
    EXPECT_EQ(spawned[0].size(), 2u);
    EXPECT_TRUE(spawned[0][1].starts_with("mailto:"));
    EXPECT_EQ(log.count("attach " + data.path("data/pictures/photo_2.png")), 1);

    // A name taken by a link, even one to nothing, is not a fresh file.
    std::filesystem::create_symlink(data.path("nowhere.png"),
                                    data.path("data/pictures/photo_3.png"));
    // An ordinary existence test follows links and would call photo_3 free, so the name itself has
    // to be examined.
    EXPECT_EQ(SDKManager::getSDPictures(), data.path("data/pictures/photo_4.png"));
    qe::FileUtils::getInstance().setWritablePath("");
}

TEST_F(DesktopHostTest, AnUnwritableDataFolderGivesNoPicturePath) {
    qe::test::TempFolder data;
    // A plain file in the folder's place makes creating anything beneath it fail whatever rights
    // the user has, which changed permissions would not do for an administrator.
    data.write("blocked", "a file where the folder should be");
    qe::FileUtils::getInstance().setWritablePath(data.path("blocked"));
    qe::test::LogCapture log;
    EXPECT_EQ(SDKManager::getSDPictures(), "");
    EXPECT_EQ(log.count("cannot make the pictures folder"), 1);
    qe::FileUtils::getInstance().setWritablePath("");
}

}  // namespace
