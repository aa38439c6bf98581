#pragma once
// Draws textured triangles through one SDL renderer, batched by texture and blend mode, into the
// window or an off-screen target. Positions come in world points (origin bottom-left, y up).

#include <SDL.h>

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/TextureCache.h"

namespace qe {

class Image;
class Texture;

enum class BlendMode { Normal, Additive };

class Renderer {
public:
    // The two triangles of a quad, by its corners given bottom-left, bottom-right, top-right,
    // top-left (y up): from the top-left, clockwise on screen. SDL's software renderer turns an
    // upright textured quad into a rectangle copy and reads the copy's corners from this order:
    // from the bottom-left it takes the quad for a mirrored one, and its mirrored copy of a
    // picture drawn at its own size reads and writes outside both pictures.
    static constexpr int QUAD_TRIANGLES[6] = {3, 2, 1, 3, 1, 0};

    // Takes ownership of the SDL renderer.
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* getSDLRenderer() const { return renderer_; }
    TextureCache& getTextureCache() { return textureCache_; }
    // The name of the SDL backend in use ("opengles2", "software", …).
    const char* getBackendName() const;
    // The longest texture side the device takes; 0 when it sets no limit (the software backend).
    int getMaxTextureSide() const;

    // The window's size in points and pixels per point.
    void setWindowView(Size points, float pixelScale);
    Size getViewSize() const { return views_.back().size; }
    float getPixelScale() const { return views_.back().scale; }

    void clear(Color4B color);
    // A textureRect (in texture pixels, origin top-left) drawn over the local rectangle
    // (0, 0)–(size) placed by world.
    void drawQuad(Texture* texture, const Rect& textureRect, bool flipX, bool flipY, Size size,
                  const AffineTransform& world, Color4B color, BlendMode blend = BlendMode::Normal);
    // A filled, untextured rectangle.
    void drawSolidRect(Size size, const AffineTransform& world, Color4B color);
    // A triangle list in world points; uvs in 0–1 (ignored without texture).
    // An upright quad goes in as the two triangles QUAD_TRIANGLES picks from its corners.
    void drawTriangles(Texture* texture, const Vec2* positions, const Vec2* uvs,
                       const Color4B* colors, std::size_t count,
                       BlendMode blend = BlendMode::Normal);
    void flush();
    void present();

    // Draws into target until popTarget; the target's pixels map 1:1 to points.
    void pushTarget(Texture* target);
    void popTarget();
    // Only pixels inside the world rectangle are drawn until popClip (nested clips intersect).
    void pushClip(const Rect& world);
    void popClip();

    // The current target's pixels (the window's when none is pushed).
    Image* readPixels();

    // Textures register themselves so that closing the renderer can free their device copies.
    void registerTexture(Texture* texture) { textures_.insert(texture); }
    void unregisterTexture(Texture* texture) { textures_.erase(texture); }

    unsigned getDrawCalls() const { return drawCalls_; }
    void resetDrawCalls() { drawCalls_ = 0; }

private:
    struct View {
        Texture* target = nullptr;
        Size size;
        float scale = 1;
        std::vector<SDL_Rect> clips;
    };
    SDL_FPoint toPixels(Vec2 p) const {
        const View& v = views_.back();
        return {p.x * v.scale, (v.size.height - p.y) * v.scale};
    }
    void batch(Texture* texture, BlendMode blend, std::size_t vertexCount);
    void applyView();

    SDL_Renderer* renderer_;
    TextureCache textureCache_;
    std::vector<View> views_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Normal;
    unsigned drawCalls_ = 0;
    std::unordered_set<Texture*> textures_;
};

}  // namespace qe
