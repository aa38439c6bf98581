/*
 * Plays the role selection through with simulated time and taps, and checks which comic shows,
 * which role is stored and when the map is asked for. The fixture opens the screen through the
 * scene switcher, looks its parts up by name and holds it only weakly. The usual path is
 * invitation, flag, then three comic bubbles, with a wait before each tap for the part to pop.
 * Because waitFor stops at the frame in which the view appears, those waits count from its build.
 * The last test puts damaged scene files in place and expects the screen to stay.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/files/FileUtils.h"
#include "game/frame/MainLayer.h"
#include "game/frame/ScreenManager.h"
#include "game/screens/MapView.h"
#include "game/screens/SelectView.h"
#include "game/state/DataManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/GameHarness.h"

namespace {

constexpr float kFrame = 1.0f / 60;

const char* comicOf(int role) {
    return role == 1 ? "manhua_nan" : "manhua_nv";
}

// The role selection as a player meets it: reached through the scene switcher's loading cover, the
// clock counted from the frame the view was built.
class SelectViewTest : public ::testing::Test {
protected:
    // Advances frame by frame until the current UI node is a View or the limit has passed. Looking
    // before each advance stops the clock within a frame of the build. The cast gives null while
    // there is no node or one of another type, so null at the end means the screen did not come in
    // time.
    template <typename View>
    View* waitFor(float limit) {
        for (float t = 0; t < limit; t += kFrame) {
            if (auto* view = dynamic_cast<View*>(MainLayer::getInstance()->getUINode()))
                return view;
            game.advance(kFrame);
        }
        return dynamic_cast<View*>(MainLayer::getInstance()->getUINode());
    }

    SelectView* openFromHome() {
        game.advance(3.5f);
        ScreenManager::getInstance()->changeScene(SCENE_SELECT, true);
        selection = waitFor<SelectView>(3);
        return selection.get();
    }

    // Goes through the weak reference at each call, so a destroyed view gives null rather than a
    // dangling pointer.
    qe::Node* find(const char* name) const {
        SelectView* view = selection.get();
        return view && view->getUINode() ? view->getUINode()->getChildByName(name) : nullptr;
    }
    qe::Node* comicPart(int role, const std::string& name) const {
        qe::Node* comic = find(comicOf(role));
        return comic ? comic->getChildByName(name) : nullptr;
    }

    // From the view's build: "ren" arrives at 2 s, the invitation has popped at 2.5 s.
    void answerInvitation() {
        game.advance(2.5f);
        game.tap(find("duihua"));
        game.advance(1.0f);  // the bubble shrinks, the flags pop in
    }

    // Taps each bubble once it has popped; the third one's shrinking asks for the map, and the
    // clock stops before the cover clears the selection away.
    void readComic(int role) {
        for (int panel = 1; panel <= 3; ++panel) {
            SCOPED_TRACE(panel);
            qe::Node* bubble = comicPart(role, "duihua" + std::to_string(panel));
            // A fatal assertion leaves only this helper; the test that called it carries on with
            // its own checks.
            ASSERT_NE(bubble, nullptr);
            EXPECT_TRUE(bubble->isVisible());
            EXPECT_FLOAT_EQ(bubble->getScaleX(), 0.8f);
            game.tap(bubble);
            // 1.5 s covers the shrinking of this bubble and the pop of the next. After the third,
            // 0.6 s is enough for the map request but leaves the view alive for the checks that
            // follow.
            game.advance(panel < 3 ? 1.5f : 0.6f);
        }
    }

    // Hiding the banner stands for a scene switch here. The count includes earlier switches, so
    // tests compare it with a value taken beforehand.
    int switches() { return game.host().count("hideBanner"); }
    static int currentScene() { return ScreenManager::getInstance()->getCurrentScene(); }

    qe::test::GameHarness game;
    // Weak: the switch that the comic ends with destroys the view.
    qe::WeakRef<SelectView> selection;
};

// The stored role starts as the opposite one, 3 - 1 = 2 for flag_nan and 3 - 2 = 1 for flag_nv, so
// a tap that stored nothing would fail the role check.
TEST_F(SelectViewTest, FromHomeTheChosenFlagsComicLeadsToThatRolesMap) {
    struct Case {
        const char* flag;
        int role;
    };
    for (const Case& c : {Case{"flag_nan", 1}, Case{"flag_nv", 2}}) {
        SCOPED_TRACE(c.flag);
        game.restart();
        DataManager::getInstance()->setSelectRole(
            3 - c.role);  // the flag decides, not the previous role
        ASSERT_NE(openFromHome(), nullptr);
        for (const char* hidden :
             {"ren", "duihua", "flag_nan", "flag_nv", "manhua_nan", "manhua_nv"}) {
            ASSERT_NE(find(hidden), nullptr);
            EXPECT_FALSE(find(hidden)->isVisible()) << hidden;
        }
        answerInvitation();
        qe::Node* flag = find(c.flag);
        EXPECT_TRUE(flag->isVisible());
        game.tap(flag);
        EXPECT_EQ(DataManager::getInstance()->getSelectRole(), c.role);
        EXPECT_NE(flag->getChildren().empty(), true);  // the ring of particles on the chosen flag
        game.advance(2.5f);
        EXPECT_TRUE(find(comicOf(c.role))->isVisible());
        EXPECT_FALSE(find(comicOf(3 - c.role))->isVisible());
        EXPECT_FLOAT_EQ(flag->getScaleX(), 0.0f);
        const int before = switches();
        readComic(c.role);
        EXPECT_EQ(currentScene(), SCENE_MAP);
        EXPECT_EQ(switches(), before + 1);
        for (int panel = 1; panel <= 3; ++panel) {
            EXPECT_TRUE(comicPart(c.role, "manhua" + std::to_string(panel))
                            ->isVisible());  // the strip builds up
        }
    }
}

TEST_F(SelectViewTest, ComingBackFromEachMapShowsTheOtherCharactersComicAtOnce) {
    for (int mapRole : {1, 2}) {
        const int other = 3 - mapRole;
        SCOPED_TRACE(mapRole);
        game.restart();
        DataManager* data = DataManager::getInstance();
        // Every stage played, so the map's back button shows.
        for (auto set :
             {&DataManager::setMapNan1, &DataManager::setMapNan2, &DataManager::setMapNan3,
              &DataManager::setMapNv1, &DataManager::setMapNv2, &DataManager::setMapNv3}) {
            (data->*set)(true);
        }
        game.advance(3.5f);
        data->setSelectRole(mapRole);
        ScreenManager::getInstance()->changeScene(SCENE_MAP, true);
        auto* map = waitFor<MapView>(3);
        ASSERT_NE(map, nullptr);
        game.advance(3);
        ASSERT_NE(map->getUINode(), nullptr);
        game.tap(map->getUINode()->getChildByName("fanhui"));
        selection = waitFor<SelectView>(3);
        ASSERT_NE(selection.get(), nullptr);
        game.advance(2.0f);                     // "ren" has arrived
        EXPECT_FALSE(data->getSelectManHua());  // used up: the next visit from home invites again
        EXPECT_FALSE(find("duihua")->isVisible());
        EXPECT_FALSE(find("flag_nan")->isVisible());
        EXPECT_FALSE(find("flag_nv")->isVisible());
        EXPECT_TRUE(find(comicOf(other))->isVisible());
        EXPECT_FALSE(find(comicOf(mapRole))->isVisible());
        game.advance(1.5f);
        readComic(other);
        EXPECT_EQ(currentScene(), SCENE_MAP);
        // The role was set to mapRole above, so the screens themselves must have changed it to the
        // other one.
        EXPECT_EQ(data->getSelectRole(), other);
    }
}

TEST_F(SelectViewTest, OnceOneFlagIsTappedTheOtherNoLongerAnswers) {
    ASSERT_NE(openFromHome(), nullptr);
    answerInvitation();
    qe::Node* nan = find("flag_nan");
    qe::Node* nv = find("flag_nv");
    game.tap(nan);
    // An opacity of 254 instead of 255 tells that a part takes no more taps. One tap sets it on
    // both flags, not just on the one touched.
    EXPECT_EQ(nan->getOpacity(), 254);
    EXPECT_EQ(nv->getOpacity(), 254);
    game.tap(nv);  // still full size: the flags shrink only 1 s later
    EXPECT_EQ(DataManager::getInstance()->getSelectRole(), 1);
    EXPECT_TRUE(nv->getChildren().empty());
    game.advance(2.5f);
    EXPECT_TRUE(find("manhua_nan")->isVisible());
    EXPECT_FALSE(find("manhua_nv")->isVisible());
}

TEST_F(SelectViewTest, ABubbleTappedOnceDoesNotAnswerWhileItShrinks) {
    ASSERT_NE(openFromHome(), nullptr);
    answerInvitation();
    game.tap(find("flag_nv"));
    game.advance(2.5f);
    for (const char* bubble : {"duihua1", "duihua2"}) {
        game.tap(comicPart(2, bubble));
        game.advance(1.5f);
    }
    qe::Node* last = comicPart(2, "duihua3");
    // Three taps on the last bubble, two at once and one 0.1 s into its shrinking, must ask for
    // the map once. The waits add up to 0.6 s, as after the third bubble in readComic.
    const int before = switches();
    game.tap(last);
    EXPECT_EQ(last->getOpacity(), 254);
    game.tap(last);
    game.advance(0.1f);
    game.tap(last);
    game.advance(0.5f);
    EXPECT_EQ(switches(), before + 1);
    EXPECT_EQ(currentScene(), SCENE_MAP);
}

TEST_F(SelectViewTest, TouchesOnPartsNotYetShownAreIgnored) {
    ASSERT_NE(openFromHome(), nullptr);
    game.advance(1.8f);  // the cover has gone; only "ren" is on its way
    for (const char* name : {"duihua", "flag_nan", "flag_nv"}) game.tap(find(name));
    for (int role : {1, 2}) {
        for (const char* name : {"duihua1", "duihua2", "duihua3"}) game.tap(comicPart(role, name));
    }
    for (const char* name : {"duihua", "flag_nan", "flag_nv"})
        EXPECT_EQ(find(name)->getOpacity(), 255) << name;
    for (int role : {1, 2}) {
        for (const char* name : {"duihua1", "duihua2", "duihua3"}) {
            EXPECT_EQ(comicPart(role, name)->getOpacity(), 255) << role << name;
        }
    }
    // This test never sets the role, so it still has its first value 1; a tap taken by flag_nv
    // would have made it 2. A tap on flag_nan would store 1 as well, so there the opacity is what
    // tells.
    EXPECT_EQ(DataManager::getInstance()->getSelectRole(), 1);
    // The invitation still comes, and answers.
    game.advance(1.0f);
    EXPECT_TRUE(find("duihua")->isVisible());
    game.tap(find("duihua"));
    EXPECT_EQ(find("duihua")->getOpacity(), 254);
}

TEST_F(SelectViewTest, ABrokenSceneFileIsReportedAndTheScreenKeepsRunning) {
    struct Case {
        const char* what;
        const char* file;
        const char* logged;
    };
    // The first file breaks off and cannot be parsed. The second parses but holds only an empty
    // manhua_nv, so the search for a bubble in it fails and is logged.
    const Case cases[] = {
        {"not a scene file", "{", "xuanze.csb"},
        {"a scene without most parts",
         R"({"version":1,"size":[1024,680],"root":{"type":"node","name":"root","position":[0,0],)"
         R"("anchor":[0,0],"children":[{"type":"node","name":"manhua_nv","position":[0,0],"anchor":[0,0]}]}})",
         "has no node \"duihua1\" under \"manhua_nv\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.restart();
        qe::test::TempFolder broken;
        broken.write("xuanze.csb", c.file);
        qe::FileUtils& files = qe::FileUtils::getInstance();
        // The folder with the damaged file goes first, so its xuanze.csb is found before the
        // game's own. The former folders follow with the assets root in front, for the files that
        // are not replaced.
        std::vector<std::string> folders = {broken.root()};
        for (const std::string& folder : files.getSearchPaths())
            folders.push_back(files.getAssetsRoot() + "/" + folder);
        files.setSearchPaths(folders);
        qe::test::LogCapture log;
        DataManager::getInstance()->setSelectRole(2);
        // With this flag the screen goes to a comic without the invitation, as on the way back
        // from a map.
        DataManager::getInstance()->setSelectManHua(true);
        ASSERT_NE(openFromHome(), nullptr);
        EXPECT_GE(log.count(c.logged), 1);
        game.advance(4);
        // The taps go to fixed points, as there may be no nodes to aim at: the middle of the 1024
        // wide screen and 312 to either side.
        for (float x : {200.0f, 512.0f, 824.0f}) game.tapAt({x, 330});
        game.advance(2);
        EXPECT_NE(selection.get(), nullptr);
        EXPECT_EQ(currentScene(), SCENE_SELECT);
    }
}

}  // namespace
