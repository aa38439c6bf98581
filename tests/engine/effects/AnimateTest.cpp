/*
 * Plays short frame animations on a sprite and checks which picture it shows after a given number
 * of simulated steps, what it shows once the run ends or is stopped, and how unusable input is
 * reported. The fixture builds three frames and a sprite with its own texture; animation() wraps
 * the frames, Animate plays them, and frames() moves time on. shownFrame() turns the sprite's
 * texture and rectangle back into a frame index. Looping tests put the original texture back after
 * each case, because the cases share one sprite.
 */
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneTest.h"

namespace qe::test {

namespace {

// Three frames of different widths cut from one strip, so each frame is told apart by its
// rectangle, played on a sprite that starts with a picture of its own.
class AnimateTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        strip = solidTexture(60, 10, kGreen);
        original = solidTexture(5, 5, kRed);
        for (int i = 0; i < 3; ++i) {
            // Gives the rectangles (0, 0, 10, 10), (10, 0, 15, 10) and (20, 0, 20, 10), which
            // differ in both x and width and stay inside the 60-wide strip.
            frameList.push_back(SpriteFrame::create(strip, Rect(10.0f * i, 0, 10.0f + 5 * i, 10)));
        }
        sprite = Sprite::createWithTexture(original);
        scene->addChild(sprite);
    }
    Animation* animation(int loops, bool restore = false, float delay = 0.1f) {
        // Animation::create takes plain pointers, so they are copied out here while frameList
        // keeps its references.
        std::vector<SpriteFrame*> raw(frameList.begin(), frameList.end());
        Animation* a = Animation::create(raw, delay, loops);
        a->setRestoreOriginalFrame(restore);
        return a;
    }
    // Which of the three frames the sprite shows, or -1 for none of them.
    int shownFrame() const {
        // The texture is compared first, so the sprite's own picture gives -1 whatever rectangle
        // it has.
        if (sprite->getTexture() != strip.get()) return -1;
        for (std::size_t i = 0; i < frameList.size(); ++i) {
            if (sprite->getTextureRect() == frameList[i]->getRect()) return static_cast<int>(i);
        }
        return -1;
    }

    RefPtr<Texture> strip, original;
    std::vector<RefPtr<SpriteFrame>> frameList;
    Sprite* sprite = nullptr;
};

// A step that lands exactly on a frame's end still shows that frame. With a delay of 0.1 s, step 6
// shows frame 0 and step 7 shows frame 1; two loops of three frames finish on step 36.
TEST_F(AnimateTest, EachFrameShowsForItsDelayAndTheRunEndsOnTheLast) {
    struct Case {
        float delay;
        int loops;
        std::vector<std::pair<int, int>> frameAfterSteps;  // 1/60 s steps → frame shown
        int doneAfter;
    };
    const std::vector<Case> cases = {
        {0.1f, 1, {{1, 0}, {6, 0}, {7, 1}, {12, 1}, {13, 2}, {18, 2}}, 18},
        {0.1f, 2, {{6, 0}, {7, 1}, {18, 2}, {19, 0}, {30, 1}, {31, 2}, {36, 2}}, 36},
        {1.0f / 60, 1, {{1, 0}, {2, 1}, {3, 2}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.delay) + " s, " + std::to_string(c.loops) + " loops");
        sprite->runAction(Animate::create(animation(c.loops, false, c.delay)));
        EXPECT_EQ(shownFrame(), -1) << "before the first step";
        int steps = 0;
        for (auto [after, shown] : c.frameAfterSteps) {
            // Step counts in a case are totals from its start, so they must rise, and just the
            // difference is played.
            frames(after - steps);
            steps = after;
            EXPECT_EQ(shownFrame(), shown) << "after " << after << " steps";
            EXPECT_EQ(sprite->getNumberOfRunningActions(), after < c.doneAfter ? 1u : 0u)
                << "after " << after << " steps";
        }
        EXPECT_EQ(sprite->getContentSize(), (Size{20, 10}));
        // Without this the next case would begin on strip frame 2 and fail its check for -1.
        sprite->setTexture(original.get());
    }
}

TEST_F(AnimateTest, TheOriginalPictureComesBackOnStopOnlyWhenAsked) {
    struct Case {
        bool restore;
        int steps;  // 18 runs to the end; fewer stops the run early
        int shownAfter;
    };
    // Eight steps are about 0.133 s, inside the second frame, so an early stop without restoring
    // leaves index 1.
    const std::vector<Case> cases = {{true, 18, -1}, {true, 8, -1}, {false, 18, 2}, {false, 8, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.restore ? "restoring" : "keeping") + " after " +
                     std::to_string(c.steps));
        // Held here: a finished action is gone from the manager, and stopping it then is a no-op.
        RefPtr<Action> animate = sprite->runAction(Animate::create(animation(1, c.restore)));
        frames(c.steps);
        sprite->stopAction(animate);
        EXPECT_EQ(shownFrame(), c.shownAfter);
        if (c.restore) {
            EXPECT_EQ(sprite->getTexture(), original.get());
            EXPECT_EQ(sprite->getContentSize(), (Size{5, 5}));
        }
        sprite->setTexture(original.get());
    }
}

TEST_F(AnimateTest, AnimationFromFilesLeavesOutFramesThatCannotBeLoaded) {
    std::string dir = (std::filesystem::temp_directory_path() / "qe-animate-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs the string's own writable
    // buffer.
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    RefPtr<Image> picture = Image::createBlank(8, 4);
    ASSERT_TRUE(picture->saveToPNG(dir + "/a.png"));
    ASSERT_TRUE(picture->saveToPNG(dir + "/b.png"));

    LogCapture log;
    // The middle file was not written, so two frames of 0.25 s remain and the duration is 0.5 s.
    Animation* a =
        Animation::createWithFiles({dir + "/a.png", dir + "/gone.png", dir + "/b.png"}, 0.25f);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getFrames().size(), 2u);
    EXPECT_FLOAT_EQ(a->getDuration(), 0.5f);
    EXPECT_EQ(a->getFrames()[0]->getRect(), (Rect{0, 0, 8, 4}));
    EXPECT_EQ(log.count("gone.png\" left out"), 1);

    std::filesystem::remove_all(dir);
}

TEST_F(AnimateTest, BadInputIsLoggedAndHarmless) {
    LogCapture log;
    EXPECT_EQ(Animate::create(nullptr), nullptr);

    // Three faults in one call: the null frame is dropped, the delay of -1 becomes a duration of
    // 0, and the loop count of 0 is logged.
    Animation* odd = Animation::create({nullptr, frameList[0].get()}, -1, 0);
    EXPECT_EQ(odd->getFrames().size(), 1u);
    EXPECT_EQ(odd->getDuration(), 0.0f);
    EXPECT_EQ(log.count("is not a time"), 1);
    EXPECT_EQ(log.count("is below 1"), 1);

    Node* plain = Node::create();
    scene->addChild(plain);
    plain->runAction(Animate::create(animation(1)));
    sprite->runAction(Animate::create(Animation::create({}, 0.1f)));
    // Twenty steps outlast the 18 that the three frames need, yet the wrong target is logged once
    // and not on each step.
    frames(20);
    EXPECT_EQ(log.count("runs only on a sprite"), 1);
    EXPECT_EQ(sprite->getTexture(), original.get());
}

}  // namespace
}  // namespace qe::test
