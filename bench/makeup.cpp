// The make-up's costs: one brush move of a fast stroke (the round stamp and the joined strips)
// against a floor that copies exactly the same pixels with one memcpy per row, the texture
// refresh that every third move adds, building scene 6, and a whole painting frame drawn.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "app/automation/ScriptRunner.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "game/characters/DrawManager.h"
#include "game/frame/MainLayer.h"
#include "game/girl/MakeUpParts.h"
#include "game/girl/NvMakeUpView.h"
#include "tests/support/FinishFrame.h"
#include "tests/support/game/GameHarness.h"

namespace {

using Clock = std::chrono::steady_clock;

// The blush: the largest canvas and the widest brush of the make-up.
constexpr int kKind = MAKEUP_SAIHONG;
// A fast finger: this many canvas pixels from one move to the next, back and forth.
constexpr float kStride = 40;
constexpr int kMoves = 600;

// One row of pixels a move copies: canvas byte offset and length.
struct Span {
    std::size_t offset;
    std::size_t bytes;
};

// The rows each brush area of the last move copies, found pixel by pixel with the painting's
// own rules (on the canvas, 1 ≤ y ≤ height, inside the round brush), so the floor copies the
// very same pixels.
std::vector<Span> spansOf(const std::vector<DrawRect>& rects, int width, int height, int radius) {
    std::vector<Span> spans;
    for (const DrawRect& r : rects) {
        for (int y = std::max(r.y0, 1); y <= std::min(r.y1, height); ++y) {
            int first = -1;
            for (int x = std::max(r.x0, 0); x <= std::min(r.x1, width - 1) + 1; ++x) {
                const bool in = x <= std::min(r.x1, width - 1) &&
                                (!r.round || (x - r.cx) * (x - r.cx) + (y - r.cy) * (y - r.cy) <
                                                 radius * radius);
                if (in && first < 0) first = x;
                if (!in && first >= 0) {
                    const auto row = static_cast<std::size_t>(height - y) * width;
                    spans.push_back({(row + first) * 4, static_cast<std::size_t>(x - first) * 4});
                    first = -1;
                }
            }
        }
    }
    return spans;
}

double ns(Clock::duration d) {
    return std::chrono::duration<double, std::nano>(d).count();
}

struct Canvas {
    qe::Sprite* node = nullptr;
    std::string base;
    std::string colour;
    qe::Vec2 origin;
    float width = 0;
    float height = 0;
};

Canvas onScreenCanvas() {
    Canvas c;
    c.base = MakeUpParts::getBaseImage(kKind);
    c.colour = "zq_nv2/zq_zhuangban/1/zq_saihong1_3.png";
    c.node = qe::Sprite::create(c.base);
    c.node->setAnchorPoint({0, 0});
    c.node->setPosition(300, 300);
    MainLayer::getInstance()->addChild(c.node);
    c.origin = c.node->getPosition();
    c.width = c.node->getContentSize().width;
    c.height = c.node->getContentSize().height;
    return c;
}

// The brush point of move i: across the canvas and back, along its middle, a stride a move.
qe::Vec2 strokePoint(const Canvas& c, int i) {
    const int steps = static_cast<int>(c.width / kStride);
    const int leg = i % (2 * steps);
    const float x = (leg < steps ? leg : 2 * steps - leg) * kStride;
    return c.origin + qe::Vec2{x, c.height / 2};
}

// Each move timed alone: the moves that also refresh the texture (every third one that changed
// pixels) apart from the others, and the floor copying the same move's pixels right after it.
void BM_BrushMove(benchmark::State& state) {
    qe::test::GameHarness game(1, false);
    game.advance(4);
    const Canvas c = onScreenCanvas();
    DrawManager* draw = DrawManager::getInstance();
    const int radius = MakeUpParts::getRadius(kKind);
    qe::Image* canvas = draw->getInitImageIcon(c.base);
    const qe::Image* picture = draw->getDrawImageIcon(c.colour);
    const int width = canvas->getWidth();
    const int height = canvas->getHeight();
    std::vector<uint8_t> floor(canvas->getDataLength());

    double paint = 0, refresh = 0, copy = 0;
    long painted = 0, refreshed = 0, bytes = 0;
    for (auto _ : state) {
        draw->onClearDrawImage(c.base);
        draw->onDrawEnd();
        draw->onDrawBegan(strokePoint(c, 0));
        for (int i = 1; i <= kMoves; ++i) {
            const Clock::time_point t0 = Clock::now();
            draw->onDrawImage(c.node, strokePoint(c, i), c.base, c.colour, DRAW_COPY, radius, true);
            const Clock::time_point t1 = Clock::now();
            const std::vector<Span> spans = spansOf(draw->getDrawRects(), width, height, radius);
            const Clock::time_point t2 = Clock::now();
            for (const Span& s : spans)
                std::memcpy(floor.data() + s.offset, picture->getData() + s.offset, s.bytes);
            const Clock::time_point t3 = Clock::now();
            benchmark::DoNotOptimize(floor.data());
            copy += ns(t3 - t2);
            for (const Span& s : spans) bytes += static_cast<long>(s.bytes);
            // Every move changes pixels, so from the end of the last stroke every third one
            // refreshes the texture.
            if (i % 3 == 0) {
                refresh += ns(t1 - t0);
                ++refreshed;
            } else {
                paint += ns(t1 - t0);
                ++painted;
            }
        }
    }
    const double paintMove = paint / static_cast<double>(painted);
    const double floorMove = copy / static_cast<double>(painted + refreshed);
    const double refreshMove = refresh / static_cast<double>(refreshed);
    state.counters["move_ns"] = paintMove;
    state.counters["floor_ns"] = floorMove;
    state.counters["move_vs_floor"] = paintMove / floorMove;
    state.counters["refresh_ns"] = refreshMove - paintMove;
    state.counters["refresh_per_move_ns"] = (refreshMove - paintMove) / 3;
    state.counters["bytes_per_move"] = static_cast<double>(bytes) / (painted + refreshed);
}
BENCHMARK(BM_BrushMove)->Unit(benchmark::kMillisecond)->Iterations(20);

// Building the whole make-up screen: with its pictures still loaded, and as the scene switcher
// builds it, after the loading cover has purged every picture nobody holds.
void BM_MakeUpBuild(benchmark::State& state) {
    const bool purged = state.range(0) == 1;
    qe::test::GameHarness game;
    quillora::ScriptRunner runner({&game.app(), nullptr, &game.audio()});
    runner.runText("wait 4\ngoto 4\nwait 4\n");
    qe::TextureCache& textures = qe::Director::getInstance().getRenderer()->getTextureCache();
    for (auto _ : state) {
        if (purged) {
            state.PauseTiming();
            textures.removeUnusedTextures();
            state.ResumeTiming();
        }
        NvMakeUpView* view = NvMakeUpView::create();
        benchmark::DoNotOptimize(view);
        qe::AutoreleasePool::getInstance().drain();
    }
    state.counters["budget_ms"] = 30;
}
BENCHMARK(BM_MakeUpBuild)->Unit(benchmark::kMillisecond)->ArgName("purged")->Arg(0)->Arg(1);

// A frame of the make-up with a blush stroke under way (one move a frame), drawn through GLES2
// and finished, against the same screen standing still.
void BM_MakeUpFrame(benchmark::State& state) {
    const bool painting = state.range(0) == 1;
    qe::test::GameHarness game(1, false);
    quillora::ScriptRunner runner({&game.app(), nullptr, &game.audio()});
    runner.runText("wait 4\ngoto 6\nwait 4\ntap desktop_interstitial/close\nwait 2\n");
    auto* view = dynamic_cast<NvMakeUpView*>(MainLayer::getInstance()->getUINode());
    qe::Sprite* blush = view ? view->getPartNode(kKind) : nullptr;
    if (!blush) {
        state.SkipWithError("the make-up screen was not built");
        return;
    }
    const qe::Rect box = blush->getWorldBoundingBox();
    DrawManager* draw = DrawManager::getInstance();
    draw->onDrawBegan(box.origin);
    qe::Director& director = qe::Director::getInstance();
    director.setDrawEveryFrame(true);
    int i = 0;
    for (auto _ : state) {
        if (painting) {
            const float x = box.getMinX() + static_cast<float>(i++ % 6) * box.size.width / 5;
            draw->onDrawImage(blush, {x, box.getMidY()}, MakeUpParts::getBaseImage(kKind),
                              MakeUpParts::getColourImage(kKind), DRAW_COPY,
                              MakeUpParts::getRadius(kKind), true);
        }
        director.mainLoop(1.0f / 60);
        qe::test::finishFrame(*director.getRenderer());
    }
    state.counters["budget_ms"] = 1000.0 / 60;
}
BENCHMARK(BM_MakeUpFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120)
    ->ArgName("painting")
    ->Arg(0)
    ->Arg(1);

}  // namespace

BENCHMARK_MAIN();
