#pragma once
// An 8-bit RGBA picture in memory (rows top first) with pixel access, PNG/JPEG in, PNG out.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

struct SDL_RWops;
struct SDL_Surface;

namespace qe {

class Image : public Ref {
public:
    // No picture from a file or from bytes may have a longer side, whatever the renderer takes.
    static constexpr int MAX_SIDE = 8192;
    // The longest side a picture from a file or from bytes may have: the renderer's largest
    // texture when a renderer exists, and never more than MAX_SIDE. A longer one is refused
    // from its header, before it is decoded.
    static int getMaxSide();

    // Decodes a data file found through the search paths; a failure is logged once per file.
    static Image* createWithFile(const std::string& name) {
        return createAutoreleased<Image>(name);
    }
    // Decodes encoded bytes (PNG, JPEG); a failure is logged every time.
    static Image* createWithBytes(const std::vector<uint8_t>& bytes) {
        return createAutoreleased<Image>(bytes);
    }
    // Decodes encoded bytes on any thread: the frame's autorelease pool (the frame thread's
    // alone) is not used, so the pointer holds the picture's only reference; nothing is logged
    // and the renderer is not asked, so a side longer than maxSide (never more than MAX_SIDE) is
    // refused from the header. Null, with why saying what went wrong, on failure.
    static RefPtr<Image> createOwnedWithBytes(const std::vector<uint8_t>& bytes, int maxSide,
                                              std::string& why);
    // The same for a file by its full path (no search), read as the decoder goes; what names
    // the picture in why ("\"home/bg.png\"").
    static RefPtr<Image> createOwnedWithFile(const std::string& path, const std::string& what,
                                             int maxSide, std::string& why);
    // A blank (transparent) picture, or one from raw RGBA rows.
    static Image* createBlank(int width, int height) {
        return createAutoreleased<Image>(width, height, nullptr);
    }
    static Image* createWithRGBA(int width, int height, const uint8_t* rgba) {
        return createAutoreleased<Image>(width, height, rgba);
    }

    // Takes ownership of an SDL surface of any format and frees it.
    static Image* createWithSurface(SDL_Surface* surface) {
        return createAutoreleased<Image>(surface);
    }

    bool init(const std::string& name);
    bool init(SDL_Surface* surface) { return succeeded(takeSurface(surface, "from a surface")); }
    bool init(const std::vector<uint8_t>& bytes);
    bool init(int width, int height, const uint8_t* rgba);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    uint8_t* getData() { return pixels_.data(); }
    const uint8_t* getData() const { return pixels_.data(); }
    std::size_t getDataLength() const { return pixels_.size(); }
    // (x, y) counted from the top-left corner; out of range reads transparent black.
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, Color4B color);

    // Writes a PNG with alpha; false (with a log line) on failure.
    bool saveToPNG(const std::string& path) const;

private:
    // The decoding steps log nothing, so that they may run off the frame thread: each returns
    // what went wrong, naming the picture by what, or "" when it went well.
    //
    // Checks the picture's header against limit, then decodes it; closes the stream.
    std::string decode(SDL_RWops* stream, const std::string& what, uint32_t limit);
    std::string decodeBytes(const std::vector<uint8_t>& bytes, uint32_t limit);
    // A new picture that only the pointer holds, filled by decodeInto (which says what went
    // wrong, or ""); null, with why set, on failure.
    static RefPtr<Image> createOwned(const std::string& what, std::string& why,
                                     const std::function<std::string(Image&)>& decodeInto);
    // Takes the pixels of a surface of any format and frees it.
    std::string takeSurface(SDL_Surface* surface, const std::string& what);
    // Logs the failure of a decoding step, if any (reportOnce: once for the whole run).
    static bool succeeded(const std::string& failure, bool reportOnce = false);
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace qe
