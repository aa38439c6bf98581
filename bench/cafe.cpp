// The café's costs against the 1/60 s frame budget: building the coffee-making popup, and the
// busiest frame (the popup open, the beans pouring, particles on the effect layer), drawn.

#include <benchmark/benchmark.h>

#include "app/automation/ScriptRunner.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Director.h"
#include "game/fx/EffectLayer.h"
#include "game/girl/NvKaFeiZhiZuoView.h"
#include "tests/support/game/GameHarness.h"

namespace {

// The café with the first order's popup open, driven as a player would.
void openCafePopup(qe::test::GameHarness& game) {
    quillora::ScriptRunner runner({&game.app(), nullptr, &game.audio()});
    runner.runText(
        "seed 5\nwait 4\ngoto 5\nwait 5.5\n"
        "tap @main/xiangfa1\nwait 1\n");
}

void BM_CafePopupBuild(benchmark::State& state) {
    qe::test::GameHarness game;
    openCafePopup(game);
    for (auto _ : state) {
        NvKaFeiZhiZuoView* popup = NvKaFeiZhiZuoView::create();
        benchmark::DoNotOptimize(popup);
        qe::AutoreleasePool::getInstance().drain();
    }
    state.counters["budget_ms"] = 1000.0 / 60;
}
BENCHMARK(BM_CafePopupBuild)->Unit(benchmark::kMillisecond);

// Drawn through GLES2 (Mesa on the CPU here, a GPU on a device) and through SDL's software
// renderer, in the same run.
void BM_CafeBusiestFrame(benchmark::State& state) {
    qe::test::GameHarness game(1, state.range(0) == 0);
    openCafePopup(game);
    quillora::ScriptRunner runner({&game.app(), nullptr, &game.audio()});
    // The cup in place, then the beans poured into the grinder: its animation and loop run now.
    runner.runText(
        "drop [nv1_zhizuo.csb]/beizi/beizi#1 [nv1_zhizuo.csb]/kafei/beizi#1 -0.36 0.36\n"
        "wait 1.2\n"
        "drop [nv1_zhizuo.csb]/kafeidou/kafeidou#2 [nv1_zhizuo.csb]/mofen/mofen -0.36 0.36 0.5\n");
    for (int i = 0; i < 3; ++i)
        EffectLayer::getInstance()->addParticle("sanhua1.plist", qe::Vec2{300.0f + 200 * i, 300});
    qe::Director& director = qe::Director::getInstance();
    director.setDrawEveryFrame(true);
    for (auto _ : state) director.mainLoop(1.0f / 60);
    state.counters["budget_ms"] = 1000.0 / 60;
}
BENCHMARK(BM_CafeBusiestFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60)
    ->ArgName("gles2")
    ->Arg(0)
    ->Arg(1);

}  // namespace

BENCHMARK_MAIN();
