// The dress-ups' costs: building scene 7 and scene 10 as the scene switcher does (cold, the
// texture cache purged first, and warm) against loading their four scene files alone, and the
// photo: the snapshot against one frame of the same screen drawn to the window, and the PNG written
// to the host's path against the bare encoder writing the same pixels. Every drawing is finished by
// reading a pixel back. Times are in milliseconds, ratios ours / floor from the same run.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "game/boy/NanDressUpView.h"
#include "game/characters/PrintScreenManager.h"
#include "game/frame/MainLayer.h"
#include "game/frame/ReaderManager.h"
#include "game/frame/ScreenManager.h"
#include "game/girl/NvDressUpView.h"
#include "game/state/DataManager.h"
#include "tests/support/FinishFrame.h"
#include "tests/support/game/GameHarness.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Mean {
    double total = 0, worst = 0;
    int count = 0;
    void add(double ms) {
        total += ms;
        worst = std::max(worst, ms);
        ++count;
    }
    double mean() const { return count ? total / count : 0; }
};

qe::Renderer& renderer() {
    return *qe::Director::getInstance().getRenderer();
}

// The drawing so far finished, into the window or into target when given.
void finish(qe::Texture* target = nullptr) {
    if (target) renderer().pushTarget(target);
    qe::test::finishFrame(renderer());
    if (target) renderer().popTarget();
}

void purgeTextures() {
    qe::AutoreleasePool::getInstance().drain();
    renderer().getTextureCache().removeUnusedTextures();
}

// The stage as the player reaches it; the benchmark then builds it again and again.
void openStage(qe::test::GameHarness& game, int scene) {
    game.advance(3.5f);
    DataManager::getInstance()->setSelectRole(scene == SCENE_NV_DRESSUP ? 2 : 1);
    ScreenManager::getInstance()->changeScene(scene, true);
    game.advance(3.1f);
}

void BM_DressUpBuild(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    // Cold as after the switch's purge, or warm with every picture already cached.
    const bool cold = state.range(1) != 0;
    qe::test::GameHarness game;
    openStage(game, scene);
    const bool girl = scene == SCENE_NV_DRESSUP;
    const std::string bg = girl ? "nv3_bj.csb" : "nan3_bj.csb";
    const std::string ui = girl ? "nv3.csb" : "nan3.csb";
    const std::string tray = girl ? "nv3_ui.csb" : "nan3_ui.csb";
    MainLayer* main = MainLayer::getInstance();
    Mean build, floor;
    for (auto _ : state) {
        main->removeAllChildren();
        if (cold) purgeTextures();
        auto start = Clock::now();
        qe::Node* view = girl ? static_cast<qe::Node*>(NvDressUpView::create())
                              : static_cast<qe::Node*>(NanDressUpView::create());
        main->addUINode(view);
        build.add(msSince(start));

        main->removeAllChildren();
        if (cold) purgeTextures();
        start = Clock::now();
        std::vector<qe::RefPtr<qe::Node>> files = {
            ReaderManager::getNodeFromStudio(bg, ALIGN_CENTER, SCALE_COVER, 1024, 680),
            ReaderManager::getNodeFromStudio(ui, ALIGN_CENTER, SCALE_FIT, 1024, 680),
            ReaderManager::getNodeFromStudio(tray, ALIGN_BOTTOM, SCALE_FIT, 1024, 680),
            ReaderManager::getNodeFromStudio("list.csb", ALIGN_RIGHT, SCALE_FIT, 1024, 680)};
        floor.add(msSince(start));
        benchmark::DoNotOptimize(files.data());
    }
    state.counters["build_ms"] = build.mean();
    state.counters["build_worst_ms"] = build.worst;
    state.counters["files_only_ms"] = floor.mean();
    state.counters["ratio"] = build.mean() / floor.mean();
    state.counters["budget_ms"] = 30;
    state.counters["worst_of_budget"] = build.worst / 30;
}
BENCHMARK(BM_DressUpBuild)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->ArgNames({"scene", "cold"})
    ->Args({SCENE_NV_DRESSUP, 1})
    ->Args({SCENE_NAN_DRESSUP, 1})
    ->Args({SCENE_NV_DRESSUP, 0})
    ->Args({SCENE_NAN_DRESSUP, 0});

// The girl's photo set, dressed as she arrives, with the camera up.
void openPhotoSet(qe::test::GameHarness& game) {
    openStage(game, SCENE_NV_DRESSUP);
    if (auto* view = dynamic_cast<NvDressUpView*>(MainLayer::getInstance()->getUINode()))
        view->addNext();
    game.advance(1);
}

// Through GLES2 (Mesa on the CPU here) and through SDL's software renderer, in the same run.
void BM_PhotoSnapshot(benchmark::State& state) {
    qe::test::GameHarness game(1, state.range(0) == 0);
    openPhotoSet(game);
    PrintScreenManager* photos = PrintScreenManager::getInstance();
    qe::Director& director = qe::Director::getInstance();
    Mean snapshot, frame;
    for (auto _ : state) {
        auto start = Clock::now();
        qe::RenderTexture* shot = photos->printScreen();
        finish(shot->getTexture());
        snapshot.add(msSince(start));

        start = Clock::now();
        director.drawScene();
        finish();
        frame.add(msSince(start));
    }
    state.counters["snapshot_ms"] = snapshot.mean();
    state.counters["frame_ms"] = frame.mean();
    state.counters["ratio"] = snapshot.mean() / frame.mean();
}
BENCHMARK(BM_PhotoSnapshot)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->ArgName("gles2")
    ->Arg(0)
    ->Arg(1);

void BM_PhotoWrite(benchmark::State& state) {
    qe::test::GameHarness game(1, state.range(0) == 0);
    openPhotoSet(game);
    game.host().setSDPictures(game.data().path("photo.png"));
    const std::string floorPath = game.data().path("floor.png");
    PrintScreenManager* photos = PrintScreenManager::getInstance();
    qe::Scene* scene = qe::Director::getInstance().getRunningScene();
    qe::RefPtr<qe::Image> pixels = photos->printScreen()->newImage();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels->getData(), pixels->getWidth(), pixels->getHeight(), 32, pixels->getWidth() * 4,
        SDL_PIXELFORMAT_RGBA32);
    Mean write, floor;
    for (auto _ : state) {
        photos->printScreen();  // a new photo, not written yet
        finish(photos->getPrintScreen()->getTexture());
        auto start = Clock::now();
        photos->savePrintScreen();
        write.add(msSince(start));
        scene->stopAllActions();  // the host call waiting 0.3 s

        start = Clock::now();
        IMG_SavePNG(surface, floorPath.c_str());
        floor.add(msSince(start));
    }
    SDL_FreeSurface(surface);
    if (!photos->getIsSave()) state.SkipWithError("the photo was not written");
    state.counters["write_ms"] = write.mean();
    state.counters["encoder_ms"] = floor.mean();
    state.counters["ratio"] = write.mean() / floor.mean();
}
BENCHMARK(BM_PhotoWrite)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->ArgName("gles2")
    ->Arg(0)
    ->Arg(1);

}  // namespace

BENCHMARK_MAIN();
