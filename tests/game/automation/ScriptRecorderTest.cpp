#include <gtest/gtest.h>

#include "app/automation/ScriptRecorder.h"
#include "app/automation/ScriptRunner.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/platform/Director.h"
#include "tests/game/automation/TouchLog.h"
#include "tests/support/game/GameHarness.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// What a person does in the window, as the application hands it to the game.
void play(qe::test::GameHarness& game, quillora::ScriptRecorder& recorder) {
    qe::EventDispatcher& dispatcher = qe::Director::getInstance().getEventDispatcher();
    game.advance(10 * kFrame);
    dispatcher.touchBegan(0, {100, 100});
    game.advance(3 * kFrame);
    dispatcher.touchMoved(0, {150, 120});
    dispatcher.touchMoved(0, {160.5f, 130.25f});  // two moves in one frame
    game.advance(kFrame);
    dispatcher.touchEnded(0, {170, 140});
    dispatcher.touchBegan(0, {400, 300});  // a quick second tap in the same frame
    dispatcher.touchEnded(0, {400, 300});
    game.advance(0.5f);
    dispatcher.keyPressed(qe::EventListenerKeyboard::KEY_BACK);
    game.advance(2 * kFrame);
    dispatcher.keyReleased(qe::EventListenerKeyboard::KEY_BACK);
    game.advance(kFrame);
    // Away while a finger is down: the touch is cancelled, and no frame runs until the return.
    dispatcher.touchBegan(0, {300, 300});
    game.advance(2 * kFrame);
    game.app().enterBackground();
    recorder.enteredBackground();
    game.advance(1);
    game.app().enterForeground();
    recorder.enteredForeground();
    game.advance(0.25f);
}

TEST(ScriptRecorderTest, ARecordingPlaysTheSameInputInTheSameFramesAgain) {
    qe::test::GameHarness game;
    std::string script;
    std::vector<qe::test::TouchLog::Entry> played;
    unsigned long long frames = 0;
    {
        quillora::ScriptRecorder recorder(1234);
        recorder.attach();
        qe::test::TouchLog log;
        const unsigned long long start = qe::Director::getInstance().getTotalFrames();
        play(game, recorder);
        frames = qe::Director::getInstance().getTotalFrames() - start;
        script = recorder.getScript();
        played = log.entries();
    }
    ASSERT_EQ(played.size(), 10u);  // b m m e b e, back P R, b and its cancel
    EXPECT_NE(script.find("\nseed 1234\nwait 0.166667\ndown 100 100\nwait 0.05\nmove 150 120\nmove "
                          "160.5 130.25\n"),
              std::string::npos)
        << script;

    game.restart();
    qe::test::TouchLog replayed;
    const unsigned long long start = qe::Director::getInstance().getTotalFrames();
    quillora::ScriptRunner runner({&game.app(), nullptr, &game.audio()});
    const auto error = runner.runText(script);
    ASSERT_FALSE(error) << error->describe() << "\n" << script;
    EXPECT_EQ(replayed.entries(), played) << script;
    EXPECT_EQ(qe::Director::getInstance().getTotalFrames() - start,
              frames);  // the final wait included
}

TEST(ScriptRecorderTest, ADetachedRecorderHearsNothing) {
    qe::test::GameHarness game;
    quillora::ScriptRecorder recorder(1);
    recorder.attach();
    recorder.detach();
    qe::Director::getInstance().getEventDispatcher().touchBegan(0, {10, 10});
    game.advance(kFrame);
    EXPECT_EQ(recorder.getScript().find("down"), std::string::npos);
}

}  // namespace
