#pragma once
// A node showing a texture, or a rectangle of one, optionally flipped.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace qe {

class Sprite : public Node {
public:
    // Null when the file cannot be loaded (logged).
    static Sprite* create(const std::string& file) { return createAutoreleased<Sprite>(file); }
    // An empty sprite that draws nothing until it gets a texture.
    static Sprite* create() { return createAutoreleased<Sprite>(); }
    static Sprite* createWithTexture(Texture* texture) {
        return createAutoreleased<Sprite>(texture);
    }
    static Sprite* createWithTexture(Texture* texture, const Rect& rect) {
        return createAutoreleased<Sprite>(texture, rect);
    }

    bool init() override;
    bool init(const std::string& file);
    bool init(Texture* texture);
    bool init(Texture* texture, const Rect& rect);
    const char* getTypeName() const override { return "sprite"; }

    Texture* getTexture() const { return texture_.get(); }
    // Shows the whole texture; the content size follows it.
    void setTexture(Texture* texture);
    // Loads through the texture cache; keeps the old texture if the file is missing.
    bool setTexture(const std::string& file);
    // In texture pixels, origin top-left; the content size follows it.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }
    void setFlippedX(bool flip) { flipX_ = flip; }
    void setFlippedY(bool flip) { flipY_ = flip; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

protected:
    RefPtr<Texture> texture_;
    Rect textureRect_;
    bool flipX_ = false, flipY_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace qe
