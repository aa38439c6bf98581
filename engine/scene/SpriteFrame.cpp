/*
 * Pairs a texture with the rectangle to show; the file variant loads through the renderer's
 * texture cache and takes the whole texture.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"

namespace qe {

bool SpriteFrame::init(Texture* texture, const Rect& rect) {
    if (!texture) return false;
    texture_ = texture;
    rect_ = rect;
    return true;
}

bool SpriteFrame::init(const std::string& file) {
    Renderer* renderer = Director::getInstance().getRenderer();
    // Needs a renderer, since the cache belongs to it; without one, creation fails with a warning.
    if (!renderer) {
        logWarning("no renderer to load the sprite frame \"" + file + "\"");
        return false;
    }
    Texture* texture = renderer->getTextureCache().addImage(file);
    return texture && init(texture, Rect{{0, 0}, texture->getContentSize()});
}

}  // namespace qe
