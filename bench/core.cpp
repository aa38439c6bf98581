// Engine core costs per frame: action updates, drawing against hand-written SDL (software and
// GLES2), touch dispatch.

#include <benchmark/benchmark.h>

#include "bench/support/SpriteField.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "tests/support/FinishFrame.h"
#include "tests/support/HeadlessApp.h"

using namespace qe;

namespace {

// (a) 1,000 nodes, each running a repeating sequence of eased moves and scales.
void BM_ActionUpdate1000Nodes(benchmark::State& state) {
    Scene* scene = test::freshScene();
    for (int i = 0; i < 1000; ++i) {
        Node* n = Node::create();
        scene->addChild(n);
        n->runAction(RepeatForever::create(Sequence::create(
            EaseSineInOut::create(MoveBy::create(0.5f + i % 7 * 0.1f, {50, 20})),
            EaseSineInOut::create(ScaleTo::create(0.3f, 1.5f)),
            EaseSineInOut::create(MoveBy::create(0.5f, {-50, -20})), ScaleTo::create(0.2f, 1.0f))));
    }
    AutoreleasePool::getInstance().drain();
    ActionManager& actions = Director::getInstance().getActionManager();
    for (auto _ : state) actions.update(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 1000);
    Director::getInstance().reset();
}
BENCHMARK(BM_ActionUpdate1000Nodes)->Unit(benchmark::kMicrosecond);

// (b) 200 sprites in a three-level tree drawn by the engine and, on the same renderer, by plain
// SDL code that places the same quads itself; each frame finished by reading a pixel back. On
// SDL's software renderer and on the GLES2 path (Mesa on the CPU here, a GPU on a device).
void drawSprites(benchmark::State& state, bool engine) {
    const bool gles2 = state.range(0) == 1;
    bench::SpriteField field(test::freshScene(!gles2));
    Renderer& renderer = *Director::getInstance().getRenderer();
    state.SetLabel(renderer.getBackendName());
    for (auto _ : state) {
        if (engine) {
            field.drawWithEngine(renderer);
        } else {
            field.drawWithRawSdl(renderer);
        }
        test::finishFrame(renderer);
    }
    Director::getInstance().reset();
}

void BM_Draw200SpritesEngine(benchmark::State& state) {
    drawSprites(state, true);
}
BENCHMARK(BM_Draw200SpritesEngine)->Unit(benchmark::kMicrosecond)->ArgName("gles2")->Arg(0)->Arg(1);

void BM_Draw200SpritesRawSDL(benchmark::State& state) {
    drawSprites(state, false);
}
BENCHMARK(BM_Draw200SpritesRawSDL)->Unit(benchmark::kMicrosecond)->ArgName("gles2")->Arg(0)->Arg(1);

// (c) One tap (began, moved, ended) offered to 100 scene-graph listeners; the front one claims.
void BM_TouchDispatch100Listeners(benchmark::State& state) {
    Scene* scene = test::freshScene();
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    int claimed = 0;
    for (int i = 0; i < 100; ++i) {
        Node* n = Node::create();
        scene->addChild(n, i % 10);
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(i == 99);
        l->onTouchBegan = [&claimed, i](Touch*, Event*) { return i == 99 && ++claimed; };
        l->onTouchMoved = [](Touch*, Event*) {};
        l->onTouchEnded = [](Touch*, Event*) {};
        dispatcher.addEventListenerWithSceneGraphPriority(l, n);
    }
    AutoreleasePool::getInstance().drain();
    for (auto _ : state) {
        dispatcher.touchBegan(0, {100, 100});
        dispatcher.touchMoved(0, {110, 100});
        dispatcher.touchEnded(0, {110, 100});
    }
    benchmark::DoNotOptimize(claimed);
    dispatcher.removeAllListeners();
    Director::getInstance().reset();
}
BENCHMARK(BM_TouchDispatch100Listeners)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
