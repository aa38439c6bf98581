#include <cmath>
#include <string>
#include <vector>

#include "engine/effects/ProgressBar.h"
#include "engine/effects/ProgressTo.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneTest.h"

namespace qe::test {
namespace {

// A 100 × 20 bar at (10, 10) whose picture is red on its left half and green on its right, so
// a bar that squeezed the whole picture into its shown part would show green too early.
class ProgressBarTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Texture* picture =
            paintedTexture(100, 20, [](int x, int) { return x < 50 ? kRed : kGreen; });
        bar = ProgressBar::createWithSprite(Sprite::createWithTexture(picture));
        ASSERT_NE(bar, nullptr);
        bar->setAnchorPoint({0, 0});
        bar->setPosition(10, 10);
        scene->addChild(bar);
    }
    // The window pixel at x points along the bar, halfway up it.
    static Color4B along(const Image* frame, int x) { return pixelAt(frame, 10 + x, 20); }

    ProgressBar* bar = nullptr;
};

TEST_F(ProgressBarTest, ShowsTheLeftPartOfItsPictureUpToThePercentage) {
    struct Case {
        float set;
        bool flipped;
        float kept;
        // Pixels 5, 45, 55 and 95 points along the bar.
        std::vector<Color4B> seen;
    };
    const std::vector<Case> cases = {
        {0, false, 0, {kBlack, kBlack, kBlack, kBlack}},
        {50, false, 50, {kRed, kRed, kBlack, kBlack}},
        {100, false, 100, {kRed, kRed, kGreen, kGreen}},
        {-20, false, 0, {kBlack, kBlack, kBlack, kBlack}},
        {250, false, 100, {kRed, kRed, kGreen, kGreen}},
        // Mirrored, the left of the bar shows the right of the texture.
        {50, true, 50, {kGreen, kGreen, kBlack, kBlack}},
        {100, true, 100, {kGreen, kGreen, kRed, kRed}},
    };
    const int spots[] = {5, 45, 55, 95};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.set) + (c.flipped ? " flipped" : ""));
        bar->getSprite()->setFlippedX(c.flipped);
        bar->setPercentage(c.set);
        EXPECT_EQ(bar->getPercentage(), c.kept);
        RefPtr<Image> frame = drawFrame();
        ASSERT_TRUE(frame);
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(near(along(frame, spots[i]), c.seen[i])) << spots[i] << " along";
        }
    }
}

TEST_F(ProgressBarTest, ProgressToMovesThePercentageOverItsDuration) {
    bar->setPercentage(20);
    bar->runAction(ProgressTo::create(1, 80));
    frames(30);
    EXPECT_NEAR(bar->getPercentage(), 50, 0.01);
    frames(30);
    EXPECT_EQ(bar->getPercentage(), 80);
    EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);
}

TEST_F(ProgressBarTest, BadInputIsLoggedAndHarmless) {
    LogCapture log;
    EXPECT_EQ(ProgressBar::create("no-such-bar.png"), nullptr);
    EXPECT_EQ(ProgressBar::createWithSprite(nullptr), nullptr);
    EXPECT_EQ(log.count("no-such-bar.png"), 1);

    bar->setPercentage(30);
    bar->setPercentage(NAN);
    EXPECT_EQ(bar->getPercentage(), 30);
    EXPECT_EQ(log.count("not a number"), 1);

    Node* plain = Node::create();
    scene->addChild(plain);
    plain->runAction(ProgressTo::create(0.5f, 10));
    frames(40);
    EXPECT_EQ(log.count("runs only on a progress bar"), 1);
}

}  // namespace
}  // namespace qe::test
