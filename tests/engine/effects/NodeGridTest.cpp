/*
 * Runs the tiled fade-out on a grid node and reads pixels of the drawn window to see which tiles
 * are whole, shrunk or gone. The fixture gives the grid two-coloured content, and its helpers turn
 * a column and row into an expected colour and into window points to sample. Tests start a run
 * with runTiledFadeOut(), move time on with frames() and look at the result through drawFrame().
 * The grid effect can outlast its action: after a full run the tiles stay gone until
 * stopGridEffect(), while stopping the action early ends the effect at once.
 */
#include <string>
#include <vector>

#include "engine/effects/NodeGrid.h"
#include "engine/effects/TiledFadeOutAction.h"
#include "engine/scene/Sprite.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneTest.h"

namespace qe::test {
namespace {

// A 400 × 200 grid at (100, 50) cut into 4 × 2 tiles of 100 × 100 points. Its content is red with
// a blue upper-right quarter, so that tiles showing the wrong part of the picture stand out.
class NodeGridTest : public SceneTest {
protected:
    static constexpr int kColumns = 4, kRows = 2, kTile = 100;
    // Not at the window's origin, so a mix-up of window and node coordinates shows in the sampled
    // pixels.
    static constexpr Vec2 kOrigin{100, 50};

    void SetUp() override {
        SceneTest::SetUp();
        grid = NodeGrid::create();
        grid->setContentSize({400, 200});
        grid->setPosition(kOrigin);
        Sprite* red = Sprite::createWithTexture(solidTexture(400, 200, kRed));
        // With the anchor at the lower-left corner, a sprite's position is that corner, so the red
        // one fills the grid exactly.
        red->setAnchorPoint({0, 0});
        grid->addChild(red);
        Sprite* blue = Sprite::createWithTexture(solidTexture(200, 100, kBlue));
        blue->setAnchorPoint({0, 0});
        blue->setPosition(200, 100);
        grid->addChild(blue);
        scene->addChild(grid);
    }
    static Color4B contentColor(int column, int row) {
        // The blue sprite starts at (200, 100) in the grid and measures 200 × 100, which covers
        // columns 2 and 3 of row 1, the upper row.
        return column >= 2 && row == 1 ? kBlue : kRed;
    }
    // Window points of a tile's centre and of a spot just inside its lower-left corner.
    static Vec2 tileCentre(int column, int row) {
        // Tile (3, 1), for example, has its centre at (100 + 350, 50 + 150) = (450, 200).
        return kOrigin + Vec2{kTile * (column + 0.5f), kTile * (row + 0.5f)};
    }
    static Vec2 tileCorner(int column, int row) {
        // A tile shrinks about its centre, so this spot, four points in from both edges, is
        // uncovered early, while the centre stays covered until the tile is gone.
        return kOrigin + Vec2{kTile * column + 4.0f, kTile * row + 4.0f};
    }
    static Color4B at(const Image* frame, Vec2 p) {
        return pixelAt(frame, static_cast<int>(p.x), static_cast<int>(p.y));
    }

    NodeGrid* grid = nullptr;
};

TEST_F(NodeGridTest, AtTheStartTheTilesShowTheContentUnchanged) {
    // Taken before the run starts, as the reference for the pixel comparison below.
    RefPtr<Image> plain = drawFrame();
    ASSERT_TRUE(plain);
    grid->runTiledFadeOut(kColumns, kRows, 1.0f);
    ASSERT_TRUE(grid->isGridEffectActive());
    RefPtr<Image> tiled = drawFrame();
    ASSERT_TRUE(tiled);

    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            EXPECT_TRUE(near(at(tiled, tileCentre(column, row)), contentColor(column, row)))
                << "tile " << column << "," << row;
        }
    }
    // The centres would miss gaps or shifts at the tile edges, so the whole picture is compared as
    // well.
    int differing = 0;
    for (int y = 0; y < plain->getHeight(); ++y) {
        for (int x = 0; x < plain->getWidth(); ++x) {
            if (!near(plain->getPixel(x, y), tiled->getPixel(x, y))) ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(NodeGridTest, TilesVanishDiagonallyFromTheLowerLeftCorner) {
    enum class Shows { Whole, Shrunk, Gone };
    struct Case {
        int frames;                             // of 1/60 s into a one-second fade
        std::vector<std::vector<Shows>> tiles;  // [row][column], bottom row first
    };
    // One-letter names let the rows of the table line up like the grid. In the halfway case tiles
    // with the same column + row share a state: sums 0 and 1 are gone, 2 is shrunk, 3 and 4 are
    // whole.
    const Shows W = Shows::Whole, S = Shows::Shrunk, G = Shows::Gone;
    const std::vector<Case> cases = {
        {1, {{W, W, W, W}, {W, W, W, W}}},
        // Halfway the front has passed the lower-left tiles, is crossing the middle diagonal and
        // has not reached the upper-right ones.
        {30, {{G, G, S, W}, {G, S, W, W}}},
        {60, {{G, G, G, G}, {G, G, G, G}}},
    };
    grid->runTiledFadeOut(kColumns, kRows, 1.0f);
    int played = 0;
    for (const Case& c : cases) {
        // The cases continue a single run, so their frame counts must rise; the steps played are
        // 1, 29 and 30.
        frames(c.frames - played);
        played = c.frames;
        RefPtr<Image> frame = drawFrame();
        ASSERT_TRUE(frame);
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const Shows shows = c.tiles[row][column];
                const Color4B content = contentColor(column, row);
                SCOPED_TRACE("frame " + std::to_string(c.frames) + " tile " +
                             std::to_string(column) + "," + std::to_string(row));
                // The centre tells a gone tile from the others, and the corner below tells a whole
                // one from a shrunk one.
                EXPECT_TRUE(
                    near(at(frame, tileCentre(column, row)), shows == G ? kBlack : content));
                EXPECT_TRUE(
                    near(at(frame, tileCorner(column, row)), shows == W ? content : kBlack));
            }
        }
    }
    EXPECT_EQ(grid->getNumberOfRunningActions(), 0u);
}

// Counts how often it is drawn.
class CountedNode : public Node {
public:
    static CountedNode* create() { return createAutoreleased<CountedNode>(); }
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override {
        ++visits;
        Node::visit(renderer, parentTransform);
    }
    int visits = 0;
};

TEST_F(NodeGridTest, StillContentIsDrawnOnceARunAndKeepsShowingInTheTiles) {
    CountedNode* counted = CountedNode::create();
    grid->addChild(counted);
    for (const bool still : {false, true}) {
        SCOPED_TRACE(still ? "still" : "moving");
        grid->setContentStill(still);
        // Both passes share the node, so the count starts again for each.
        counted->visits = 0;
        grid->runTiledFadeOut(kColumns, kRows, 1.0f);
        RefPtr<Image> frame;
        for (int i = 0; i < 3; ++i) frame = drawFrame();
        EXPECT_EQ(counted->visits, still ? 1 : 3);
        ASSERT_TRUE(frame);
        EXPECT_TRUE(near(at(frame, tileCentre(3, 1)), kBlue));
        EXPECT_TRUE(near(at(frame, tileCentre(3, 0)), kRed));
        // Ends this run fully, so the next pass starts a new one and does not continue with tiles
        // from this one.
        grid->stopAllActions();
        grid->stopGridEffect();
    }
    // A new run draws the content again.
    counted->visits = 0;
    // The content is still marked as still from the last pass of the loop, so two draws add a
    // single visit.
    grid->runTiledFadeOut(kColumns, kRows, 1.0f);
    drawFrame();
    drawFrame();
    EXPECT_EQ(counted->visits, 1);
}

TEST_F(NodeGridTest, FinishedGridStaysEmptyUntilItsEffectStops) {
    grid->runTiledFadeOut(kColumns, kRows, 0.5f);
    // Twice the length of the 30-step fade, so the grid is checked well after the action has
    // finished.
    frames(60);
    EXPECT_TRUE(near(at(drawFrame(), tileCentre(3, 1)), kBlack));

    grid->stopGridEffect();
    RefPtr<Image> frame = drawFrame();
    EXPECT_TRUE(near(at(frame, tileCentre(0, 0)), kRed));
    EXPECT_TRUE(near(at(frame, tileCentre(3, 1)), kBlue));
}

TEST_F(NodeGridTest, StoppedEarlyTheContentComesBackWhole) {
    Action* fade = grid->runTiledFadeOut(kColumns, kRows, 1.0f);
    // Halfway through, the lower-left tile is already gone, so seeing red there afterwards proves
    // the content came back.
    frames(30);
    grid->stopAction(fade);
    EXPECT_FALSE(grid->isGridEffectActive());
    EXPECT_TRUE(near(at(drawFrame(), tileCentre(0, 0)), kRed));
}

TEST_F(NodeGridTest, BadTargetsAndGridSizesAreLoggedAndHarmless) {
    LogCapture log;
    Node* plain = Node::create();
    scene->addChild(plain);
    plain->runAction(TiledFadeOutAction::create(0.5f, 4, 4));
    // Zero columns and -3 rows are each logged and raised to 1, which accounts for the two
    // messages.
    grid->runTiledFadeOut(0, -3, 0.6f);
    frames(6);
    EXPECT_EQ(log.count("runs only on a tile grid"), 1);
    EXPECT_EQ(log.count("is below 1"), 2);
    EXPECT_EQ(grid->getGridColumns(), 1);
    EXPECT_EQ(grid->getGridRows(), 1);
    // One tile, a sixth of the way through: half its size about the content's centre.
    RefPtr<Image> frame = drawFrame();
    // At half size the 400 × 200 tile covers x 100 to 300 and y 50 to 150 of the grid. The point
    // (150, 75) lies inside that and (4, 4) outside.
    EXPECT_TRUE(near(at(frame, kOrigin + Vec2{150, 75}), kRed));
    EXPECT_TRUE(near(at(frame, kOrigin + Vec2{4, 4}), kBlack));
}

}  // namespace
}  // namespace qe::test
