/*
 * Collects triangles as vertices in target pixels and sends them to SDL in batches. The draw
 * methods go through batch(), which sends the queue when the texture or blend mode changes or the
 * queue would grow too long, and then append their corners. views_ is a stack with the window at
 * the bottom and the current target on top, each view with its own scale and clips. Queued
 * triangles belong to the target and clip in force when they were added, so the methods that
 * change either flush first and call applyView() afterwards.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace qe {

namespace {
SDL_BlendMode toSDL(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}
SDL_Color toSDL(Color4B c) {
    return {c.r, c.g, c.b, c.a};
}
}  // namespace

// The window's view goes in here and is never popped, so front() and back() are always valid. The
// reserved room fits 1024 quads: 4096 corners and 6144 indices.
Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer) {
    views_.push_back(View{});
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

Renderer::~Renderer() {
    textureCache_.removeAllTextures();
    // Textures still held elsewhere lose their device copy before the device goes.
    std::unordered_set<Texture*> live;
    // releaseDeviceTexture() unregisters the texture, which erases it from textures_; looping over
    // that set directly would break the iteration.
    live.swap(textures_);
    for (Texture* t : live) t->releaseDeviceTexture();
    SDL_DestroyRenderer(renderer_);
}

const char* Renderer::getBackendName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
}

int Renderer::getMaxTextureSide() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return 0;
    // A side of 0 means no limit, so the larger value is the real one: 0 and 4096 give 4096, where
    // the minimum would wrongly say unlimited.
    if (info.max_texture_width == 0 || info.max_texture_height == 0)
        return std::max(info.max_texture_width, info.max_texture_height);
    return std::min(info.max_texture_width, info.max_texture_height);
}

// Writes the bottom view, so it works while a target is pushed. Triangles already queued keep the
// pixel positions worked out with the old size and scale.
void Renderer::setWindowView(Size points, float pixelScale) {
    views_.front().size = points;
    views_.front().scale = pixelScale > 0 ? pixelScale : 1;
}

void Renderer::clear(Color4B c) {
    flush();
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // Clearing ignores the clip rectangle on some backends; clear the whole target on purpose.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    applyView();
}

// Must run before the caller takes its base index, as a flush empties vertices_ and numbering
// starts again at 0. With 65532 vertices queued, another quad would make 65536, so the queue goes
// out first. A single list longer than the limit still goes out whole, as a batch of its own.
void Renderer::batch(Texture* texture, BlendMode blend, std::size_t vertexCount) {
    if (texture != batchTexture_ || blend != batchBlend_ ||
        vertices_.size() + vertexCount > 65535) {
        flush();
        batchTexture_ = texture;
        batchBlend_ = blend;
    }
}

void Renderer::drawQuad(Texture* texture, const Rect& r, bool flipX, bool flipY, Size size,
                        const AffineTransform& world, Color4B color, BlendMode blend) {
    if (!texture || !texture->getSDLTexture() || color.a == 0) return;
    batch(texture, blend, 4);
    float tw = static_cast<float>(texture->getPixelsWide());
    float th = static_cast<float>(texture->getPixelsHigh());
    float u0 = r.getMinX() / tw, u1 = r.getMaxX() / tw;
    float v0 = r.getMinY() / th, v1 = r.getMaxY() / th;  // v0 is the top row
    // Flipping swaps the texture edges and leaves the corners where they are, so the triangle
    // order SDL sees does not change.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    SDL_Color c = toSDL(color);
    int base = static_cast<int>(vertices_.size());
    // Local corners: bottom-left, bottom-right, top-right, top-left.
    vertices_.push_back({toPixels(world.apply({0, 0})), c, {u0, v1}});
    vertices_.push_back({toPixels(world.apply({size.width, 0})), c, {u1, v1}});
    vertices_.push_back({toPixels(world.apply({size.width, size.height})), c, {u1, v0}});
    vertices_.push_back({toPixels(world.apply({0, size.height})), c, {u0, v0}});
    // With 8 vertices already queued the indices become 11, 10, 9 and 11, 9, 8.
    for (int i : QUAD_TRIANGLES) indices_.push_back(base + i);
}

void Renderer::drawSolidRect(Size size, const AffineTransform& world, Color4B color) {
    if (color.a == 0) return;
    batch(nullptr, BlendMode::Normal, 4);
    SDL_Color c = toSDL(color);
    int base = static_cast<int>(vertices_.size());
    vertices_.push_back({toPixels(world.apply({0, 0})), c, {0, 0}});
    vertices_.push_back({toPixels(world.apply({size.width, 0})), c, {0, 0}});
    vertices_.push_back({toPixels(world.apply({size.width, size.height})), c, {0, 0}});
    vertices_.push_back({toPixels(world.apply({0, size.height})), c, {0, 0}});
    for (int i : QUAD_TRIANGLES) indices_.push_back(base + i);
}

void Renderer::drawTriangles(Texture* texture, const Vec2* positions, const Vec2* uvs,
                             const Color4B* colors, std::size_t count, BlendMode blend) {
    if (count < 3) return;
    // A texture without its device copy is skipped, because flush() would otherwise draw its
    // triangles as untextured ones. A null texture is allowed and means plain colour.
    if (texture && !texture->getSDLTexture()) return;
    batch(texture, blend, count);
    int base = static_cast<int>(vertices_.size());
    for (std::size_t i = 0; i < count; ++i) {
        SDL_FPoint uv = uvs ? SDL_FPoint{uvs[i].x, uvs[i].y} : SDL_FPoint{0, 0};
        vertices_.push_back({toPixels(positions[i]), toSDL(colors[i]), uv});
        indices_.push_back(base + static_cast<int>(i));
    }
}

void Renderer::flush() {
    if (vertices_.empty()) return;
    SDL_Texture* t = batchTexture_ ? batchTexture_->getSDLTexture() : nullptr;
    // SDL takes the blend mode from the texture when there is one and from the renderer's draw
    // state when there is none.
    if (t) {
        SDL_SetTextureBlendMode(t, toSDL(batchBlend_));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, toSDL(batchBlend_));
    }
    SDL_RenderGeometry(renderer_, t, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

void Renderer::present() {
    flush();
    SDL_RenderPresent(renderer_);
}

void Renderer::applyView() {
    const View& v = views_.back();
    // The target is set before the clip, since SDL applies a clip rectangle to the target current
    // at the time.
    SDL_SetRenderTarget(renderer_, v.target ? v.target->getSDLTexture() : nullptr);
    if (v.clips.empty())
        SDL_RenderSetClipRect(renderer_, nullptr);
    else
        SDL_RenderSetClipRect(renderer_, &v.clips.back());
}

// The new view starts without clips; those of the view below come back with popTarget(). A refused
// texture adds no view, so that call must not be paired with a popTarget().
void Renderer::pushTarget(Texture* target) {
    if (!target || !target->isRenderTarget()) return;
    flush();
    views_.push_back(View{target, target->getContentSize(), 1, {}});
    applyView();
}

void Renderer::popTarget() {
    if (views_.size() <= 1) return;
    flush();
    views_.pop_back();
    applyView();
}

void Renderer::pushClip(const Rect& world) {
    flush();
    View& v = views_.back();
    SDL_FPoint a = toPixels({world.getMinX(), world.getMaxY()});
    SDL_FPoint b = toPixels({world.getMaxX(), world.getMinY()});
    // Rounds outwards so that partly covered pixels stay inside: edges at 10.6 and 20.2 give x 10
    // and width 11.
    SDL_Rect clip{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                  static_cast<int>(std::ceil(b.x) - std::floor(a.x)),
                  static_cast<int>(std::ceil(b.y) - std::floor(a.y))};
    if (!v.clips.empty()) {
        SDL_Rect outer = v.clips.back(), inner;
        if (!SDL_IntersectRect(&outer, &clip, &inner)) inner = {0, 0, 0, 0};
        clip = inner;
    }
    // An empty clip would mean "no clipping" to SDL; keep one pixel outside everything instead.
    if (clip.w <= 0 || clip.h <= 0) clip = {-2, -2, 1, 1};
    v.clips.push_back(clip);
    applyView();
}

void Renderer::popClip() {
    // Only the current view's clips are looked at, so drawing into a target cannot remove a clip
    // of the window.
    View& v = views_.back();
    if (v.clips.empty()) return;
    flush();
    v.clips.pop_back();
    applyView();
}

Image* Renderer::readPixels() {
    flush();
    int w = 0, h = 0;
    const View& v = views_.back();
    if (v.target) {
        w = v.target->getPixelsWide();
        h = v.target->getPixelsHigh();
    } else if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
        return nullptr;
    }
    Image* image = Image::createBlank(w, h);
    if (!image) return nullptr;
    SDL_RenderSetClipRect(renderer_, nullptr);
    int rc =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image->getData(), w * 4);
    // Puts the clip back before the result is checked, so a failed read leaves the view intact
    // too.
    applyView();
    if (rc != 0) {
        logError(std::string("cannot read pixels back: ") + SDL_GetError());
        return nullptr;
    }
    return image;
}

}  // namespace qe
