/*
 * Finds painting images by file name, reading a file only on its first request.
 */
#include "game/characters/DrawImageManager.h"

DrawImageIcon& DrawImageManager::getIcon(std::unordered_map<std::string, DrawImageIcon>& cache,
                                         const std::string& file) {
    auto found = cache.find(file);
    if (found != cache.end()) return found->second;
    // References into an unordered_map survive later insertions, so icons handed out earlier stay
    // valid.
    DrawImageIcon& icon = cache[file];
    icon.file = file;
    icon.image = qe::Image::createWithFile(file);
    return icon;
}

DrawImageIcon* DrawImageManager::findInitIcon(const std::string& file) {
    auto found = initIcons_.find(file);
    return found == initIcons_.end() ? nullptr : &found->second;
}
