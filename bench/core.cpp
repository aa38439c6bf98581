// Engine core costs per frame: action updates, drawing against hand-written SDL, touch dispatch.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <vector>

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
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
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

// (b) 200 sprites in a three-level tree (10 groups × 4 subgroups × 5 sprites), drawn by the
// engine and, on the same renderer, by plain SDL code that places the same quads itself.
struct SpriteField {
    Scene* scene = nullptr;
    Texture* texture = nullptr;
    std::vector<Sprite*> sprites;
};

SpriteField makeField() {
    SpriteField f;
    f.scene = test::freshScene();
    Image* image = Image::createBlank(48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            image->setPixel(x, y, {uint8_t(x * 5), uint8_t(y * 5), 200, 255});
    f.texture = Texture::createWithImage(image);
    f.texture->retain();
    for (int g = 0; g < 10; ++g) {
        Node* group = Node::create();
        group->setPosition(80 + g * 90.0f, 340);
        group->setRotation(g * 7.0f);
        f.scene->addChild(group);
        for (int s = 0; s < 4; ++s) {
            Node* sub = Node::create();
            sub->setPosition(0, -240 + s * 140.0f);
            sub->setScale(0.9f + s * 0.05f);
            group->addChild(sub);
            for (int k = 0; k < 5; ++k) {
                Sprite* sprite = Sprite::createWithTexture(f.texture);
                sprite->setPosition(k * 12.0f - 24, k * 18.0f - 36);
                sprite->setRotation(k * 15.0f);
                sprite->setOpacity(static_cast<uint8_t>(180 + k * 15));
                sub->addChild(sprite);
                f.sprites.push_back(sprite);
            }
        }
    }
    AutoreleasePool::getInstance().drain();
    return f;
}

void finishFrame(Renderer& renderer) {
    renderer.flush();
    // Reading one pixel waits for the frame to be drawn on every backend.
    Uint32 pixel;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer.getSDLRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

void BM_Draw200SpritesEngine(benchmark::State& state) {
    SpriteField f = makeField();
    Renderer& renderer = *Director::getInstance().getRenderer();
    for (auto _ : state) {
        renderer.clear({0, 0, 0, 255});
        f.scene->visit(renderer, AffineTransform{});
        finishFrame(renderer);
    }
    f.texture->release();
    Director::getInstance().reset();
}
BENCHMARK(BM_Draw200SpritesEngine)->Unit(benchmark::kMicrosecond);

void BM_Draw200SpritesRawSDL(benchmark::State& state) {
    SpriteField f = makeField();
    Renderer& renderer = *Director::getInstance().getRenderer();
    SDL_Renderer* sdl = renderer.getSDLRenderer();
    const float height = Director::getInstance().getWinSize().height;
    std::vector<SDL_Vertex> vertices(f.sprites.size() * 4);
    std::vector<int> indices;
    for (std::size_t i = 0; i < f.sprites.size(); ++i) {
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<int>(i * 4) + k);
    }
    SDL_SetTextureBlendMode(f.texture->getSDLTexture(), SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        // What a hand-written renderer does: walk the sprites, build each world matrix, emit quads.
        for (std::size_t i = 0; i < f.sprites.size(); ++i) {
            const Sprite* s = f.sprites[i];
            AffineTransform m = s->getParent()->getParent()->getNodeToParentTransform() *
                                s->getParent()->getNodeToParentTransform() *
                                s->getNodeToParentTransform();
            const SDL_Color c{255, 255, 255, s->getOpacity()};
            const Vec2 corners[4] = {{0, 0}, {48, 0}, {48, 48}, {0, 48}};
            const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            for (int k = 0; k < 4; ++k) {
                Vec2 p = m.apply(corners[k]);
                vertices[i * 4 + k] = {{p.x, height - p.y}, c, uv[k]};
            }
        }
        SDL_RenderGeometry(sdl, f.texture->getSDLTexture(), vertices.data(),
                           static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        finishFrame(renderer);
    }
    f.texture->release();
    Director::getInstance().reset();
}
BENCHMARK(BM_Draw200SpritesRawSDL)->Unit(benchmark::kMicrosecond);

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
