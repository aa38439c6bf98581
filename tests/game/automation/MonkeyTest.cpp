#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "app/automation/Monkey.h"
#include "app/automation/ScriptParser.h"
#include "app/automation/ScriptRunner.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Director.h"
#include "engine/storage/Preferences.h"
#include "game/frame/BaseView.h"
#include "game/frame/ButtonLayer.h"
#include "game/frame/MainLayer.h"
#include "game/frame/ScreenManager.h"
#include "game/fx/EffectLayer.h"
#include "tests/game/automation/TouchLog.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/GameHarness.h"

namespace {

using quillora::Monkey;
using Kind = quillora::ScriptCommand::Kind;

constexpr qe::Size kWindow{1024, 680};

std::vector<std::string> actions(unsigned seed, int count) {
    Monkey monkey(seed, kWindow);
    std::vector<std::string> made;
    for (int i = 0; i < count; ++i) made.push_back(monkey.nextAction());
    return made;
}

TEST(MonkeyTest, TheSameSeedPlaysTheSameInsideTheWindow) {
    const std::vector<std::string> played = actions(7, 300);
    EXPECT_EQ(actions(7, 300), played);
    EXPECT_NE(actions(8, 300), played);

    std::set<Kind> kinds;
    int secondFingers = 0;
    for (const std::string& action : played) {
        SCOPED_TRACE(action);
        std::vector<quillora::ScriptCommand> commands;
        const auto error = quillora::ScriptParser::parse(action, commands);
        ASSERT_FALSE(error) << error->describe();
        std::set<long long> down;
        for (const quillora::ScriptCommand& command : commands) {
            kinds.insert(command.kind);
            if (command.kind == Kind::TapAt || command.kind == Kind::Down ||
                command.kind == Kind::Move || command.kind == Kind::Up) {
                EXPECT_TRUE(command.point.x >= 0 && command.point.x < kWindow.width &&
                            command.point.y >= 0 && command.point.y < kWindow.height)
                    << command.text;
            }
            // Only a finger that is down moves or lifts; a second one comes while the first is
            // down.
            if (command.kind == Kind::Down) {
                EXPECT_TRUE(down.insert(command.count).second) << command.text;
                if (command.count == Monkey::kSecondFinger) {
                    ++secondFingers;
                    EXPECT_EQ(down.count(quillora::ScriptRunner::kFingerId), 1u);
                }
            }
            if (command.kind == Kind::Move) {
                EXPECT_EQ(down.count(command.count), 1u) << command.text;
            }
            if (command.kind == Kind::Up) {
                EXPECT_EQ(down.erase(command.count), 1u) << command.text;
            }
        }
        EXPECT_TRUE(down.empty());  // every finger is up when the action ends
    }
    EXPECT_EQ(kinds, (std::set<Kind>{Kind::Wait, Kind::TapAt, Kind::Down, Kind::Move, Kind::Up,
                                     Kind::Back, Kind::Background, Kind::Foreground}));
    // About one tap or drag in five has a second finger.
    EXPECT_GT(secondFingers, 30);
    EXPECT_LT(secondFingers, 70);
}

// As quillora --monkey plays: a game that quits itself is opened again.
quillora::ScriptRunner::Environment monkeyEnvironment(qe::test::GameHarness& game, unsigned seed) {
    quillora::ScriptRunner::Environment environment;
    environment.app = &game.app();
    environment.hostCallCount = [&game](const std::string& m) { return game.host().count(m); };
    environment.audio = &game.audio();
    environment.relaunch = [&game] {
        game.app().shutdown();
        return game.app().launch();
    };
    environment.seed = seed;
    return environment;
}

class MonkeyGameTest : public ::testing::Test {
protected:
    quillora::ScriptRunner::Environment environment(unsigned seed) {
        return monkeyEnvironment(game, seed);
    }

    qe::test::GameHarness game;
    quillora::ScriptRunner runner{environment(3)};
};

TEST_F(MonkeyGameTest, TheGameStillAnswersAfterTheMonkey) {
    const auto error = runner.runText("monkey 80");
    ASSERT_FALSE(error) << error->describe();
    EXPECT_EQ(Monkey::checkAlive(runner), "");
}

// `monkey N` plays the monkey's next N actions where the script stands: from the run's seed, from
// a `seed` line's, and on from where the last `monkey` line stopped.
TEST_F(MonkeyGameTest, AScriptLetsTheMonkeyLooseFromItsSeed) {
    std::string lines = "wait 1\n";
    for (const std::string& action : actions(5, 30)) lines += action;
    std::vector<qe::test::TouchLog::Entry> written;
    {
        qe::test::TouchLog touches;
        ASSERT_FALSE(runner.runText(lines));
        written = touches.entries();
    }
    ASSERT_GT(written.size(), 100u);
    for (const std::string& script : {std::string("seed 5\nwait 1\nmonkey 30"),
                                      std::string("seed 5\nwait 1\nmonkey 12\nmonkey 18")}) {
        SCOPED_TRACE(script);
        qe::test::TouchLog touches;
        ASSERT_FALSE(runner.runText(script));
        EXPECT_EQ(touches.entries(), written);
    }
    quillora::ScriptRunner fromTheRunsSeed{environment(5)};
    qe::test::TouchLog touches;
    ASSERT_FALSE(fromTheRunsSeed.runText("wait 1\nmonkey 30"));
    EXPECT_EQ(touches.entries(), written);
}

// Back presses open the exit prompt and a random tap sooner or later quits: the monkey opens the
// game again and plays on, where it can; otherwise its line fails there.
TEST_F(MonkeyGameTest, AGameThatQuitsUnderTheMonkeyIsOpenedAgain) {
    const std::string script = "seed 3\nwait 4\ngoto 4\nwait 5\nmonkey 20";
    {
        qe::test::LogCapture log;
        const auto error = runner.runText(script);
        ASSERT_FALSE(error) << error->describe();
        EXPECT_EQ(log.count("the game has ended itself; starting it again"), 1);
    }
    EXPECT_FALSE(qe::Director::getInstance().isEnded());
    EXPECT_EQ(Monkey::checkAlive(runner), "");

    quillora::ScriptRunner::Environment once = environment(3);
    once.relaunch = nullptr;
    quillora::ScriptRunner cannotReopen{once};
    const auto error = cannotReopen.runText(script);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 5);
    EXPECT_NE(error->reason.find(" of 20 (monkey seed 3), "), std::string::npos) << error->reason;
    EXPECT_NE(error->reason.find(": the game has ended"), std::string::npos) << error->reason;
}

TEST_F(MonkeyGameTest, AFailingActionSaysWhichOneWithItsSeedAndLine) {
    // Without an application the first trip to the background fails.
    const std::vector<std::string> made = actions(11, 200);
    std::size_t trip = 0;
    while (trip < made.size() && made[trip].find("background") == std::string::npos) ++trip;
    ASSERT_LT(trip, made.size());
    quillora::ScriptRunner::Environment appless;
    appless.seed = 11;
    quillora::ScriptRunner runnerWithoutApp{appless};
    const auto error = runnerWithoutApp.runText("wait 0.5\nmonkey 200");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->describe(), "line 2: monkey 200: action " + std::to_string(trip + 1) +
                                     " of 200 (monkey seed 11), background: there is no "
                                     "application to send to the background");
}

// Random play with a second finger now and then, in the room where trophies are dragged: once
// the fingers are up, no copy floats, the global buttons are back, and every trophy is put down
// and saved where it stands.
TEST(MonkeyTwoHandsTest, NothingIsLeftHalfWayInTheTrophyRoom) {
    int inTheRoom = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        qe::test::GameHarness game(seed);
        quillora::ScriptRunner runner{monkeyEnvironment(game, seed)};
        const auto error = runner.runText(
            "wait 4\nset trophy 1 open\nset trophy 2 open\nset trophy 3 open\ngoto 12\nwait 5\n"
            "monkey 60\nwait 3");
        ASSERT_FALSE(error) << error->describe();
        EXPECT_EQ(EffectLayer::getInstance()->getChildByName("drop_view"), nullptr);
        EXPECT_EQ(ButtonLayer::getInstance()->getNextButton()->getParent()->getPosition(),
                  (qe::Vec2{0, 0}));
        if (ScreenManager::getInstance()->getCurrentScene() != SCENE_TROPHY) continue;
        ++inTheRoom;
        const qe::Node* room = MainLayer::getInstance()->getUINode();
        ASSERT_NE(room, nullptr);
        const qe::Node* trophies = static_cast<const BaseView*>(room)->getUINode();
        ASSERT_NE(trophies, nullptr);
        const qe::Preferences& saved = qe::Preferences::getInstance();
        for (const qe::Node* trophy : trophies->getChildren()) {
            if (trophy->getName() != "jiangbei" || !trophy->isVisible()) continue;
            SCOPED_TRACE(trophy->getTag());
            EXPECT_LE(trophy->getLocalZOrder(), 1);  // put down, not held up in front
            const std::string key = "trophy" + std::to_string(trophy->getTag());
            EXPECT_EQ(saved.getInt(key + "_x", -1), int(trophy->getPositionX()));
            EXPECT_EQ(saved.getInt(key + "_y", -1), int(trophy->getPositionY()));
        }
    }
    // The monkey's back presses and taps on the global buttons leave it now and then.
    EXPECT_GE(inTheRoom, 4);
}

TEST_F(MonkeyGameTest, TheCheckNoticesAGameThatNoLongerAnswers) {
    game.app().enterBackground();
    EXPECT_EQ(Monkey::checkAlive(runner), "the frame loop is stopped");
    game.app().enterForeground();
    EXPECT_EQ(Monkey::checkAlive(runner), "");

    // Something ahead of every listener that takes every touch: the game never hears a tap.
    qe::RefPtr<qe::EventListenerTouchOneByOne> thief = qe::EventListenerTouchOneByOne::create();
    thief->setSwallowTouches(true);
    thief->onTouchBegan = [](qe::Touch*, qe::Event*) { return true; };
    qe::EventDispatcher& dispatcher = qe::Director::getInstance().getEventDispatcher();
    dispatcher.addEventListenerWithFixedPriority(thief.get(), std::numeric_limits<int>::min());
    EXPECT_EQ(Monkey::checkAlive(runner), "a tap no longer reaches the game");
    dispatcher.removeEventListener(thief.get());

    qe::Director::getInstance().end();
    EXPECT_EQ(Monkey::checkAlive(runner), "the game has ended");
}

}  // namespace
