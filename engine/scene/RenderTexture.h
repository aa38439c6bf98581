#pragma once
// An off-screen picture that nodes can be drawn into, shown by its own sprite, readable as pixels.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace qe {

class Image;
class Sprite;

class RenderTexture : public Node {
public:
    // width × height points (one pixel per point).
    static RenderTexture* create(int width, int height) {
        return createAutoreleased<RenderTexture>(width, height);
    }
    bool init(int width, int height);
    using Node::init;
    const char* getTypeName() const override { return "rendertexture"; }

    // Everything drawn between begin and end goes into the picture.
    void begin();
    void beginWithClear(Color4B color);
    void end();
    void clear(Color4B color);
    // Draws node (with its own transform, relative to the picture's bottom-left) into the picture.
    void drawNode(Node* node);

    Sprite* getSprite() const { return sprite_; }
    Texture* getTexture() const { return texture_.get(); }
    // The picture's RGBA pixels, rows top first.
    Image* newImage();
    bool saveToPNG(const std::string& path);

private:
    RefPtr<Texture> texture_;
    Sprite* sprite_ = nullptr;  // a child
    bool drawing_ = false;
};

}  // namespace qe
