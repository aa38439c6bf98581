#pragma once
// Textures by file name, loaded once; purging drops the ones nobody else holds.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

namespace qe {

class TextureCache {
public:
    // The cached texture for the data file, loading it on first use; null (logged) if missing.
    // A file that does not load is not tried again until the next purge: a sprite asked for
    // on every frame then costs neither a folder search nor a decode each time.
    Texture* addImage(const std::string& name);
    // Loads every named file not cached yet, as addImage would one by one (failures logged and
    // remembered the same way), with the pictures decoded side by side on worker threads: a
    // scene's build that names its pictures first waits for the slowest few, not for them all.
    void addImages(const std::vector<std::string>& names);
    Texture* getTextureForKey(const std::string& name) const;
    // Caches a texture made in code under a key of the caller's choosing.
    void addTexture(const std::string& key, Texture* texture);
    void removeTextureForKey(const std::string& key);
    // Drops every texture only the cache still references, and forgets the files that did not
    // load, so that they are tried again; the memory freed goes back to the system.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t size() const { return textures_.size(); }

private:
    // Caches a texture made from the decoded picture under name; a null picture, or a texture
    // that cannot be made, is remembered as failed. The texture, or null.
    Texture* keep(const std::string& name, const Image* image);
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    std::unordered_set<std::string> failed_;
};

}  // namespace qe
