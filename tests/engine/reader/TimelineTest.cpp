/*
 * Steps game time with Director::advance and checks what timelines read from scene files do to the
 * nodes of a live tree. One fixture plays full.csb; the other writes small t.csb files into its
 * scratch assets, so a test can state its tracks inline. A timeline needs runAction to tie it to a
 * tree and gotoFrameAndPlay or gotoFrameAndPause to choose a frame. Both fixtures switch off
 * drawing on the shared Director and restore it in TearDown. Faulty files are checked through
 * captured log lines, and the easing curves without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/platform/Director.h"
#include "engine/reader/SceneReader.h"
#include "engine/reader/Timeline.h"
#include "engine/reader/TimelineEase.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/reader/ScratchAssets.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/LogCapture.h"

namespace qe::test {
namespace {

// One step of game time. At 60 fps it is exactly one timeline frame; at 24 fps it is 0.4 of one.
constexpr float kFrame = 1.0f / 60.0f;

// Plays full.csb (60 frames at 60 fps) on its own tree in the running scene.
class TimelineTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests use root_, star_ and
    // timeline_ without checking them again.
    void SetUp() override {
        scene_ = freshScene();
        // Nobody looks at these frames.
        Director::getInstance().setDrawEveryFrame(false);
        root_ = SceneReader::createNode("full.csb");
        ASSERT_NE(root_, nullptr);
        scene_->addChild(root_);
        star_ = dynamic_cast<Sprite*>(root_->getChildByName("panel")->getChildByName("star"));
        hidden_ = root_->getChildByName("hidden");
        row_ = root_->getChildByName("row");
        ASSERT_NE(star_, nullptr);
        // Reads the file a second time, for its timeline only. The result knows nothing of root_
        // until runAction ties the two together.
        timeline_ = SceneReader::createTimeline("full.csb");
        ASSERT_NE(timeline_, nullptr);
        // Counts the rounds that reach the end: one for a play without looping, one per round for
        // a loop.
        timeline_->setLastFrameCallFunc([this] { ++ends_; });
    }
    // The Director is shared by the whole process, so a setting left behind here would carry over
    // into later tests.
    void TearDown() override {
        Director::getInstance().setDrawEveryFrame(true);
        Director::getInstance().reset();
    }

    // Ties the timeline to the tree first, so the start frame's values are already on the nodes
    // when this returns. Tests read star_ straight after it, before any time has passed.
    void play(int startFrame, bool loop) {
        root_->runAction(timeline_);
        timeline_->gotoFrameAndPlay(startFrame, loop);
    }
    // Moves game time on by n/60 of a second, so 15 frames are 0.25 s. Zero is allowed and is what
    // the first row of the table below asks for.
    static void frames(int n) { Director::getInstance().advance(n * kFrame); }
    const std::string& starTexture() const { return star_->getTexture()->getFileName(); }

    ScratchAssets assets_;
    Scene* scene_ = nullptr;
    Node* root_ = nullptr;
    Sprite* star_ = nullptr;
    Node* hidden_ = nullptr;
    Node* row_ = nullptr;
    Timeline* timeline_ = nullptr;
    int ends_ = 0;
};

// What the tree should look like at one absolute frame. The single scale stands for both axes.
struct FrameExpectation {
    int frame;
    Vec2 position;
    float scale;
    uint8_t opacity;
    Color3B color;
    const char* texture;
    bool hiddenVisible;
    float rowRotation;
};

TEST_F(TimelineTest, InterpolatesEveryPropertyFrameByFrame) {
    // sineIn is 1 - cos(t * pi / 2). Halfway, at t = 0.5, that is about 0.293, and the scale runs
    // from 1 to 2, so frame 15 shows about 1.293 where a linear key would give 1.5.
    const float sineInMidpoint = 1 + (1 - std::cos(std::numbers::pi_v<float> / 4));
    // The linear values follow from the two ends: x gains 2 a frame and the rotation 1.5 degrees.
    // Opacity and colour are rounded to the nearest whole number with halves going up: at frame 15
    // opacity is 255 * 15 / 60 = 63.75, so 64, and at frame 30 it is 127.5, so 128.
    const FrameExpectation expectations[] = {
        {0, {150, 100}, 1, 0, {255, 255, 255}, "tex/blue.png", false, 0},
        // The scale key at 0 eases its segment (sineIn) to 30; the others are linear.
        {15, {180, 115}, sineInMidpoint, 64, {191, 191, 255}, "tex/blue.png", false, 22.5f},
        {30, {210, 130}, 2, 128, {128, 128, 255}, "tex/yellow.png", true, 45},
        {45, {240, 145}, 2, 191, {64, 64, 255}, "tex/yellow.png", false, 67.5f},
        {60, {270, 160}, 2, 255, {0, 0, 255}, "tex/yellow.png", false, 90},
    };
    play(0, false);
    int frame = 0;
    for (const FrameExpectation& e : expectations) {
        // The rows hold absolute frames while time moves by differences, so the steps taken are 0,
        // 15, 15, 15 and 15. Rows must therefore stay in ascending order.
        frames(e.frame - frame);
        frame = e.frame;
        SCOPED_TRACE("frame " + std::to_string(e.frame));
        EXPECT_EQ(timeline_->getCurrentFrame(), e.frame);
        EXPECT_NEAR(star_->getPositionX(), e.position.x, 1e-3);
        EXPECT_NEAR(star_->getPositionY(), e.position.y, 1e-3);
        EXPECT_NEAR(star_->getScaleX(), e.scale, 1e-5);
        EXPECT_NEAR(star_->getScaleY(), e.scale, 1e-5);
        // Opacity and colour are whole numbers after rounding and are compared exactly; the floats
        // around them get a tolerance.
        EXPECT_EQ(star_->getOpacity(), e.opacity);
        EXPECT_EQ(star_->getColor(), e.color);
        EXPECT_EQ(starTexture(), e.texture);
        EXPECT_EQ(hidden_->isVisible(), e.hiddenVisible);
        EXPECT_NEAR(row_->getRotation(), e.rowRotation, 1e-4);
    }
    EXPECT_FALSE(timeline_->isPlaying());
    EXPECT_EQ(ends_, 1);
    // A texture key sets the picture and the size that goes with it.
    EXPECT_EQ(star_->getContentSize(), (Size{6, 6}));
}

// Visibility and texture have no values in between, so each is read on the frame before a key and
// on the key itself: 19 and 20, 29 and 30, 39 and 40. A switch one frame early or late fails one
// row of a pair.
TEST_F(TimelineTest, StepPropertiesSwitchOnTheirKeyFrame) {
    struct Step {
        int frame;
        bool visible;
        const char* texture;
    };
    const Step steps[] = {{19, false, "tex/blue.png"},  {20, true, "tex/blue.png"},
                          {29, true, "tex/blue.png"},   {30, true, "tex/yellow.png"},
                          {39, true, "tex/yellow.png"}, {40, false, "tex/yellow.png"}};
    play(0, false);
    int frame = 0;
    for (const Step& s : steps) {
        frames(s.frame - frame);
        frame = s.frame;
        SCOPED_TRACE("frame " + std::to_string(s.frame));
        EXPECT_EQ(hidden_->isVisible(), s.visible);
        EXPECT_EQ(starTexture(), s.texture);
    }
}

TEST_F(TimelineTest, ReachesTheLastFrameExactlyAtTheEndInGameTime) {
    play(0, false);
    // One frame short of the end, the timeline must still be playing and must not have called
    // back.
    frames(59);
    EXPECT_EQ(timeline_->getCurrentFrame(), 59);
    EXPECT_TRUE(timeline_->isPlaying());
    EXPECT_EQ(ends_, 0);
    frames(1);
    EXPECT_EQ(timeline_->getCurrentFrame(), 60);
    EXPECT_FALSE(timeline_->isPlaying());
    EXPECT_EQ(ends_, 1);
    // Compared exactly, unlike the frames between keys: the last key's value has to arrive without
    // interpolation error.
    EXPECT_EQ(star_->getPosition(), (Vec2{270, 160}));
    // Finished, it holds the last frame and stays on the node, ready to play again.
    timeline_->setTag(1101);
    frames(30);
    EXPECT_EQ(ends_, 1);
    EXPECT_EQ(root_->getActionByTag(1101), timeline_);
    // Starting again needs no second runAction, because the finished timeline is still on the
    // node. The start values are back at once, and the second end brings the count to 2.
    timeline_->gotoFrameAndPlay(0, false);
    EXPECT_EQ(star_->getPosition(), (Vec2{150, 100}));
    frames(60);
    EXPECT_EQ(ends_, 2);
}

// A round is 60 frames long, and its end coincides with frame 0 of the next, so the star is read
// at 150 and not at 270.
TEST_F(TimelineTest, LoopsWithoutDrift) {
    play(0, true);
    frames(60);
    // The end of a round is the start of the next.
    EXPECT_EQ(timeline_->getCurrentFrame(), 0);
    EXPECT_EQ(star_->getPosition(), (Vec2{150, 100}));
    EXPECT_EQ(ends_, 1);
    frames(15);
    EXPECT_EQ(timeline_->getCurrentFrame(), 15);
    // A hundred rounds later it is still on the frame, to the step.
    frames(100 * 60);
    // The 6000 frames are 100 seconds of game time. An error that adds up to a single step over
    // the rounds would show here as frame 14 or 16.
    EXPECT_EQ(timeline_->getCurrentFrame(), 15);
    // One end from the first round and a hundred from the long run.
    EXPECT_EQ(ends_, 101);
    EXPECT_TRUE(timeline_->isPlaying());
}

// The loop goes back to the frame it was started from, not to 0, so each round here is the 30
// frames from 30 to 60.
TEST_F(TimelineTest, LoopsFromTheStartFrame) {
    play(30, true);
    EXPECT_EQ(starTexture(), "tex/yellow.png");
    frames(29);
    EXPECT_EQ(timeline_->getCurrentFrame(), 59);
    frames(1);
    EXPECT_EQ(timeline_->getCurrentFrame(), 30);
    EXPECT_EQ(ends_, 1);
    // At frame 30 the star is at 150 + 2 * 30 = 210.
    EXPECT_NEAR(star_->getPositionX(), 210, 1e-3);
}

// Pausing on a frame applies its values without any time passing. The ten frames that follow must
// change nothing, and no end is reported because none was reached.
TEST_F(TimelineTest, PausingShowsTheFrameAndHoldsIt) {
    root_->runAction(timeline_);
    timeline_->gotoFrameAndPause(30);
    EXPECT_FALSE(timeline_->isPlaying());
    EXPECT_NEAR(star_->getPositionX(), 210, 1e-3);
    EXPECT_TRUE(hidden_->isVisible());
    frames(10);
    EXPECT_EQ(timeline_->getCurrentFrame(), 30);
    EXPECT_NEAR(star_->getPositionX(), 210, 1e-3);
    EXPECT_EQ(ends_, 0);
}

TEST_F(TimelineTest, StartedBeforeItRunsAppliesWhenItRuns) {
    timeline_->gotoFrameAndPlay(0, false);
    EXPECT_EQ(star_->getOpacity(), 255);  // not bound to the tree yet
    // The frame chosen earlier is applied as soon as the timeline is tied to the tree: opacity
    // drops from 255 to 0 before any time passes.
    root_->runAction(timeline_);
    EXPECT_EQ(star_->getOpacity(), 0);
    frames(30);
    EXPECT_EQ(timeline_->getCurrentFrame(), 30);
    EXPECT_EQ(star_->getOpacity(), 128);
}

TEST_F(TimelineTest, IdsBelongToTheirOwnFile) {
    Node* cell = row_->getChildByName("cell");
    ASSERT_NE(cell, nullptr);
    // full.csb's id 7 is the star; row.csb's id 7 (its cell) is not touched by it.
    play(0, false);
    frames(30);
    // By now the star has moved to x = 210. Had the id been looked up across both files, the cell
    // would have moved with it.
    EXPECT_EQ(cell->getPosition(), (Vec2{50, 50}));
    // row.csb's own timeline, run on an ancestor of the embedded root, finds that root.
    Timeline* rowTimeline = SceneReader::createTimeline("row.csb");
    ASSERT_NE(rowTimeline, nullptr);
    root_->runAction(rowTimeline);
    rowTimeline->gotoFrameAndPlay(0, false);
    frames(15);
    // The cell goes from 50 to 100 in the first 15 frames of its own timeline.
    EXPECT_NEAR(cell->getPositionX(), 100, 1e-3);
    // The two timelines run side by side on the same node. The outer one has reached frame 45, so
    // x is 150 + 2 * 45 = 240.
    EXPECT_NEAR(star_->getPositionX(), 210 + 30, 1e-3);
}

TEST_F(TimelineTest, NodesRemovedWhilePlayingAreLeftAlone) {
    play(0, false);
    frames(10);
    // From here on the test reads neither hidden_ nor star_, since the tree that held them has let
    // them go. The timeline still has tracks for both and must carry on with the row's.
    hidden_->removeFromParent();
    star_->removeFromParent();
    // Only 50 frames are left to the end, so the extra ten also show that the end is reported
    // once.
    frames(60);
    EXPECT_EQ(ends_, 1);
    EXPECT_NEAR(row_->getRotation(), 90, 1e-4);
}

// 500 becomes 60 and -3 becomes 0. Each correction writes one log line, hence two.
TEST_F(TimelineTest, FramesOutsideTheTimelineAreClamped) {
    LogCapture log;
    root_->runAction(timeline_);
    timeline_->gotoFrameAndPause(500);
    EXPECT_EQ(timeline_->getCurrentFrame(), 60);
    timeline_->gotoFrameAndPlay(-3, false);
    EXPECT_EQ(timeline_->getCurrentFrame(), 0);
    EXPECT_EQ(log.count("is outside 0 to 60"), 2);
}

TEST(TimelineEaseTest, CurvesByName) {
    struct Curve {
        const char* name;
        float midpoint;
    };
    // Each midpoint is the curve's formula at t = 0.5: quadIn is 0.5 squared, expoIn is 2 to the
    // power -5, and an Out curve is 1 minus its In curve. backIn is negative there, 0.125 *
    // -0.70158 or about -0.088, because it first pulls back below its start. The InOut curves are
    // symmetric and pass through 0.5.
    const Curve curves[] = {
        {"linear", 0.5f},
        {"sineIn", 1 - std::cos(std::numbers::pi_v<float> / 4)},
        {"sineOut", std::sin(std::numbers::pi_v<float> / 4)},
        {"sineInOut", 0.5f},
        {"quadIn", 0.25f},
        {"quadOut", 0.75f},
        {"quadInOut", 0.5f},
        {"cubicIn", 0.125f},
        {"cubicOut", 0.875f},
        {"expoIn", 1.0f / 32},
        {"expoOut", 1 - 1.0f / 32},
        {"backIn", 0.125f * (2.70158f - 2 * 1.70158f)},
        {"backOut", 1 - 0.125f * (2.70158f - 2 * 1.70158f)},
        {"backInOut", 0.5f},
    };
    for (const Curve& c : curves) {
        SCOPED_TRACE(c.name);
        std::optional<TimelineEase> ease = TimelineEase::byName(c.name);
        // Stops before the dereference below, which is undefined for an empty optional.
        ASSERT_TRUE(ease);
        EXPECT_NEAR(ease->apply(0.5f), c.midpoint, 1e-5);
        // The ends must be exact, or a segment would not start and finish on its keys' values. The
        // bare formula for expoIn gives 1/1024 at 0, not 0.
        EXPECT_EQ(ease->apply(0), 0);
        EXPECT_EQ(ease->apply(1), 1);
    }
    // An unknown name gives an empty result, not a silent fall back to linear, so the caller can
    // tell and report it.
    EXPECT_FALSE(TimelineEase::byName("bounceOut"));
}

// A scene file with one node (id 1) and the given tracks.
class TimelineDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = freshScene();
        Director::getInstance().setDrawEveryFrame(false);
    }
    void TearDown() override {
        Director::getInstance().setDrawEveryFrame(true);
        Director::getInstance().reset();
    }

    // The tracks are JSON objects separated by commas. The extra text goes in front of "tracks"
    // inside the timeline object, so it has to end with a comma of its own, as in "fps": 24,
    // below. Gives node n, or null if the tree cannot be read; timeline_ may be null separately.
    // Node m, id 2, is there for tracks that should leave n alone.
    Node* load(const std::string& tracks, const std::string& extra = "") {
        assets_.write("t.csb", R"({"version": 1, "root": {"type": "node", "children": [
            {"type": "node", "name": "n", "id": 1}, {"type": "node", "name": "m", "id": 2}]},
            "timeline": {)" + extra +
                                   R"("tracks": [)" + tracks + "]}}");
        Node* root = SceneReader::createNode("t.csb");
        if (!root) return nullptr;
        scene_->addChild(root);
        timeline_ = SceneReader::createTimeline("t.csb");
        // Ties the timeline to the file's root but picks no frame; each test does that itself.
        if (timeline_) root->runAction(timeline_);
        return root->getChildByName("n");
    }

    ScratchAssets assets_;
    Scene* scene_ = nullptr;
    Timeline* timeline_ = nullptr;
};

// At frame 15 the first segment is linear and gives 50. At 45 the second is halfway, and quadIn
// turns 0.5 into 0.25, so 100 + 0.25 * 100 = 125. If the ease shaped the segment ending at its
// key, the results would be 25 and 150.
TEST_F(TimelineDocumentTest, AnEaseShapesTheSegmentThatStartsAtItsKey) {
    Node* n = load(R"({"id": 1, "property": "rotation", "keys": [
        {"frame": 0, "value": 0}, {"frame": 30, "value": 100, "ease": "quadIn"}, {"frame": 60, "value": 200}]})");
    ASSERT_NE(n, nullptr);
    timeline_->gotoFrameAndPause(15);
    EXPECT_NEAR(n->getRotation(), 50, 1e-4);
    timeline_->gotoFrameAndPause(45);
    EXPECT_NEAR(n->getRotation(), 125, 1e-4);
}

TEST_F(TimelineDocumentTest, FpsSetsTheFrameLengthAndDurationDefaultsToTheLastKey) {
    Node* n = load(R"({"id": 1, "property": "position", "keys": [
        {"frame": 0, "value": [0, 0]}, {"frame": 24, "value": [240, 0]}]})",
                   R"("fps": 24, )");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(timeline_->getEndFrame(), 24);
    int ends = 0;
    timeline_->setLastFrameCallFunc([&] { ++ends; });
    timeline_->gotoFrameAndPlay(0, false);
    // 24 frames at 24 fps: one second, 60 steps; between frames the value moves on smoothly.
    Director::getInstance().advance(0.5f);
    // Half a second at 24 fps is frame 12, half of the way to 240.
    EXPECT_EQ(timeline_->getCurrentFrame(), 12);
    EXPECT_NEAR(n->getPositionX(), 120, 1e-3);
    // Brings the total to 59 steps, which is frame 23.6 and so not yet the end. The 60th step
    // reaches frame 24.
    Director::getInstance().advance(59 * kFrame - 0.5f);
    EXPECT_EQ(ends, 0);
    Director::getInstance().advance(kFrame);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(n->getPositionX(), 240);
}

// The duration of 60 keeps the timeline playing for 20 frames after the last key at 40, which
// leaves room to see what a track does once it is past its keys.
TEST_F(TimelineDocumentTest, KeysBeforeTheFirstAndAfterTheLastHoldTheirValues) {
    Node* n = load(R"({"id": 1, "property": "opacity", "keys": [
        {"frame": 20, "value": 100}, {"frame": 40, "value": 200}]})",
                   R"("duration": 60, )");
    ASSERT_NE(n, nullptr);
    timeline_->gotoFrameAndPlay(0, false);
    EXPECT_EQ(n->getOpacity(), 100);
    Director::getInstance().advance(50 * kFrame);
    EXPECT_EQ(n->getOpacity(), 200);
    // Past its last key a track no longer writes, so game code may take the node over.
    n->setOpacity(7);
    // Frame 55: the timeline is still running, so the 7 survives because the track is silent, not
    // because everything has stopped.
    Director::getInstance().advance(5 * kFrame);
    EXPECT_EQ(n->getOpacity(), 7);
}

// One faulty track, the text its log line must contain, and a name that becomes part of the test's
// name and so may hold only letters, digits and underscores.
struct BrokenTrack {
    const char* name;
    const char* track;
    const char* log;
};

class BrokenTrackTest : public TimelineDocumentTest,
                        public ::testing::WithParamInterface<BrokenTrack> {};

TEST_P(BrokenTrackTest, IsLoggedAndTheGoodTrackStillPlays) {
    // Captures from before the load, because some faults show when the file is read and others
    // only when the track meets a node, such as a texture track on a node that is no sprite.
    LogCapture log;
    // The broken track comes first, so the good one is reached only if reading goes on after the
    // fault.
    Node* n = load(std::string(GetParam().track) + R"(, {"id": 1, "property": "rotation",
        "keys": [{"frame": 0, "value": 0}, {"frame": 10, "value": 90}]})");
    ASSERT_NE(n, nullptr);
    ASSERT_NE(timeline_, nullptr);
    timeline_->gotoFrameAndPlay(0, false);
    Director::getInstance().advance(10 * kFrame);
    EXPECT_EQ(n->getRotation(), 90);
    EXPECT_GE(log.count(GetParam().log), 1) << "no log line has: " << GetParam().log;
}

// No faulty track names id 1, so the rotation checked on that node can come only from the good
// track.
INSTANTIATE_TEST_SUITE_P(
    Timelines, BrokenTrackTest,
    ::testing::Values(
        BrokenTrack{"NotAnObject", "7", "track 0: is not an object"},
        BrokenTrack{"NoId", R"({"property": "scale", "keys": []})",
                    "needs an \"id\" and a \"property\""},
        BrokenTrack{"UnknownProperty",
                    R"({"id": 2, "property": "skew", "keys": [{"frame": 0, "value": 1}]})",
                    "unknown property \"skew\""},
        BrokenTrack{"NoSuchNode",
                    R"({"id": 42, "property": "scale", "keys": [{"frame": 0, "value": 2}]})",
                    "no node has id 42"},
        BrokenTrack{"KeysNotAnArray", R"({"id": 2, "property": "scale", "keys": {"frame": 0}})",
                    "\"keys\" should be an array"},
        BrokenTrack{"ValueOfTheWrongKind",
                    R"({"id": 2, "property": "position", "keys": [{"frame": 0, "value": "up"}]})",
                    "key 0: \"value\" should be [x, y]"},
        BrokenTrack{"NegativeFrame",
                    R"({"id": 2, "property": "scale", "keys": [{"frame": -1, "value": 2}]})",
                    "has a negative frame"},
        BrokenTrack{"FractionalFrame",
                    R"({"id": 2, "property": "scale", "keys": [{"frame": 0.5, "value": 2}]})",
                    "\"frame\" should be a whole number"},
        BrokenTrack{
            "UnknownEase",
            R"({"id": 2, "property": "scale", "keys": [{"frame": 0, "value": 2, "ease": "wobble"}]})",
            "unknown ease \"wobble\""},
        BrokenTrack{
            "TextureOnANode",
            R"({"id": 2, "property": "texture", "keys": [{"frame": 0, "value": "tex/blue.png"}]})",
            "needs a sprite"}),
    [](const ::testing::TestParamInfo<BrokenTrack>& info) { return std::string(info.param.name); });

TEST_F(TimelineDocumentTest, BrokenTimelinesAreEmptyAndSaySo) {
    const std::pair<const char*, const char*> cases[] = {
        {R"("timeline": 5)", "timeline: is not an object"},
        {R"("timeline": {"tracks": {"id": 1}})", "\"tracks\" should be an array"},
        {R"("timeline": {"duration": -4})", "\"duration\" is negative"},
        {R"("timeline": {"fps": 0})", "\"fps\" is 0, out of 1 to 1000"},
    };
    for (const auto& [timeline, line] : cases) {
        SCOPED_TRACE(timeline);
        // Written directly, since load would always wrap the text in a well-formed timeline
        // object.
        assets_.write("t.csb", std::string(R"({"root": {}, )") + timeline + "}");
        // A new capture for each case, so the count below covers this case's lines alone.
        LogCapture log;
        Timeline* parsed = SceneReader::createTimeline("t.csb");
        ASSERT_NE(parsed, nullptr);
        EXPECT_EQ(parsed->getEndFrame(), 0);
        EXPECT_EQ(log.count(line), 1);
    }
}

TEST_F(TimelineDocumentTest, RunOnATreeNotLoadedFromAFileItAnimatesNothing) {
    ASSERT_NE(load(R"({"id": 1, "property": "rotation", "keys": [{"frame": 0, "value": 10}]})"),
              nullptr);
    Node* stranger = Node::create();
    scene_->addChild(stranger);
    LogCapture log;
    // The original already runs on the loaded tree, so a copy is run on the stranger. That node is
    // a sibling of the loaded root, not an ancestor, so no node from t.csb can be found under it.
    Timeline* copy = timeline_->clone();
    stranger->runAction(copy);
    copy->gotoFrameAndPlay(0, false);
    EXPECT_EQ(log.count("holds no node loaded from that file"), 1);
    // Still 0, not the 10 that the track would have set.
    EXPECT_EQ(stranger->getRotation(), 0);
}

TEST_F(TimelineDocumentTest, MissingOrBrokenFilesGiveNoTimelineAndNoTimelineGivesAnEmptyOne) {
    LogCapture log;
    EXPECT_EQ(SceneReader::createTimeline("none.csb"), nullptr);
    EXPECT_EQ(SceneReader::createTimeline("broken.csb"), nullptr);
    Timeline* empty = SceneReader::createTimeline("row.csb");
    ASSERT_NE(empty, nullptr);
    // A sound file without a timeline is no failure: the caller gets a timeline of length 0, while
    // a missing or unreadable file gives null.
    assets_.write("static.csb", R"({"version": 1, "root": {"type": "node"}})");
    Timeline* none = SceneReader::createTimeline("static.csb");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getEndFrame(), 0);
    // Played, it ends at once, so code waiting for the end is not left waiting.
    Node* root = SceneReader::createNode("static.csb");
    scene_->addChild(root);
    root->runAction(none);
    int ends = 0;
    none->setLastFrameCallFunc([&] { ++ends; });
    none->gotoFrameAndPlay(0, false);
    // A single step is enough to end a timeline that has no length.
    Director::getInstance().advance(kFrame);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(log.count("not found"), 1);
    EXPECT_EQ(log.count("is not JSON"), 1);
}

}  // namespace
}  // namespace qe::test
