#include "engine/render/TextureCache.h"

#include "engine/render/Image.h"

namespace qe {

Texture* TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second.get();
    if (failed_.count(name) != 0) return nullptr;
    // The decoded pixels go as soon as the texture holds them, not when the frame ends: a scene's
    // build decodes dozens of pictures in one frame, and all of them alive together would add
    // their whole size to the peak memory.
    Image image;
    Texture* texture = image.init(name) ? Texture::createWithImage(&image) : nullptr;
    if (!texture) {
        failed_.insert(name);
        return nullptr;
    }
    texture->setFileName(name);
    textures_.emplace(name, texture);
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::addTexture(const std::string& key, Texture* texture) {
    if (texture) textures_[key] = texture;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    textures_.erase(key);
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_,
                  [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
    failed_.clear();
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    failed_.clear();
}

}  // namespace qe
