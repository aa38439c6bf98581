#include "engine/render/TextureCache.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>

#include "engine/base/LogOnce.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/ImageBatchDecoder.h"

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
    return keep(name, image.init(name) ? &image : nullptr);
}

void TextureCache::addImages(const std::vector<std::string>& names) {
    std::vector<std::string> wanted;
    std::vector<ImageBatchDecoder::File> files;
    for (const std::string& name : names) {
        if (name.empty() || textures_.count(name) != 0 || failed_.count(name) != 0 ||
            std::find(wanted.begin(), wanted.end(), name) != wanted.end()) {
            continue;
        }
        std::string path = FileUtils::getInstance().findFile(name);
        if (path.empty()) {
            failed_.insert(name);
            continue;
        }
        wanted.push_back(name);
        files.push_back({std::move(path), "\"" + name + "\""});
    }
    ImageBatchDecoder::decode(files, Image::getMaxSide(),
                              [&](std::size_t index, ImageBatchDecoder::Result& result) {
                                  if (!result.image) LogOnce::shared().error(result.why);
                                  keep(wanted[index], result.image.get());
                              });
}

Texture* TextureCache::keep(const std::string& name, const Image* image) {
    Texture* texture = image ? Texture::createWithImage(image) : nullptr;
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
#ifdef __GLIBC__
    // The allocator keeps freed pages for its own reuse, and the freed textures' storage lies
    // scattered among blocks still in use: without this the next scene's pictures would add to
    // the memory the last one's left, rather than take its place.
    malloc_trim(0);
#endif
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    failed_.clear();
}

}  // namespace qe
