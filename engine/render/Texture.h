#pragma once
// A picture on the renderer (an SDL texture), made from an Image or as an off-screen target.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

struct SDL_Texture;

namespace qe {

class Image;
class Renderer;

class Texture : public Ref {
public:
    static Texture* createWithImage(const Image* image) {
        return createAutoreleased<Texture>(image);
    }
    // A render target of the given size in pixels, cleared to transparent.
    static Texture* createRenderTarget(int width, int height) {
        return createAutoreleased<Texture>(width, height);
    }
    ~Texture() override;

    bool init(const Image* image);
    bool init(int width, int height);

    // Replaces the pixels with the image's (same size).
    bool updateWithImage(const Image* image);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const {
        return {static_cast<float>(width_), static_cast<float>(height_)};
    }
    bool isRenderTarget() const { return target_; }
    SDL_Texture* getSDLTexture() const { return texture_; }
    // The file it was loaded from, for dumps and tools ("" when made in code).
    const std::string& getFileName() const { return fileName_; }
    void setFileName(const std::string& name) { fileName_ = name; }
    // Frees the device copy (the renderer is closing); the texture then draws nothing.
    void releaseDeviceTexture();

private:
    SDL_Texture* texture_ = nullptr;
    Renderer* renderer_ = nullptr;  // the device it lives on; it outlives us or tells us first
    int width_ = 0, height_ = 0;
    bool target_ = false;
    std::string fileName_;
};

}  // namespace qe
