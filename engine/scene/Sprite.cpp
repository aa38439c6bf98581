/*
 * Shows a rectangle of a texture as one quad. The init overloads that take a file or a texture
 * lead to the one with a rectangle, and setTextureRect keeps the content size equal to the
 * rectangle's.
 */
#include "engine/scene/Sprite.h"

#include "engine/platform/Director.h"

namespace qe {

bool Sprite::init() {
    // Centres the anchor, so position, scale and rotation refer to the sprite's middle.
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::init(const std::string& file) {
    Renderer* renderer = Director::getInstance().getRenderer();
    // Without a renderer there is no cache to load from, so init fails.
    Texture* texture = renderer ? renderer->getTextureCache().addImage(file) : nullptr;
    return texture && init(texture);
}

bool Sprite::init(Texture* texture) {
    if (!texture) return false;
    return init(texture, Rect{{0, 0}, texture->getContentSize()});
}

bool Sprite::init(Texture* texture, const Rect& rect) {
    if (!texture) return false;
    init();
    texture_ = texture;
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    // A null texture also empties the rectangle, which makes the content size zero.
    setTextureRect(texture ? Rect{{0, 0}, texture->getContentSize()} : Rect{});
}

bool Sprite::setTexture(const std::string& file) {
    Renderer* renderer = Director::getInstance().getRenderer();
    Texture* texture = renderer ? renderer->getTextureCache().addImage(file) : nullptr;
    if (!texture) return false;
    setTexture(texture);
    return true;
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world) {
    if (!texture_) return;
    // The displayed values already include the tint and opacity of the ancestors.
    const Color3B& c = getDisplayedColor();
    renderer.drawQuad(texture_.get(), textureRect_, flipX_, flipY_, getContentSize(), world,
                      {c.r, c.g, c.b, getDisplayedOpacity()}, blend_);
}

}  // namespace qe
