/*
 * Tests SDKManager in both directions against a RecordingHost that notes the calls it gets and
 * gives set answers. Outgoing operations reach the host at once, while the host's call-backs wait
 * for the next frame, so tests run nextFrame before they look for the effect. The banner depends
 * on two flags in DataManager, one for the game's wish and one for a loaded banner, and the
 * backdrop shows when both are set. SetUp clears these flags because they outlive a single test.
 */
#include "game/host/SDKManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "game/fx/SoundManager.h"
#include "game/state/DataManager.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingHost.h"

using qe::test::RecordingHost;

namespace {

// Each test gets its own host and a scene with a hidden backdrop. SDKManager looks the backdrop up
// by the name "banner_bg", so the name is part of what is tested.
class SDKManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = qe::test::freshScene();
        // The hidden backdrop that start-up puts on the scene.
        backdrop = qe::Node::create();
        backdrop->setVisible(false);
        scene->addChild(backdrop, 0, "banner_bg");
        DataManager::getInstance()->setBannerVisible(false);
        DataManager::getInstance()->setBannerSuccess(false);
        SDKManager::setHost(&host);
    }
    void TearDown() override {
        // The host is a member of the fixture, so it is taken off before it is destroyed and
        // SDKManager is left holding a dead pointer.
        SDKManager::setHost(nullptr);
        qe::Director::getInstance().reset();
    }
    // Advances the game by one sixtieth of a second, which is enough to run the call-backs that
    // are waiting.
    static void nextFrame() { qe::Director::getInstance().advance(1 / 60.0f); }
    static bool wanted() { return DataManager::getInstance()->getBannerVisible(); }
    static bool loaded() { return DataManager::getInstance()->getBannerSuccess(); }

    RecordingHost host;
    qe::Scene* scene = nullptr;
    qe::Node* backdrop = nullptr;
};

TEST_F(SDKManagerTest, EveryOperationReachesItsHostMethod) {
    struct Case {
        // A std::function<void()> also takes the getters and drops their results, so one table
        // covers both kinds.
        std::function<void()> operation;
        RecordingHost::Call expected;
    };
    const Case cases[] = {
        {SDKManager::showBanner, {"showBanner", {}}},
        {SDKManager::hideBanner, {"hideBanner", {}}},
        {SDKManager::getBannerHeight, {"getBannerHeight", {}}},
        {SDKManager::showCBInterstial, {"showChartBoostInterstitial", {}}},
        {SDKManager::showAmobInterstial, {"showAdmobInterstitial", {}}},
        {SDKManager::addRewardVideo, {"addRewardVideo", {}}},
        {SDKManager::showRewardVideo, {"showRewardVideo", {}}},
        {SDKManager::showCommon, {"showCommon", {}}},
        {SDKManager::onCommon, {"onCommon", {}}},
        {SDKManager::onYinSiZhengCe, {"onYinSiZhengCe", {}}},
        {[] { SDKManager::onOpenOther("https://example.org/app?id=7"); },
         {"onOpenOther", {"https://example.org/app?id=7"}}},
        {SDKManager::getLanguage, {"getLanguage", {}}},
        {SDKManager::getCountry, {"getCountry", {}}},
        {SDKManager::getSDPictures, {"getSDPictures", {}}},
        {SDKManager::savePrintScreen, {"savePrintScreen", {}}},
        {SDKManager::sendEmailPrintScreen, {"sendEmailPrintScreen", {}}},
    };
    for (const Case& c : cases) {
        // The record is emptied before each operation, so the comparison below also fails on a
        // second or unrelated call.
        host.clear();
        c.operation();
        EXPECT_EQ(host.calls(), std::vector<RecordingHost::Call>{c.expected}) << c.expected.method;
    }
}

TEST_F(SDKManagerTest, GettersPassTheHostsAnswers) {
    // The script part has to survive: the game gets "zh-Hant" as it is, not shortened to "zh".
    host.setLanguage("zh-Hant");
    host.setCountry("TW");
    host.setSDPictures("/sdcard/photo.png");
    EXPECT_EQ(SDKManager::getLanguage(), "zh-Hant");
    EXPECT_EQ(SDKManager::getCountry(), "TW");
    EXPECT_EQ(SDKManager::getSDPictures(), "/sdcard/photo.png");
}

TEST_F(SDKManagerTest, WithoutAHostCallsAreSkippedAndGettersFallBack) {
    SDKManager::setHost(nullptr);
    SDKManager::showCBInterstial();
    SDKManager::onOpenOther("https://example.org");
    // The same height as for a host that answers "0".
    EXPECT_EQ(SDKManager::getBannerHeight(), 15);
    EXPECT_EQ(SDKManager::getLanguage(), "");
    EXPECT_EQ(SDKManager::getCountry(), "");
    EXPECT_EQ(SDKManager::getSDPictures(), "");
    // The banner flags still follow the game's wishes.
    SDKManager::showBanner();
    EXPECT_TRUE(wanted());
    // The fixture's host still exists but is no longer installed, so nothing may reach it.
    EXPECT_TRUE(host.calls().empty());
}

// The height is the number the reply starts with plus 15, so "50" gives 65. Blanks around the
// number and a plus sign are accepted quietly. Text after the digits is ignored but logged, so
// "50px" also gives 65. A reply with no number, a negative one, or one above 680 counts as 0,
// which gives 15 and a log line; 680 itself still passes and gives 695.
TEST_F(SDKManagerTest, BannerHeightReadsLeadingDigitsAndRefusesNonsense) {
    struct Case {
        const char* reply;
        int height;
        bool logged;
    };
    const Case cases[] = {
        {"50", 65, false},   {"0", 15, false},
        {" 50 ", 65, false}, {"+50", 65, false},
        {"", 15, true},      {"abc", 15, true},
        {"50px", 65, true},  {"50.7", 65, true},
        {"-20", 15, true},   {"- 20", 15, true},
        {"680", 695, false},  // as tall as the window
        {"681", 15, true},   {"99999999999999999999999", 15, true},
    };
    for (const Case& c : cases) {
        // A new capture for each reply, so a warning about an earlier one is not counted here.
        qe::test::LogCapture log;
        host.setBannerHeight(c.reply);
        EXPECT_EQ(SDKManager::getBannerHeight(), c.height) << '"' << c.reply << '"';
        EXPECT_EQ(log.count("banner height") > 0, c.logged) << '"' << c.reply << '"';
    }
}

TEST_F(SDKManagerTest, BackdropShowsOnlyOnceTheHostHasLoadedABanner) {
    SDKManager::showBanner();
    EXPECT_TRUE(wanted());
    // The wish alone is not enough: no banner has been loaded yet.
    EXPECT_FALSE(backdrop->isVisible());

    SDKManager::onBannerSuccess();
    nextFrame();
    EXPECT_TRUE(loaded());
    EXPECT_TRUE(backdrop->isVisible());

    SDKManager::hideBanner();
    EXPECT_FALSE(wanted());
    EXPECT_FALSE(backdrop->isVisible());
    // The loaded flag outlasts the hiding, so the backdrop returns at once, with no new report and
    // no frame in between.
    SDKManager::showBanner();
    EXPECT_TRUE(backdrop->isVisible());
    // The host is asked on both shows, even though the banner was already loaded at the second.
    EXPECT_EQ(host.count("showBanner"), 2);
    EXPECT_EQ(host.count("hideBanner"), 1);
}

// The reverse order of the test above: the load is reported first and the wish follows.
TEST_F(SDKManagerTest, BannerLoadedWhileHiddenShowsOnTheNextShow) {
    SDKManager::onBannerSuccess();
    nextFrame();
    EXPECT_TRUE(loaded());
    EXPECT_FALSE(backdrop->isVisible());
    SDKManager::showBanner();
    EXPECT_TRUE(backdrop->isVisible());
}

TEST_F(SDKManagerTest, ASecondBannerLoadChangesNothing) {
    SDKManager::onBannerSuccess();
    nextFrame();
    // The game hides the backdrop by hand; a repeated report must not bring it back.
    DataManager::getInstance()->setBannerVisible(true);
    // Both flags are now set, so a repeated report that refreshed the backdrop would show it
    // again. Staying hidden proves that the second report is dropped.
    backdrop->setVisible(false);
    SDKManager::onBannerSuccess();
    nextFrame();
    EXPECT_FALSE(backdrop->isVisible());
}

TEST_F(SDKManagerTest, HideWithoutARunningSceneStillClearsTheWishAndCallsTheHost) {
    SDKManager::showBanner();
    // With the scene gone there is no backdrop to find, so only the flag and the host's record are
    // checked.
    qe::Director::getInstance().reset();
    SDKManager::hideBanner();
    EXPECT_FALSE(wanted());
    EXPECT_EQ(host.count("hideBanner"), 1);
}

TEST_F(SDKManagerTest, ChangeBannerWithoutABackdropDoesNothing) {
    // With both flags set, changeBanner has a reason to show the backdrop and must cope with not
    // finding it.
    DataManager::getInstance()->setBannerVisible(true);
    DataManager::getInstance()->setBannerSuccess(true);
    backdrop->removeFromParent();
    SDKManager::changeBanner();
    SDKManager::showBanner();
    // One call, from showBanner; changeBanner itself does not call the host's showBanner.
    EXPECT_EQ(host.count("showBanner"), 1);
}

TEST_F(SDKManagerTest, CallBacksFromAnyThreadRunOnTheFrameThreadAtTheNextFrame) {
    SDKManager::showBanner();
    // A default id stands for no thread, so it stays equal to that until the awaited line is
    // logged.
    std::thread::id ranOn;
    const qe::LogSink previous = qe::setLogSink([&](qe::LogLevel, const std::string& line) {
        if (line.find("watched to the end") != std::string::npos) {
            ranOn = std::this_thread::get_id();
        }
    });
    std::thread ad([] {
        SDKManager::onBannerSuccess();
        SDKManager::onRewardVideoClose(true);
    });
    // Both call-backs have been made once the thread is joined, so the unchanged state below shows
    // that they are queued and not merely late.
    ad.join();
    EXPECT_FALSE(loaded());
    EXPECT_FALSE(backdrop->isVisible());
    EXPECT_EQ(ranOn, std::thread::id());

    nextFrame();
    // The sink refers to the local ranOn, so the earlier one is put back before the test ends.
    qe::setLogSink(previous);
    EXPECT_TRUE(loaded());
    EXPECT_TRUE(backdrop->isVisible());
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(SDKManagerTest, RewardedVideoSilencesTheMusicUntilItCloses) {
    SoundManager::getInstance()->setSoundFlag(true);
    qe::AudioEngine& audio = qe::AudioEngine::getInstance();
    audio.setBackgroundMusicVolume(1.0f);
    SDKManager::showRewardVideo();
    // The music goes silent within the call itself, before a frame has run.
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(host.count("showRewardVideo"), 1);

    qe::test::LogCapture log;
    // The music must come back even when the video was not watched to the end.
    SDKManager::onRewardVideoClose(false);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    nextFrame();
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(log.count("closed early"), 1);
}

TEST_F(SDKManagerTest, VideoReadyAndCompleteAreReportedOnTheNextFrame) {
    qe::test::LogCapture log;
    SDKManager::onRewardVideoSuccess();
    SDKManager::onRewardVideoClose(true);
    // Nothing is logged at the call; both reports wait for the frame, which runs them together.
    EXPECT_TRUE(log.lines().empty());
    nextFrame();
    EXPECT_EQ(log.count("rewarded video is ready"), 1);
    EXPECT_EQ(log.count("watched to the end"), 1);
}

}  // namespace
