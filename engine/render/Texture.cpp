/*
 * Creates SDL textures on the open window's renderer, either filled from an Image or as a target
 * to draw into. Once its SDL texture exists, a Texture registers with the renderer, and
 * releaseDeviceTexture() undoes both steps. That release runs from the destructor or from a
 * closing renderer, whichever comes first, and a second call does nothing.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace qe {

namespace {
Renderer* currentRenderer() {
    Renderer* r = Director::getInstance().getRenderer();
    if (!r) logError("no renderer: a texture needs an open window");
    return r;
}
}  // namespace

Texture::~Texture() {
    releaseDeviceTexture();
}

void Texture::releaseDeviceTexture() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    // renderer_ is cleared before the call, so the texture no longer points at a renderer that has
    // forgotten it. The width and height stay readable after the release.
    if (renderer_) std::exchange(renderer_, nullptr)->unregisterTexture(this);
}

bool Texture::init(const Image* image) {
    if (!image || image->getWidth() <= 0) return false;
    Renderer* renderer = currentRenderer();
    if (!renderer) return false;
    width_ = image->getWidth();
    height_ = image->getHeight();
    texture_ = SDL_CreateTexture(renderer->getSDLRenderer(), SDL_PIXELFORMAT_RGBA32,
                                 SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (!texture_) {
        logError(std::string("cannot create texture: ") + SDL_GetError());
        return false;
    }
    // Registered before the upload: if that fails, init returns false but the destructor still
    // frees the SDL texture and unregisters it.
    renderer_ = renderer;
    renderer->registerTexture(this);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    return updateWithImage(image);
}

bool Texture::init(int width, int height) {
    Renderer* renderer = currentRenderer();
    if (!renderer || width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    // Makes Renderer::pushTarget() accept the texture and updateWithImage() refuse it.
    target_ = true;
    texture_ = SDL_CreateTexture(renderer->getSDLRenderer(), SDL_PIXELFORMAT_RGBA32,
                                 SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture_) {
        logError(std::string("cannot create render target: ") + SDL_GetError());
        return false;
    }
    renderer_ = renderer;
    renderer->registerTexture(this);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    return true;
}

bool Texture::updateWithImage(const Image* image) {
    // The sizes must match exactly because the whole texture is replaced, reading height_ rows of
    // width_ * 4 bytes from the image: 400 bytes a row at 100 pixels.
    if (!texture_ || target_ || !image || image->getWidth() != width_ ||
        image->getHeight() != height_) {
        return false;
    }
    if (SDL_UpdateTexture(texture_, nullptr, image->getData(), width_ * 4) != 0) {
        logError(std::string("cannot update texture: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace qe
