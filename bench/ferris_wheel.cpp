// The Ferris wheel's costs, each against its budget and a floor measured in the same run:
// building scene 9 (it must fit in the 30 ms the loading cover gives it, with the textures the
// cover has purged loaded again) and its busiest frame drawn headless through GLES2 and finished
// (read back), by the frame thread's CPU time, against 1 ms and against an empty screen's frame.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "app/automation/ScriptRunner.h"
#include "bench/support/Measure.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/effects/ProgressBar.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "game/boy/NanMoTianLunView.h"
#include "game/frame/MainLayer.h"
#include "tests/support/FinishFrame.h"
#include "tests/support/game/GameHarness.h"

namespace {

using qe::bench::median;

constexpr double kBuildBudgetMs = 30;
constexpr double kFrameBudgetMs = 1;

void run(qe::test::GameHarness& game, const std::string& script) {
    quillora::ScriptRunner runner({&game.app(), nullptr, &game.audio()});
    if (auto error = runner.runText(script)) std::abort();
}

// The stage played from the boy's map up to the stirring of the fruit salad: the popup over the
// whole stage, the stirring animation looping, the dressing fading into the stirred salad.
const char* const kToStirring = R"(seed 5
wait 4
set state SelectRole 1
goto 9
wait 3.5
tap [nan2_select.csb]/yanse#3
wait 1.1
tap @main/[nan2.csb]/nan/shenti
wait 1.2
tap @main/[nan2.csb]/girl/shenti
wait 1.2
tap [nan2_caidan.csb]/cai#1
tap [nan2_caidan.csb]/cai#3
tap [nan2_caidan.csb]/cai#5
tap [nan2_caidan.csb]/sure
wait 1.6
drop [nan2.csb]/shangcai/panzi@1 [nan2.csb]/zhuozi/cai/panzi@1 -0.36 0.36
wait 0.4
drop [nan2.csb]/shangcai/panzi@2 [nan2.csb]/zhuozi/cai/panzi@2 -0.36 0.36
wait 0.4
drop [nan2.csb]/shangcai/panzi@3 [nan2.csb]/zhuozi/cai/panzi@3 -0.36 0.36
wait 0.8
drop [nan2.csb]/zhuozi/jiuping [nan2.csb]/zhuozi/jiu1/bei -2.08 0.78
wait 1.3
drop [nan2.csb]/zhuozi/jiuping [nan2.csb]/zhuozi/jiu2/bei -2.08 0.78
wait 3.5
tap [nan2.csb]/zhuozi/cai/panzi@1
tap [nan2.csb]/zhuozi/cai/panzi@2
tap [nan2.csb]/zhuozi/cai/panzi@3
wait 2.6
tap [nan2.csb]/zhuozi/cai/panzi@1
tap [nan2.csb]/zhuozi/cai/panzi@2
tap [nan2.csb]/zhuozi/cai/panzi@3
wait 1
tap [nan2.csb]/xiangfa
wait 0.7
drop [nan2_shuiguo.csb]/shuiguo/shuiguo#1 [nan2_shuiguo.csb]/panzi -0.36 0.36
wait 0.9
scrub [nan2_shuiguo.csb]/dao [nan2_shuiguo.csb]/shuiguo_qie/shuiguo#1/xuxian1 -0.96 0.96 3
wait 0.4
drop [nan2_shuiguo.csb]/shuiguo/shuiguo#3 [nan2_shuiguo.csb]/panzi -0.36 0.36
wait 0.5
scrub [nan2_shuiguo.csb]/dao [nan2_shuiguo.csb]/shuiguo_qie/shuiguo#3/xuxian1 -0.96 0.96 2
wait 0.4
drop [nan2_shuiguo.csb]/shuiguo/shuiguo#5 [nan2_shuiguo.csb]/panzi -0.36 0.36
wait 0.5
scrub [nan2_shuiguo.csb]/dao [nan2_shuiguo.csb]/shuiguo_qie/shuiguo#5/xuxian1 -0.96 0.96 3
wait 0.9
drop [nan2_shuiguo.csb]/shuiguo_pian [nan2_shuiguo.csb]/wan -0.36 0.36
wait 1.2
drop [nan2_shuiguo.csb]/shala [nan2_shuiguo.csb]/wan -0.36 0.36
wait 2.6
drop [nan2_shuiguo.csb]/shaozi [nan2_shuiguo.csb]/wan -0.36 0.36
)";

// The picture files the node and its descendants show.
void collectPictures(const qe::Node* node, std::set<std::string>& files) {
    const qe::Sprite* sprite = dynamic_cast<const qe::Sprite*>(node);
    if (auto* bar = dynamic_cast<const qe::ProgressBar*>(node)) sprite = bar->getSprite();
    if (sprite && sprite->getTexture() && !sprite->getTexture()->getFileName().empty())
        files.insert(sprite->getTexture()->getFileName());
    for (const qe::Node* child : node->getChildren()) collectPictures(child, files);
}

// The floor of a cold build: the same pictures decoded and made textures by hand.
double loadByHandMs(const std::set<std::string>& files) {
    SDL_Renderer* sdl = qe::Director::getInstance().getRenderer()->getSDLRenderer();
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& file : files) {
        SDL_Surface* surface =
            IMG_Load(qe::FileUtils::getInstance().fullPathForFilename(file).c_str());
        if (!surface) std::abort();
        SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, surface);
        SDL_FreeSurface(surface);
        if (texture) SDL_DestroyTexture(texture);
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

// Builds the stage as the scene switcher does, into the main layer; range(0) 1 first purges the
// textures nobody holds, as the loading cover does before the build, and then compares the build
// with loading its pictures by hand.
void BM_FerrisWheelBuild(benchmark::State& state) {
    const bool cold = state.range(0) == 1;
    qe::test::GameHarness game(1, false);
    run(game, "wait 4\nset state SelectRole 1\n");
    qe::Renderer& renderer = *qe::Director::getInstance().getRenderer();
    std::vector<double> builds;
    for (auto _ : state) {
        MainLayer::getInstance()->removeAllChildren();
        qe::AutoreleasePool::getInstance().drain();
        if (cold) renderer.getTextureCache().removeUnusedTextures();
        const auto start = std::chrono::steady_clock::now();
        MainLayer::getInstance()->addUINode(NanMoTianLunView::create());
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        builds.push_back(took.count());
        state.SetIterationTime(took.count() / 1e3);
    }
    state.counters["median_ms"] = median(builds);
    state.counters["budget_ms"] = kBuildBudgetMs;
    state.counters["of_budget"] = median(builds) / kBuildBudgetMs;
    if (!cold) return;
    std::set<std::string> pictures;
    collectPictures(MainLayer::getInstance(), pictures);
    std::vector<double> byHand;
    for (std::size_t i = 0; i < builds.size(); ++i) byHand.push_back(loadByHandMs(pictures));
    state.counters["pictures"] = static_cast<double>(pictures.size());
    state.counters["floor_ms"] = median(byHand);
    state.counters["of_floor"] = median(builds) / median(byHand);
}
BENCHMARK(BM_FerrisWheelBuild)
    ->ArgName("cold")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

std::vector<double> frameCpuMs(int frames) {
    qe::Director& director = qe::Director::getInstance();
    std::vector<double> took;
    for (int i = 0; i < frames; ++i) {
        const double start = qe::bench::threadCpuMs();
        director.mainLoop(1.0f / 60);
        qe::test::finishFrame(*director.getRenderer());
        took.push_back(qe::bench::threadCpuMs() - start);
    }
    return took;
}

// The frames of the stirring, drawn through GLES2 and each finished, by the frame thread's CPU;
// then the floor: as many frames of the same window with the screen emptied.
void BM_FerrisWheelBusiestFrame(benchmark::State& state) {
    qe::test::GameHarness game(1, false);
    run(game, kToStirring);
    qe::Director::getInstance().setDrawEveryFrame(true);
    std::vector<double> frames;
    for (auto _ : state) {
        const std::vector<double> one = frameCpuMs(1);
        frames.push_back(one.front());
        state.SetIterationTime(one.front() / 1e3);
    }
    MainLayer::getInstance()->removeAllChildren();
    const double floor = median(frameCpuMs(static_cast<int>(frames.size())));
    state.counters["median_cpu_ms"] = median(frames);
    state.counters["budget_ms"] = kFrameBudgetMs;
    state.counters["of_budget"] = median(frames) / kFrameBudgetMs;
    state.counters["floor_cpu_ms"] = floor;
    state.counters["of_floor"] = floor > 0 ? median(frames) / floor : 0;
}
// 100 frames: the stirring lasts 2 s (120 frames).
BENCHMARK(BM_FerrisWheelBusiestFrame)
    ->Iterations(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
