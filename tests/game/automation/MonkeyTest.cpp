#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "app/automation/Monkey.h"
#include "app/automation/ScriptParser.h"
#include "app/automation/ScriptRunner.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Director.h"
#include "tests/support/game/GameHarness.h"

namespace {

using quillora::Monkey;
using Kind = quillora::ScriptCommand::Kind;

constexpr qe::Size kWindow{1024, 680};

TEST(MonkeyTest, TheSameSeedPlaysTheSameInsideTheWindow) {
    const std::string script = Monkey(7, kWindow).script(300);
    EXPECT_EQ(Monkey(7, kWindow).script(300), script);
    EXPECT_NE(Monkey(8, kWindow).script(300), script);

    std::vector<quillora::ScriptCommand> commands;
    const auto error = quillora::ScriptParser::parse(script, commands);
    ASSERT_FALSE(error) << error->describe();
    std::set<Kind> kinds;
    for (const quillora::ScriptCommand& command : commands) {
        kinds.insert(command.kind);
        if (command.kind == Kind::TapAt || command.kind == Kind::Down ||
            command.kind == Kind::Move || command.kind == Kind::Up) {
            EXPECT_TRUE(command.point.x >= 0 && command.point.x < kWindow.width &&
                        command.point.y >= 0 && command.point.y < kWindow.height)
                << command.text;
        }
    }
    EXPECT_EQ(kinds, (std::set<Kind>{Kind::Wait, Kind::TapAt, Kind::Down, Kind::Move, Kind::Up,
                                     Kind::Back, Kind::Background, Kind::Foreground}));
}

class MonkeyGameTest : public ::testing::Test {
protected:
    qe::test::GameHarness game;
    // As quillora --monkey plays: a game that quits itself is opened again.
    quillora::ScriptRunner runner{{&game.app(),
                                   [this](const std::string& m) { return game.host().count(m); },
                                   &game.audio(), nullptr,
                                   [this] {
                                       game.app().shutdown();
                                       return game.app().launch();
                                   }}};
};

TEST_F(MonkeyGameTest, TheGameStillAnswersAfterTheMonkey) {
    const auto error = runner.runText(Monkey(3, kWindow).script(80));
    ASSERT_FALSE(error) << error->describe();
    EXPECT_EQ(Monkey::checkAlive(runner), "");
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
