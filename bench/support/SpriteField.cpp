/*
 * Builds one sprite tree and draws it in two ways. The engine path visits the scene; the raw path
 * reads the same nodes' transforms and opacities and fills one vertex array for a single SDL call.
 * Both start by clearing to opaque black. The sprite pointers are plain, so the tree must stay
 * alive as long as the raw path is used.
 */
#include "bench/support/SpriteField.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace qe::bench {

namespace {
constexpr int kSide = 48;
}

SpriteField::SpriteField(Scene* scene) : scene_(scene) {
    Image* image = Image::createBlank(kSide, kSide);
    // The colour ramps stay within a byte: the last column and row give 47 * 5 = 235.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            image->setPixel(x, y, {uint8_t(x * 5), uint8_t(y * 5), 200, 255});
    texture_ = Texture::createWithImage(image);
    // This object's own reference, taken before the pool is drained below and given back in the
    // destructor.
    texture_->retain();
    for (int g = 0; g < 10; ++g) {
        Node* group = Node::create();
        group->setPosition(80 + g * 90.0f, 340);
        group->setRotation(g * 7.0f);
        scene_->addChild(group);
        for (int s = 0; s < 4; ++s) {
            Node* sub = Node::create();
            sub->setPosition(0, -240 + s * 140.0f);
            sub->setScale(0.9f + s * 0.05f);
            group->addChild(sub);
            for (int k = 0; k < 5; ++k) {
                Sprite* sprite = Sprite::createWithTexture(texture_);
                sprite->setPosition(k * 12.0f - 24, k * 18.0f - 36);
                sprite->setRotation(k * 15.0f);
                // From 180 to 240 over the five sprites, so each one needs blending.
                sprite->setOpacity(static_cast<uint8_t>(180 + k * 15));
                sub->addChild(sprite);
                sprites_.push_back(sprite);
            }
        }
    }
    // Sized once for four corners per sprite, 800 in all; drawing only overwrites them.
    vertices_.resize(sprites_.size() * 4);
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        // Two triangles share the corners 0 and 2 of each quad: sprite 1 gets 4, 5, 6, 4, 6, 7.
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(static_cast<int>(i * 4) + k);
    }
    // Empties the pool here, so that this work does not fall into a measured frame.
    AutoreleasePool::getInstance().drain();
}

SpriteField::~SpriteField() {
    texture_->release();
}

void SpriteField::drawWithEngine(Renderer& renderer) const {
    renderer.clear({0, 0, 0, 255});
    scene_->visit(renderer, AffineTransform{});
}

void SpriteField::drawWithRawSdl(Renderer& renderer) {
    SDL_Renderer* sdl = renderer.getSDLRenderer();
    const float height = Director::getInstance().getWinSize().height;
    SDL_SetTextureBlendMode(texture_->getSDLTexture(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    // What a hand-written renderer does: walk the sprites, build each world matrix, emit quads.
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        const Sprite* s = sprites_[i];
        // The rightmost matrix applies first: sprite, then subgroup, then group. The two parent
        // steps rely on the fixed depth built in the constructor.
        AffineTransform m = s->getParent()->getParent()->getNodeToParentTransform() *
                            s->getParent()->getNodeToParentTransform() *
                            s->getNodeToParentTransform();
        const SDL_Color c{255, 255, 255, s->getOpacity()};
        const Vec2 corners[4] = {{0, 0}, {kSide, 0}, {kSide, kSide}, {0, kSide}};
        const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int k = 0; k < 4; ++k) {
            Vec2 p = m.apply(corners[k]);
            // The engine's y grows upwards and SDL's downwards: with a height of 680, y = 100
            // becomes 580. The texture's v is turned to match, so corner 0, the bottom left, takes
            // v = 1.
            vertices_[i * 4 + k] = {{p.x, height - p.y}, c, uv[k]};
        }
    }
    SDL_RenderGeometry(sdl, texture_->getSDLTexture(), vertices_.data(),
                       static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

}  // namespace qe::bench
