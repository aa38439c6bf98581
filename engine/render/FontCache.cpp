/*
 * Opens TrueType fonts on demand and keeps each under the requested file and size; later requests
 * share that pointer, so callers must not close it.
 */
#include "engine/render/FontCache.h"

#include <SDL_ttf.h>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace qe {

namespace {
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

FontCache& FontCache::getInstance() {
    // Never destroyed: fonts stay open for the process, and nothing closes them after TTF_Quit.
    static FontCache* instance = new FontCache();
    return *instance;
}

TTF_Font* FontCache::getFont(const std::string& file, int pointSize) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        logError(std::string("cannot start the font library: ") + TTF_GetError());
        return nullptr;
    }
    // Clamped before the key is built: "a.ttf" at 0 and at 1 share "a.ttf#1".
    pointSize = std::max(1, pointSize);
    std::string key = file + "#" + std::to_string(pointSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    std::string path =
        file.empty() ? std::string() : FileUtils::getInstance().fullPathForFilename(file);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pointSize);
    if (!font) {
        // An empty name goes straight to the system font, so it earns no warning.
        if (!file.empty()) logWarning("font \"" + file + "\" not found; using the system font");
        font = TTF_OpenFont(kSystemFont, pointSize);
    }
    if (!font) {
        logError(std::string("no font could be opened: ") + TTF_GetError());
        return nullptr;
    }
    // A fallback is stored under the requested name too, so its warning is not repeated; failures
    // are not stored and are retried.
    fonts_.emplace(key, font);
    return font;
}

}  // namespace qe
