/*
 * Runs short scripts against a whole game in the test harness and checks what they do to it and
 * what they report when a line fails. The fixture holds one game and one runner, and run() turns
 * the outcome into a string, empty on success. Time passes in the game as scripts wait, and it
 * carries over from one run() to the next within a test, so many tests first wait 3.5 s to let the
 * home scene settle. Touches and keys are checked through a TouchLog, which notes what reached the
 * dispatcher and in which frame. Host calls, sounds, play state and saved values are read back
 * from the game's own objects.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/DesktopHost.h"
#include "app/automation/ScriptRunner.h"
#include "engine/platform/Director.h"
#include "engine/render/Image.h"
#include "game/frame/MainLayer.h"
#include "game/frame/ReaderManager.h"
#include "game/fx/SoundManager.h"
#include "game/host/SDKManager.h"
#include "game/state/DataManager.h"
#include "tests/game/automation/TouchLog.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/GameHarness.h"
#include "tests/support/game/TestToolView.h"

namespace {

using quillora::ScriptRunner;

// Gives each test a fresh game and a runner bound to it, plus helpers to put nodes and scene files
// on the main layer.
class ScriptRunnerTest : public ::testing::Test {
protected:
    // Connects a runner to the game under test: its application, a function that counts the calls
    // its host received, and its audio. Tests that need pacing or another host build on this or
    // write their own.
    ScriptRunner::Environment environment() {
        return {&game.app(),
                [this](const std::string& method) { return game.host().count(method); },
                &game.audio()};
    }

    // "" when the script held, else the failing line as reported.
    std::string run(const std::string& script) {
        const auto error = runner.runText(script);
        return error ? error->describe() : "";
    }

    // Adds a plain node with a centred anchor, so that position is the middle of the node, the
    // point a tap on it hits.
    qe::Node* addNode(qe::Node* parent, const std::string& name, qe::Size size, qe::Vec2 position) {
        qe::Node* node = qe::Node::create();
        node->setName(name);
        node->setContentSize(size);
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(position);
        parent->addChild(node);
        return node;
    }

    // A scene file of the data set, as designed, on the main layer; null when it does not load.
    static qe::Node* addScene(const std::string& file) {
        qe::Node* root = ReaderManager::getNodeFromStudio(file, ALIGN_NONE, SCALE_NONE, 1024, 680);
        if (root) MainLayer::getInstance()->addChild(root);
        return root;
    }

    // The game has to stay declared before the runner: members are initialised in this order, and
    // environment() takes the addresses of the game's application and audio.
    qe::test::GameHarness game;
    ScriptRunner runner{environment()};
};

TEST_F(ScriptRunnerTest, SceneExpectationsFollowTheLoadingTransition) {
    EXPECT_EQ(run("expect scene 1\n"
                  "wait 0.4\n"
                  "expect scene 1\n"
                  "wait 0.1\n"
                  "expect scene 2\n"  // the logo asked for home: the scene changes at once, under
                                      // the cover
                  "wait 3\n"
                  "goto 4\n"
                  "expect scene 4\n"
                  "expect hidden @buttons\n"  // the buttons follow when the map is built, 1.3 s on
                  "wait 1.2\n"
                  "expect hidden @buttons\n"
                  "wait 0.2\n"
                  "expect visible @buttons/mainbtn_set_on\n"
                  "expect hidden @buttons/mainbtn_next\n"),
              "");
}

TEST_F(ScriptRunnerTest, AFailedExpectationSaysWhatItFound) {
    // Saved as a bool for the three preference cases below, which ask for the wrong value, for a
    // number and for text.
    qe::Preferences::getInstance().setBool("automation_flag", true);
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"expect scene 3", "the current scene is 1"},
        {"expect visible @buttons/mainbtn_set_on", "is under a hidden parent"},
        {"expect visible banner_bg", "banner_bg is hidden"},
        {"expect hidden @main", "@main is visible"},
        {"expect exists nothing_here", "nothing matches nothing_here"},
        {"expect missing banner_bg", "banner_bg exists"},
        {"expect opacity banner_bg 254", "has opacity 255"},
        {"expect host showBanner", "the host received showBanner 0 times"},
        {"expect host hideBanner 2", "the host received hideBanner 1 time"},
        {"expect sound lingling.mp3", "the effect lingling.mp3 was not played"},
        {"expect state SelectRole 77", "SelectRole is "},
        // Saved progress is typed: a bool is neither a number nor the text "true".
        {"expect pref automation_flag false",
         "\"automation_flag\" holds true (bool), not false (bool)"},
        {"expect pref automation_flag 1", "not 1 (int)"},
        {"expect pref automation_flag \"true\"", "not true (text)"},
        {"expect pref no_such_key 0", "nothing is saved under \"no_such_key\""},
        {"tap nothing_here", "nothing matches nothing_here"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.line);
        const auto error = runner.runText(test.line);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->line, 1);
        EXPECT_NE(error->reason.find(test.reason), std::string::npos) << error->reason;
    }
    // The same nodes and the same key with expectations that do hold, so the failures above come
    // from the values asked for and not from the commands.
    EXPECT_EQ(run("expect pref automation_flag true\nexpect hidden banner_bg\nexpect missing "
                  "nothing_here"),
              "");
}

TEST_F(ScriptRunnerTest, SavedValuesOfEveryTypeAreCheckedByType) {
    qe::Preferences& store = qe::Preferences::getInstance();
    store.setInt("automation_int", 12);
    store.setString("automation_text", "12");
    store.setString("automation_words", "two words");
    EXPECT_EQ(run("expect pref automation_int 12\n"
                  "expect pref automation_text \"12\"\n"
                  "expect pref automation_words \"two words\"\n"),
              "");
    // The same digits with the type swapped must fail both ways: quoted against a saved int, and
    // bare against a saved string.
    EXPECT_NE(run("expect pref automation_int \"12\""), "");
    EXPECT_NE(run("expect pref automation_text 12"), "");
}

TEST_F(ScriptRunnerTest, PlayStateIsSetAndChecked) {
    DataManager* data = DataManager::getInstance();
    // These values are remembered and put back at the end, so the test leaves the play state as it
    // found it. The checks in between are EXPECT and not ASSERT, which would leave the test before
    // the restore.
    const int role = data->getSelectRole(), cup = data->getKaFeiBeiZi();
    const bool played = data->getMapNv1();
    EXPECT_EQ(run("set state SelectRole 2\n"
                  "set state MapNv1 true\n"
                  "set state KaFeiBeiZi 3\n"
                  "expect state SelectRole 2\n"
                  "expect state MapNv1 true\n"
                  "expect state KaFeiBeiZi 3\n"),
              "");
    // Read from the data manager directly, since set and expect could agree with each other and
    // still miss the game's own state.
    EXPECT_EQ(data->getSelectRole(), 2);
    EXPECT_TRUE(data->getMapNv1());
    EXPECT_EQ(data->getKaFeiBeiZi(), 3);
    EXPECT_EQ(run("set state MapNv1 false\nexpect state MapNv1 true"),
              "line 2: expect state MapNv1 true: MapNv1 is false");
    data->setSelectRole(role);
    data->setKaFeiBeiZi(cup);
    data->setMapNv1(played);
}

TEST_F(ScriptRunnerTest, HostCallsAreCountedAndCallBacksReachTheGame) {
    // A count must match exactly, 0 before the home scene shows its banner and 2 after the second
    // visit, while the form without a number is content with the one call made by then.
    EXPECT_EQ(run("expect host showBanner 0\n"
                  "wait 3.5\n"
                  "expect host showBanner 1\n"
                  "expect host showBanner\n"
                  "goto 2\n"
                  "wait 3\n"
                  "expect host showBanner 2\n"
                  "expect host showChartBoostInterstitial\n"),
              "");
    DataManager* data = DataManager::getInstance();
    const bool loaded = data->getBannerSuccess();
    EXPECT_EQ(
        run("set state BannerSuccess false\nhost bannerSuccess\nexpect state BannerSuccess true"),
        "");
    data->setBannerSuccess(loaded);
}

TEST_F(ScriptRunnerTest, HostVideoCallBacksDriveTheLocksOfATray) {
    ASSERT_EQ(run("wait 3.5"), "");
    ASSERT_NE(qe::test::TestToolView::show("nan1_maan.csb"), nullptr);
    // The tray item is tapped three times. With no video ready the first tap brings up the prompt;
    // the second shows a video that is closed early, so the lock stays; the third shows one that
    // is watched to the end, and the lock goes. Readiness is announced again before the third tap.
    // maan#4 keeps its lock, so one video opens one item.
    EXPECT_EQ(run("# no video ready: the prompt says so, and the host is asked to load one\n"
                  "tap [nan1_maan.csb]/tool/tool1/maan#2\n"
                  "expect host addRewardVideo 1\n"
                  "tap [ministore/videofail.csb]/ok\n"
                  "expect missing [ministore/videofail.csb]\n"
                  "host rewardVideoSuccess\n"
                  "tap maan#2\n"
                  "expect exists @ui/video_loading\n"
                  "expect host showRewardVideo 1\n"
                  "host rewardVideoClose\n"
                  "expect missing @ui/video_loading\n"
                  "expect exists maan#2/lock_ad_buy\n"
                  "host rewardVideoSuccess\n"
                  "tap maan#2\n"
                  "host rewardVideoCloseComplete\n"
                  "wait 0.3\n"
                  "expect missing maan#2/lock_ad_buy\n"
                  "expect exists maan#4/lock_ad_buy\n"
                  "expect sound lingling.mp3\n"),
              "");
}

TEST_F(ScriptRunnerTest, AScriptedVideoCloseAlsoClosesTheDesktopHostsVideo) {
    ASSERT_EQ(run("wait 3.5"), "");
    // The function handed to the host does nothing but report success.
    quillora::DesktopHost desktop([](const std::vector<std::string>&) { return true; });
    SDKManager::setHost(&desktop);
    // The fourth entry, which the fixture's environment leaves out, closes the desktop host's own
    // video. With it a scripted rewardVideoCloseComplete also removes the desktop_reward_video
    // node, besides telling the game.
    ScriptRunner scripted(
        {&game.app(),
         [&desktop](const std::string& method) { return desktop.getCallCount(method); },
         &game.audio(), [&desktop] { desktop.closeRewardVideo(); }});
    ASSERT_NE(qe::test::TestToolView::show("nan1_maan.csb"), nullptr);
    qe::test::LogCapture log;
    const auto error = scripted.runText(
        "# the desktop host has a video ready as soon as one is asked for\n"
        "tap maan#6\n"
        "tap [ministore/videofail.csb]/ok\n"
        "tap maan#6\n"
        "expect exists desktop_reward_video\n"
        "host rewardVideoCloseComplete\n"
        "expect missing desktop_reward_video\n"
        "expect missing @ui/video_loading\n"
        "wait 6\n"
        "expect missing maan#6/lock_ad_buy\n"
        "expect sound lingling.mp3\n");
    // The harness host is put back while desktop, a local, still exists.
    SDKManager::setHost(&game.host());
    EXPECT_FALSE(error) << error->describe();
    // The placeholder's own countdown never closed the video a second time.
    EXPECT_EQ(log.count("none was being shown"), 0);
    // One report of a completed video, although the script went on for 6 s after closing it.
    EXPECT_EQ(log.count("watched to the end"), 1);
}

TEST_F(ScriptRunnerTest, SiblingsThatShareANameAreCountedFromOne) {
    ASSERT_EQ(run("wait 3.5"), "");
    ASSERT_NE(addScene("nan1.csb"), nullptr);
    // The index starts at 1 and the last sibling is included: with six nodes named wu, wu@6 exists
    // and wu@7 does not.
    EXPECT_EQ(run("expect exists [nan1.csb]/muma/zangwu/wu@6\n"
                  "expect missing [nan1.csb]/muma/zangwu/wu@7\n"),
              "");
    EXPECT_EQ(run("tap zangwu/wu@3"), "");
}

TEST_F(ScriptRunnerTest, AFingerOutsideTheWindowFailsAndTouchesNothing) {
    ASSERT_EQ(run("wait 3.5"), "");
    qe::test::TouchLog touches;
    // The window takes 0 up to but not including its size, so x = 1024 and y = 680 are already
    // outside. The gestures start on a visible button and go wrong only at their destination.
    for (const char* line : {
             "tapat -1 10",
             "tapat 1024 10",
             "tapat 10 680",
             "down 2000 5",
             "drag @buttons/mainbtn_set_on 5000,10",
             "drop @buttons/mainbtn_set_on banner_bg 0 -20",  // the finger would end far above the
                                                              // window
             "scrub @buttons/mainbtn_set_on banner_bg 5 0 1",
         }) {
        SCOPED_TRACE(line);
        const auto error = runner.runText(line);
        ASSERT_TRUE(error);
        EXPECT_NE(error->reason.find("outside the 1024x680 window"), std::string::npos)
            << error->reason;
    }
    // Not even a first touch is logged, so a gesture's whole course is checked before the finger
    // goes down. A check on the way would leave a finger pressed in the game.
    EXPECT_TRUE(touches.entries().empty());
}

TEST_F(ScriptRunnerTest, GesturesTouchWhereTheyAreAimed) {
    ASSERT_EQ(run("wait 3.5"), "");  // home, settled: nothing clears the main layer now
    // The dragged node shows at twice its size: 200 × 100 on screen, centred at (200, 200).
    qe::Node* zoom = qe::Node::create();
    // The parent's scale applies to position and size alike: the local centre (100, 100) becomes
    // (200, 200), and 100 × 50 becomes 200 × 100. Gestures have to work with these screen values.
    zoom->setScale(2);
    MainLayer::getInstance()->addChild(zoom);
    addNode(zoom, "automation_dragged", {100, 50}, {100, 100});
    addNode(MainLayer::getInstance(), "automation_goal", {40, 40}, {600, 300});
    using Entry = qe::test::TouchLog::Entry;
    {
        qe::test::TouchLog touches;
        ASSERT_EQ(run("tap automation_dragged"), "");
        // A tap is pressed and released one frame apart, both at the node's centre.
        EXPECT_EQ(touches.entries(),
                  (std::vector<Entry>{{0, 'b', {200, 200}}, {1, 'e', {200, 200}}}));
    }
    {
        qe::test::TouchLog touches;
        ASSERT_EQ(run("drag automation_dragged 100,100 0.5"), "");
        const auto moves = touches.only('m');
        ASSERT_EQ(moves.size(), 30u);  // one step a frame
        // Pressed in frame 0, moved from frame 1 to frame 30 (0.5 s at 60 frames a second),
        // released in frame 31 where the last move ended.
        EXPECT_EQ(moves.front().frame, 1u);
        EXPECT_EQ(moves.back().point, (qe::Vec2{100, 100}));
        EXPECT_EQ(touches.only('e'), (std::vector<Entry>{{31, 'e', {100, 100}}}));
    }
    {
        // The work point, finger + (FX·w·sx, FY·h·sy) = finger + (−60, 30), ends on the goal.
        qe::test::TouchLog touches;
        ASSERT_EQ(run("drop automation_dragged automation_goal -0.3 0.3"), "");
        const auto ended = touches.only('e');
        ASSERT_EQ(ended.size(), 1u);
        // The offset uses the size on screen: −0.3 · 200 = −60 and 0.3 · 100 = 30. To bring the
        // work point to (600, 300) the finger has to end at (600 + 60, 300 − 30) = (660, 270).
        EXPECT_FLOAT_EQ(ended[0].point.x, 660);
        EXPECT_FLOAT_EQ(ended[0].point.y, 270);
    }
    {
        // Twice across the goal and back, 40 % of its width to either side, ending on its centre.
        qe::test::TouchLog touches;
        ASSERT_EQ(run("scrub automation_dragged automation_goal 0 0 2"), "");
        int rightVisits = 0;
        float lowest = 1e9f, highest = -1e9f;
        const auto moves = touches.only('m');
        // The first stroke carries the node from (200, 200) to the goal. Its moves are skipped
        // below, as they would pull the lowest x far under the 584 of the scrubbing itself.
        const auto approach =
            static_cast<std::ptrdiff_t>(ScriptRunner::framesIn(ScriptRunner::kScrubStrokeSeconds));
        // Stops the test here if there are too few moves, since begin() + approach must not go
        // past the end.
        ASSERT_GT(moves.size(), static_cast<std::size_t>(approach));
        for (auto move = moves.begin() + approach; move != moves.end(); ++move) {
            lowest = std::min(lowest, move->point.x);
            highest = std::max(highest, move->point.x);
            // Counts the moves exactly at the right turning point. The goal is 40 wide, so 40 % is
            // 16 and the finger swings between 584 and 616; two passes reach 616 twice.
            rightVisits += move->point.x == 616;
        }
        EXPECT_FLOAT_EQ(lowest, 584);
        EXPECT_FLOAT_EQ(highest, 616);
        EXPECT_EQ(rightVisits, 2);
        // A single release, and it is the last thing logged.
        EXPECT_EQ(touches.only('e'),
                  (std::vector<Entry>{{touches.entries().back().frame, 'e', {600, 300}}}));
    }
}

TEST_F(ScriptRunnerTest, RawTouchesGoToTheFingerTheyName) {
    ASSERT_EQ(run("wait 3.5"), "");
    qe::test::TouchLog touches;
    // Raw touches take no time of their own. The wait of 0.016667 s is 1.00002 frames and counts
    // as one, so the two presses fall in frame 0 and everything after it in frame 1, in script
    // order. The lines without a finger number mean finger 0.
    ASSERT_EQ(run("down 10 20\ndown 30 40 1\nwait 0.016667\nmove 35 45 1\nmove 12 22 0\nup 35 "
                  "45 1\ndown 50 60 9\nup 12 22\nup 50 60 9"),
              "");
    using Entry = qe::test::TouchLog::Entry;
    EXPECT_EQ(touches.entries(), (std::vector<Entry>{{0, 'b', {10, 20}, 0},
                                                     {0, 'b', {30, 40}, 1},
                                                     {1, 'm', {35, 45}, 1},
                                                     {1, 'm', {12, 22}, 0},
                                                     {1, 'e', {35, 45}, 1},
                                                     {1, 'b', {50, 60}, 9},
                                                     {1, 'e', {12, 22}, 0},
                                                     {1, 'e', {50, 60}, 9}}));
}

TEST_F(ScriptRunnerTest, DumpAndScreenshotFilesAreWritten) {
    ASSERT_EQ(run("wait 3.5"), "");
    ASSERT_NE(addScene("ditu_nan.csb"), nullptr);
    qe::test::TempFolder folder;
    EXPECT_EQ(run("expect visible [ditu_nan.csb]/step#3\n"
                  "dump " +
                  folder.path("tree.txt") +
                  "\n"
                  "screenshot " +
                  folder.path("shot.png") + "\n"),
              "");
    std::ifstream file(folder.path("tree.txt"));
    std::stringstream tree;
    tree << file.rdbuf();
    // Looked for as parts of the tree, in no fixed order. The two blanks before step#3 check that
    // a child is indented under its parent.
    for (const char* line :
         {"root [ditu_nan.csb] (node) visible opacity 255", "  step#3 (sprite) visible",
          "mainbtn_set_on (menuitemimage) visible", "banner_bg (sprite)"}) {
        EXPECT_NE(tree.str().find(line), std::string::npos) << line;
    }
    qe::Image* shot = qe::Image::createWithFile(folder.path("shot.png"));
    ASSERT_NE(shot, nullptr);
    // The picture has the size of the window, the same 1024x680 that the touch tests name.
    EXPECT_EQ(shot->getWidth(), 1024);
    EXPECT_EQ(shot->getHeight(), 680);

    // A file that cannot be written fails its line instead of being passed over.
    EXPECT_NE(run("screenshot " + folder.path("no/such/folder/shot.png")), "");
    EXPECT_NE(run("dump " + folder.path("no/such/folder/tree.txt")), "");
}

TEST_F(ScriptRunnerTest, SoundsCountFromTheScriptsStart) {
    SoundManager::getInstance()->playClickTool();
    // Created after the click sound was played, while the fixture's runner was there before it.
    // The same line therefore fails here and holds there, until the sound is played once more.
    ScriptRunner late(environment());
    EXPECT_NE(late.runText("expect sound click_btn.mp3"), std::nullopt);
    EXPECT_EQ(run("expect sound click_btn.mp3"), "");  // this runner was there already
    SoundManager::getInstance()->playClickTool();
    EXPECT_EQ(late.runText("expect sound click_btn.mp3"), std::nullopt);
}

TEST_F(ScriptRunnerTest, TheBackgroundStopsTheFramesAndTheBackKeyIsPressedAndReleased) {
    qe::Director& director = qe::Director::getInstance();
    const unsigned long long start = director.getTotalFrames();
    // A wait in the background succeeds but runs no frame, so a script does not hang there.
    ASSERT_EQ(run("background\nwait 1"), "");
    EXPECT_TRUE(game.app().isInBackground());
    EXPECT_EQ(director.getTotalFrames(), start);
    ASSERT_EQ(run("foreground\nwait 1"), "");
    // One second is 60 frames, and the time spent in the background is not made up for.
    EXPECT_EQ(director.getTotalFrames(), start + 60);

    // The log counts frames from its own creation, so the press is in frame 0 although 60 frames
    // have already run.
    qe::test::TouchLog keys;
    ASSERT_EQ(run("back"), "");
    EXPECT_EQ(keys.entries(), (std::vector<qe::test::TouchLog::Entry>{{0, 'P', {}}, {1, 'R', {}}}));
}

TEST_F(ScriptRunnerTest, FramesWaitForTheClockFromPaceOnToPaceOff) {
    // Expected counts at 60 frames a second: 30 for the half second plus 2 for back make 32; 30
    // before pace off plus 6 after pace on make 36. Repeating pace on must not count a frame
    // twice, so 0.1 s stays at 6, and pace off without pace on changes nothing.
    const struct {
        bool paced;  // as --paced
        const char* script;
        int pacedFrames;
    } cases[] = {
        {false, "wait 1\npace on\nwait 0.5\nback\npace off\nwait 1", 32},
        {true, "wait 0.5\npace off\nwait 1\npace on\nwait 0.1", 36},
        {false, "pace on\npace on\nwait 0.1\npace off\npace off\nwait 0.1", 6},
        {false, "wait 1\npace off", 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.script);
        int pacedFrames = 0;
        ScriptRunner::Environment paced = environment();
        paced.paced = test.paced;
        // Counts the sleeps asked for instead of sleeping, so the test takes no real time.
        paced.sleepUntil = [&pacedFrames](std::chrono::steady_clock::time_point) { ++pacedFrames; };
        // A runner of its own for each case, because the environment decides whether it starts
        // paced.
        ScriptRunner pacedRunner(std::move(paced));
        EXPECT_EQ(pacedRunner.runText(test.script), std::nullopt);
        EXPECT_EQ(pacedFrames, test.pacedFrames);
    }
}

TEST_F(ScriptRunnerTest, SeedReseedsTheGamesGenerator) {
    ASSERT_EQ(run("seed 5"), "");
    // Drawn before srand below starts the sequence over. Equal first numbers show that the
    // script's seed reached std::rand.
    const int first = std::rand();
    std::srand(5);
    EXPECT_EQ(std::rand(), first);
}

TEST_F(ScriptRunnerTest, AnUnreadableScriptFails) {
    const auto error = runner.runFile("/no/such/script.txt");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 0);
    EXPECT_EQ(error->describe(), "cannot read the script \"/no/such/script.txt\"");
}

}  // namespace
