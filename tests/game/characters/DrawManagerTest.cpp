/*
 * Drives DrawManager with brush strokes on a small canvas and compares the outcome pixel by pixel.
 * onDrawBegan sets where a stroke starts, onDrawImage paints picture pixels into an image kept per
 * canvas file, and onDrawEnd closes the stroke. The node's texture follows that image only at
 * times, so the tests look at both apart: canvas() is the kept image, showsPainted() what the node
 * displays. The manager is one shared instance whose refresh count runs on across strokes, so
 * SetUp first brings it to a known count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "game/characters/DrawManager.h"
#include "game/frame/MainLayer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/GameHarness.h"

namespace {

constexpr int kWidth = 80;
constexpr int kHeight = 30;
// Where the canvas node's bottom-left corner lies in the window.
const qe::Vec2 kOrigin{100, 100};
// No picture pixel can pass for untouched: their blue is 200, here it is 30.
constexpr qe::Color4B kCanvas{10, 20, 30, 255};

// The finished picture differs at every pixel, so a pixel copied from the wrong place shows.
qe::Color4B pictureAt(int x, int row) {
    // Both products fit a byte: at most 79 * 3 = 237 and 29 * 8 = 232. A 33rd row would wrap to 0
    // and look like the first.
    return {static_cast<uint8_t>(x * 3), static_cast<uint8_t>(row * 8), 200, 255};
}

std::string writeImage(const qe::test::TempFolder& folder, const std::string& name, int w, int h,
                       const std::function<qe::Color4B(int, int)>& paint) {
    qe::Image* image = qe::Image::createBlank(w, h);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) image->setPixel(x, row, paint(x, row));
    const std::string path = folder.path(name);
    EXPECT_TRUE(image->saveToPNG(path));
    return path;
}

// The edge is left out: with r = 4 a pixel 4 away fails 16 < 16, so the disc is 7 pixels wide,
// from cx - 3 to cx + 3.
bool inDisc(int x, int y, int cx, int cy, int r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r;
}

// Pixel (x, y) of a canvas, y counted upwards from 1 at the bottom row to the height at the top.
qe::Color4B at(const qe::Image* image, int x, int y) {
    // Image rows count from the top: in a 30-high image y = 30 is row 0 and y = 1 is row 29, while
    // y = 0 would fall below the last row.
    return image->getPixel(x, image->getHeight() - y);
}

class DrawManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.advance(3.5f);
        MainLayer::getInstance()->removeAllChildren();
        canvasFile =
            writeImage(folder, "canvas.png", kWidth, kHeight, [](int, int) { return kCanvas; });
        pictureFile = writeImage(folder, "picture.png", kWidth, kHeight, pictureAt);
        node = qe::Sprite::create(canvasFile);
        ASSERT_NE(node, nullptr);
        // With the anchor in the corner, a window point minus kOrigin is the canvas pixel.
        node->setAnchorPoint({0, 0});
        node->setPosition(kOrigin);
        MainLayer::getInstance()->addChild(node);
        // A known refresh count: one changing move on a canvas of its own, shown at once.
        const std::string warm = writeImage(folder, "warm.png", 4, 4, pictureAt);
        qe::Sprite* spare = qe::Sprite::create(warm);
        // Without this stroke, the number of moves until the next refresh would depend on the test
        // that ran before.
        draw->onDrawBegan({0, 0});
        draw->onDrawImage(spare, {0, 0}, warm, warm, DRAW_COPY, 3, false);
        draw->onDrawEnd();
    }

    // A stroke in canvas pixels: began at from, one move to each point.
    void stroke(qe::Vec2 from, std::initializer_list<qe::Vec2> to, int radius, bool joined,
                DRAWTYPE type = DRAW_COPY) {
        // onDrawEnd is left to the caller, so a test can look at the node while the stroke is
        // still open.
        draw->onDrawBegan(kOrigin + from);
        for (const qe::Vec2& point : to) {
            draw->onDrawImage(node, kOrigin + point, canvasFile, pictureFile, type, radius, joined);
        }
    }
    // Found by file name, not through the node, so it still works when the node is gone.
    qe::Image* canvas() { return draw->getInitImageIcon(canvasFile); }

    // Whether the node shows the canvas pixel (x, y upwards) painted: its texture drawn alone
    // into a picture and read back. (Drawn pictures may repeat a row where the rasteriser rounds,
    // so the painted pixels are told from the untouched colour, not matched one by one.)
    bool showsPainted(int x, int y) {
        const qe::Color4B got = at(shown(), x, y);
        return got.r != kCanvas.r || got.g != kCanvas.g || got.b != kCanvas.b;
    }
    qe::Image* shown() {
        qe::RenderTexture* target = qe::RenderTexture::create(kWidth, kHeight);
        // A second sprite carries the node's texture, so the node's own place at kOrigin does not
        // shift the pixels read back.
        qe::Sprite* alone = qe::Sprite::createWithTexture(node->getTexture());
        alone->setAnchorPoint({0, 0});
        target->drawNode(alone);
        return target->newImage();
    }

    qe::test::GameHarness game;
    qe::test::TempFolder folder;
    // Members are initialised in declaration order: the harness stands above so that it exists
    // when getInstance() runs.
    DrawManager* draw = DrawManager::getInstance();
    std::string canvasFile;
    std::string pictureFile;
    qe::Sprite* node = nullptr;
};

TEST_F(DrawManagerTest, BrushMovesChangeExactlyThePixelsUnderTheBrushAndItsLine) {
    struct Case {
        const char* what;
        qe::Vec2 from;
        std::vector<qe::Vec2> to;
        int radius;
        bool joined;
        DRAWTYPE type;
        // The canvas pixels (x, y upwards) the stroke changes.
        std::function<bool(int, int)> changed;
        size_t rects;  // brush areas of the last move
    };
    // A joined move leaves one disc at its end plus one strip for each whole pixel on the way,
    // both ends included: x from 10 to 60 makes 51 strips, 52 areas in all. Strips too far out to
    // reach the canvas are dropped: of the 311 places from -300 to 10 only 18 remain.
    const Case cases[] = {
        {"a move to the same point: one disc and one strip",
         {20, 15},
         {{20, 15}},
         4,
         true,
         DRAW_COPY,
         [](int x, int y) {
             // A strip reaches the radius across the move and one pixel more along it. A move of
             // no length counts as vertical, hence 20 ± 4 by 15 ± 5.
             return inDisc(x, y, 20, 15, 4) || (x >= 16 && x <= 24 && y >= 10 && y <= 20);
         },
         2},
        {"a fast horizontal swipe: one strip per whole pixel, no gap",
         {10, 15},
         {{60, 15}},
         4,
         true,
         DRAW_COPY,
         [](int x, int y) { return x >= 5 && x <= 65 && y >= 11 && y <= 19; },
         1 + 51},
        {"a fast upward swipe: one strip per whole pixel, no gap",
         {40, 2},
         {{40, 27}},
         3,
         true,
         DRAW_COPY,
         [](int x, int y) { return x >= 37 && x <= 43 && y >= 1 && y <= 30; },
         1 + 26},
        {"a brush not joined stamps its disc only",
         {10, 15},
         {{60, 15}},
         4,
         false,
         DRAW_COPY,
         [](int x, int y) { return inDisc(x, y, 60, 15, 4); },
         1},
        {"a stroke from outside the node paints only what lies on the canvas",
         {-300, 15},
         {{10, 15}},
         4,
         true,
         DRAW_COPY,
         [](int x, int y) { return (x <= 15 && y >= 11 && y <= 19) || inDisc(x, y, 10, 15, 4); },
         1 + 18},
        {"a disc over the right edge does not spill into the next row",
         {79, 15},
         {{79, 15}},
         6,
         false,
         DRAW_COPY,
         [](int x, int y) { return inDisc(x, y, 79, 15, 6); },
         1},
        {"a disc on the top edge reaches the top row",
         {20, 30},
         {{20, 30}},
         4,
         false,
         DRAW_COPY,
         [](int x, int y) { return inDisc(x, y, 20, 30, 4); },
         1},
        {"a disc on the bottom edge stops above y = 0",
         {20, 0},
         {{20, 0}},
         4,
         false,
         DRAW_COPY,
         [](int x, int y) { return inDisc(x, y, 20, 0, 4); },
         1},
        {"strokes wholly outside the canvas change nothing",
         {-60, -40},
         {{-20, -30}, {200, -35}},
         4,
         true,
         DRAW_COPY,
         [](int, int) { return false; },
         1 + 95},
        {"coordinates are truncated toward zero",
         {20.9f, 15.9f},
         {{20.9f, 15.9f}},
         2,
         false,
         DRAW_COPY,
         [](int x, int y) { return inDisc(x, y, 20, 15, 2); },
         1},
        {"the clear blend empties the brush",
         {30, 15},
         {{30, 15}},
         5,
         false,
         DRAW_CLEAR,
         [](int x, int y) { return inDisc(x, y, 30, 15, 5); },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The kept image would otherwise carry the previous case's paint into this one.
        draw->onClearDrawImage(canvasFile);
        qe::Image* file = qe::Image::createWithFile(pictureFile);
        draw->onDrawBegan(kOrigin + c.from);
        for (const qe::Vec2& point : c.to) {
            draw->onDrawImage(node, kOrigin + point, canvasFile, pictureFile, c.type, c.radius,
                              c.joined);
        }
        EXPECT_EQ(draw->getDrawRects().size(), c.rects);
        int wrong = 0;
        for (int y = 1; y <= kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // A pixel is expected untouched unless the case says otherwise, so paint outside
                // the brush fails as well as a gap within it.
                qe::Color4B want = kCanvas;
                if (c.changed(x, y))
                    want = c.type == DRAW_CLEAR ? qe::Color4B{0, 0, 0, 0} : at(file, x, y);
                const qe::Color4B got = at(canvas(), x, y);
                if (got.r != want.r || got.g != want.g || got.b != want.b || got.a != want.a) {
                    if (++wrong <= 5) ADD_FAILURE() << "pixel " << x << "," << y;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(DrawManagerTest, TheCoverBlendLaysThePictureOverTheCanvasByItsAlpha) {
    const std::string glaze = writeImage(folder, "glaze.png", kWidth, kHeight, [](int, int) {
        return qe::Color4B{200, 100, 0, 128};
    });
    const std::string blue = writeImage(folder, "blue.png", kWidth, kHeight, [](int, int) {
        return qe::Color4B{0, 0, 200, 255};
    });
    draw->onDrawBegan(kOrigin + qe::Vec2{40, 15});
    draw->onDrawImage(node, kOrigin + qe::Vec2{40, 15}, blue, glaze, DRAW_COVER, 3, false);
    const qe::Color4B got = at(draw->getInitImageIcon(blue), 40, 15);
    // Alpha 128 weighs the glaze by 128 / 255 and the canvas by 127 / 255, truncated: red 200 *
    // 128 / 255 = 100.4 gives 100, blue 200 * 127 / 255 = 99.6 gives 99, not 100.
    EXPECT_EQ(got.r, 100);
    EXPECT_EQ(got.g, 50);
    EXPECT_EQ(got.b, 99);
    EXPECT_EQ(got.a, 255);
    EXPECT_EQ(at(draw->getInitImageIcon(blue), 40, 19).b, 200);  // outside the brush
}

TEST_F(DrawManagerTest, TheNodeShowsTheCanvasEveryThirdChangingMoveAndAtTheEndOfAStroke) {
    qe::Texture* file = node->getTexture();
    draw->onDrawBegan(kOrigin + qe::Vec2{10, 15});
    draw->onDrawImage(node, kOrigin + qe::Vec2{10, 15}, canvasFile, pictureFile, DRAW_COPY, 4,
                      true);
    draw->onDrawImage(node, kOrigin + qe::Vec2{20, 15}, canvasFile, pictureFile, DRAW_COPY, 4,
                      true);
    EXPECT_EQ(node->getTexture(), file) << "two moves are not shown yet";
    // x = 15 lies between the two moves, so the strips have painted it in the kept image while the
    // node still shows the file.
    EXPECT_FALSE(showsPainted(15, 15));
    draw->onDrawImage(node, kOrigin + qe::Vec2{30, 15}, canvasFile, pictureFile, DRAW_COPY, 4,
                      true);
    qe::Texture* painted = node->getTexture();
    EXPECT_NE(painted, file) << "the third move shows the canvas";
    EXPECT_TRUE(showsPainted(25, 15));

    // The last two moves of a stroke: shown when it ends, on the same texture.
    draw->onDrawImage(node, kOrigin + qe::Vec2{40, 15}, canvasFile, pictureFile, DRAW_COPY, 4,
                      true);
    draw->onDrawImage(node, kOrigin + qe::Vec2{50, 15}, canvasFile, pictureFile, DRAW_COPY, 4,
                      true);
    EXPECT_FALSE(showsPainted(45, 15));
    draw->onDrawEnd();
    EXPECT_TRUE(showsPainted(45, 15));
    EXPECT_NE(at(canvas(), 45, 15), kCanvas);
    EXPECT_EQ(node->getTexture(), painted) << "refreshed in place";

    // Moves that change nothing show nothing but count on, across strokes: the first changing
    // move after them is shown at once.
    draw->onDrawEnd();
    stroke({-50, -50}, {{-40, -40}, {-30, -40}, {-20, -40}}, 4, true);
    EXPECT_FALSE(draw->getChanged());
    EXPECT_EQ(node->getTexture(), painted);
    // No onDrawEnd follows, so the move itself must refresh the node. The earlier strokes covered
    // y 11 to 19, so paint at (10, 5) can only come from this one.
    stroke({10, 5}, {{10, 5}}, 4, true);
    EXPECT_TRUE(showsPainted(10, 5));
    EXPECT_NE(at(canvas(), 10, 5), kCanvas);
}

TEST_F(DrawManagerTest, ClearingReloadsTheCanvasAndTheNextRefreshShowsTheFile) {
    stroke({10, 15}, {{30, 15}}, 6, true);
    draw->onDrawEnd();
    EXPECT_TRUE(showsPainted(20, 15));
    draw->onClearDrawImage(canvasFile);
    for (int y = 1; y <= kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) ASSERT_EQ(at(canvas(), x, y), kCanvas) << x << "," << y;
    // A move outside changes nothing, so only the next changing one shows the cleared canvas.
    stroke({70, 25}, {{70, 25}}, 3, false);
    draw->onDrawEnd();
    // The new brush at (70, 25) with radius 3 cannot touch (20, 15), so the old paint there is
    // gone because of the clear.
    EXPECT_FALSE(showsPainted(20, 15));
    EXPECT_TRUE(showsPainted(70, 25));
}

TEST_F(DrawManagerTest, ANodeGoneMidStrokeOrAMissingFileLosesNothingAndCrashesNothing) {
    stroke({10, 15}, {{20, 15}}, 4, true);
    node->removeFromParent();  // the screen goes with the scene switch while the finger is down
    // One move is still waiting to be shown when its node leaves the scene; ending the stroke has
    // to cope with that.
    node = nullptr;
    draw->onDrawEnd();
    EXPECT_NE(at(canvas(), 15, 15), kCanvas) << "the canvas keeps the strokes";

    // The next screen shows them with its next refresh.
    node = qe::Sprite::create(canvasFile);
    node->setAnchorPoint({0, 0});
    node->setPosition(kOrigin);
    MainLayer::getInstance()->addChild(node);
    // This brush covers x 59 to 61 only, so paint seen at x = 15 comes from the stroke made before
    // the node was replaced.
    stroke({60, 15}, {{60, 15}}, 2, false);
    draw->onDrawEnd();
    EXPECT_TRUE(showsPainted(15, 15));

    qe::test::LogCapture log;
    const std::string missing = folder.path("no_such_canvas.png");
    for (int i = 0; i < 5; ++i) {
        draw->onDrawImage(node, kOrigin + qe::Vec2{20, 15}, missing, pictureFile, DRAW_COPY, 4,
                          true);
        draw->onDrawImage(node, kOrigin + qe::Vec2{20, 15}, canvasFile,
                          folder.path("no_such_picture.png"), DRAW_COPY, 4, true);
    }
    // Each file is asked for on five moves but reported once.
    EXPECT_EQ(log.count("no_such_canvas.png"), 1);
    EXPECT_EQ(log.count("no_such_picture.png"), 1);

    const std::string small = writeImage(folder, "small.png", 8, 8, pictureAt);
    for (int i = 0; i < 3; ++i) {
        draw->onDrawImage(node, kOrigin + qe::Vec2{2, 2}, canvasFile, small, DRAW_COPY, 4, true);
    }
    EXPECT_EQ(log.count("is not the size of its canvas"), 1);
    // No check follows: coming back from the call with a null node is the test.
    draw->onDrawImage(nullptr, kOrigin, canvasFile, pictureFile, DRAW_COPY, 4, true);

    // A point far away neither overflows nor builds strips that cannot reach the canvas; a point
    // that is no number builds none.
    stroke({3e9f, -3e9f}, {{20, 15}}, 4, true);
    // 3e9 is above the largest 32-bit int, about 2.1e9, so the start cannot simply be cast to one,
    // and one strip per pixel of such a move would mean billions.
    EXPECT_LT(draw->getDrawRects().size(), 60u);
    EXPECT_EQ(at(canvas(), 20, 15), at(qe::Image::createWithFile(pictureFile), 20, 15));
    stroke({INFINITY, 0}, {{20, 15}}, 4, true);
    // An infinite start drops even the disc at the valid end point (20, 15).
    EXPECT_TRUE(draw->getDrawRects().empty());
}

}  // namespace
