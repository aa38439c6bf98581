#pragma once
// Opened TrueType fonts by file and size, shared by every label.

#include <string>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace qe {

class FontCache {
public:
    static FontCache& getInstance();
    // The font from the data files, else the system's DejaVu Sans; null if neither opens.
    TTF_Font* getFont(const std::string& file, int pointSize);

private:
    FontCache() = default;
    std::unordered_map<std::string, TTF_Font*> fonts_;
};

}  // namespace qe
