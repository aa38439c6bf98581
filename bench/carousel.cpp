// The carousel's costs: building scene 8's stage against loading its two scene files alone, and
// the ride's busiest frames (the five horses circling, both riders bobbing, the burst of hearts
// just after the 40th tap) drawn through GLES2 headless, in frame-thread CPU time against an
// empty frame on the same path.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/support/Measure.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "game/boy/NanXuanZhuanMuMaView.h"
#include "game/boy/NanXuanZhuanMuMaYouXiView.h"
#include "game/frame/MainLayer.h"
#include "game/frame/ReaderManager.h"
#include "game/frame/ScreenManager.h"
#include "game/fx/EffectLayer.h"
#include "tests/support/FinishFrame.h"
#include "tests/support/game/GameHarness.h"

namespace {

using qe::bench::median;

constexpr float kFrame = 1.0f / 60;

// The carousel through the scene switcher, its loading cover gone.
NanXuanZhuanMuMaView* openCarousel(qe::test::GameHarness& game) {
    game.advance(4);
    ScreenManager::getInstance()->changeScene(SCENE_MUMA, true);
    game.advance(3.1f);
    return dynamic_cast<NanXuanZhuanMuMaView*>(MainLayer::getInstance()->getUINode());
}

// Arg 1: every picture no one holds purged first, as the loading transition does before it builds
// the scene; arg 0: the pictures still cached.
void BM_CarouselBuild(benchmark::State& state) {
    qe::test::GameHarness game(1, false);
    qe::Renderer* renderer = qe::Director::getInstance().getRenderer();
    if (!openCarousel(game) || !renderer) {
        state.SkipWithError("the carousel did not open on a renderer");
        return;
    }
    MainLayer::getInstance()->removeAllChildren();
    const bool purged = state.range(0) == 1;
    auto timed = [&](auto build) {
        qe::AutoreleasePool::getInstance().drain();
        if (purged) renderer->getTextureCache().removeUnusedTextures();
        const auto start = std::chrono::steady_clock::now();
        build();
        const auto end = std::chrono::steady_clock::now();
        qe::AutoreleasePool::getInstance().drain();
        return std::chrono::duration<double, std::milli>(end - start).count();
    };
    std::vector<double> stage, floor;
    for (auto _ : state) {
        stage.push_back(timed([] { benchmark::DoNotOptimize(NanXuanZhuanMuMaView::create()); }));
    }
    // The floor: the stage's background and panel loaded and fitted, nothing built from them.
    for (std::size_t i = 0; i < stage.size(); ++i) {
        floor.push_back(timed([] {
            benchmark::DoNotOptimize(ReaderManager::getNodeFromStudio("nan1_bj.csb", ALIGN_CENTER,
                                                                      SCALE_COVER, 1024, 680));
            benchmark::DoNotOptimize(
                ReaderManager::getNodeFromStudio("nan1.csb", ALIGN_CENTER, SCALE_FIT, 1024, 680));
        }));
    }
    state.counters["median_ms"] = median(stage);
    state.counters["floor_ms"] = median(floor);
    state.counters["ratio"] = median(stage) / median(floor);
    state.counters["target_ms"] = 30;
}
BENCHMARK(BM_CarouselBuild)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->ArgName("purged")
    ->Arg(0)
    ->Arg(1);

// One frame played and drawn, finished by reading a pixel back (the driver may otherwise queue
// the work and return at once); its frame-thread CPU time in milliseconds.
double drawnFrame(qe::Renderer& renderer) {
    const double start = qe::bench::threadCpuMs();
    qe::Director::getInstance().mainLoop(kFrame);
    qe::test::finishFrame(renderer);
    return qe::bench::threadCpuMs() - start;
}

void BM_CarouselRideBusiestFrame(benchmark::State& state) {
    qe::test::GameHarness game(1, false);
    NanXuanZhuanMuMaView* stage = openCarousel(game);
    qe::Renderer* renderer = qe::Director::getInstance().getRenderer();
    if (!stage || !renderer) {
        state.SkipWithError("the carousel did not open on a renderer");
        return;
    }
    state.SetLabel(renderer->getBackendName());
    stage->changeStep(XUANZHUANMUMA_STEP_YOUXI);
    game.advance(1.5f + 2.0f);  // the ride open, both riders on screen
    NanXuanZhuanMuMaYouXiView* ride = nullptr;
    for (qe::Node* child : stage->getChildren()) {
        if (auto* view = dynamic_cast<NanXuanZhuanMuMaYouXiView*>(child)) ride = view;
    }
    qe::Node* girl = ride ? ride->findDeep("girl") : nullptr;
    qe::Node* boy = ride ? ride->findDeep("nan") : nullptr;
    if (!girl || !boy || girl->getChildren().empty() || boy->getChildren().empty()) {
        state.SkipWithError("the ride has no riders");
        return;
    }
    // Each tap on a rider in the open middle of the screen, away from the global buttons on
    // its left edge.
    for (int frame = 0; frame < 600 && ride->getTapCount() < NanXuanZhuanMuMaYouXiView::kWinCount;
         ++frame) {
        qe::Node* target = nullptr;
        for (qe::Node* rider : {girl, boy}) {
            qe::Node* part = rider->getChildren().front();
            const float x = part->getWorldBoundingBox().center().x;
            if (part->isVisibleInTree() && x > 200 && x < 950) target = part;
        }
        if (target) {
            game.tap(target);
        } else {
            game.advance(kFrame);
        }
    }
    if (ride->getTapCount() != NanXuanZhuanMuMaYouXiView::kWinCount) {
        state.SkipWithError("the taps did not win the ride");
        return;
    }
    qe::Director& director = qe::Director::getInstance();
    director.setDrawEveryFrame(true);
    // The first drawn frames upload every picture the harness has not drawn yet.
    for (int i = 0; i < 3; ++i) drawnFrame(*renderer);
    std::vector<double> frames, empty;
    for (auto _ : state) frames.push_back(drawnFrame(*renderer));
    // The floor: the same window cleared, drawn and read back with nothing in it.
    MainLayer::getInstance()->removeAllChildren();
    EffectLayer::getInstance()->removeAllChildren();
    for (std::size_t i = 0; i < frames.size(); ++i) empty.push_back(drawnFrame(*renderer));
    state.counters["median_ms"] = median(frames);
    state.counters["floor_ms"] = median(empty);
    state.counters["ratio"] = median(frames) / median(empty);
    state.counters["target_ms"] = 1;
}
BENCHMARK(BM_CarouselRideBusiestFrame)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
