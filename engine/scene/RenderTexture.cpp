/*
 * Redirects drawing into an off-screen texture by pushing it as the renderer's target in begin and
 * popping it in end, and shows the result through a child sprite. The drawing_ flag records
 * whether the target is pushed. The clear, drawNode and newImage calls open and close it
 * themselves unless the caller already has, so several can share one begin and end.
 */
#include "engine/scene/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace qe {

bool RenderTexture::init(int width, int height) {
    texture_ = Texture::createRenderTarget(width, height);
    if (!texture_) return false;
    sprite_ = Sprite::createWithTexture(texture_.get());
    if (!sprite_) return false;
    // Puts the sprite's corner on this node's origin, so the picture covers the content rectangle.
    sprite_->setAnchorPoint({0, 0});
    addChild(sprite_);
    setContentSize(texture_->getContentSize());
    clear({0, 0, 0, 0});
    return true;
}

void RenderTexture::begin() {
    Renderer* renderer = Director::getInstance().getRenderer();
    // A repeated begin is ignored, so each push has exactly one pop.
    if (!renderer || drawing_) return;
    renderer->pushTarget(texture_.get());
    drawing_ = true;
}

void RenderTexture::beginWithClear(Color4B color) {
    begin();
    if (Renderer* renderer = Director::getInstance().getRenderer(); renderer && drawing_) {
        renderer->clear(color);
    }
}

void RenderTexture::end() {
    Renderer* renderer = Director::getInstance().getRenderer();
    if (!renderer || !drawing_) return;
    renderer->popTarget();
    drawing_ = false;
}

void RenderTexture::clear(Color4B color) {
    bool wasDrawing = drawing_;
    if (!wasDrawing) begin();
    if (Renderer* renderer = Director::getInstance().getRenderer()) renderer->clear(color);
    if (!wasDrawing) end();
}

void RenderTexture::drawNode(Node* node) {
    Renderer* renderer = Director::getInstance().getRenderer();
    if (!renderer || !node) return;
    bool wasDrawing = drawing_;
    if (!wasDrawing) begin();
    // The identity stands in for the parent's transform, so the node's ancestors have no effect on
    // where it lands.
    node->visit(*renderer, AffineTransform{});
    if (!wasDrawing) end();
}

Image* RenderTexture::newImage() {
    Renderer* renderer = Director::getInstance().getRenderer();
    if (!renderer) return nullptr;
    bool wasDrawing = drawing_;
    if (!wasDrawing) begin();
    // Reads from the renderer's current target, hence the begin before it.
    Image* image = renderer->readPixels();
    if (!wasDrawing) end();
    return image;
}

bool RenderTexture::saveToPNG(const std::string& path) {
    Image* image = newImage();
    if (!image) {
        logError("cannot read the picture back to save \"" + path + "\"");
        return false;
    }
    return image->saveToPNG(path);
}

}  // namespace qe
