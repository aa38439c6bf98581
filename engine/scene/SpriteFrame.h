#pragma once
// One picture of a frame animation: a texture and the rectangle of it to show.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

namespace qe {

class SpriteFrame : public Ref {
public:
    // rect in texture pixels, origin top-left. Null without a texture.
    static SpriteFrame* create(Texture* texture, const Rect& rect) {
        return createAutoreleased<SpriteFrame>(texture, rect);
    }
    // The whole texture of a data file, through the texture cache; null (logged) if missing.
    static SpriteFrame* createWithFile(const std::string& file) {
        return createAutoreleased<SpriteFrame>(file);
    }
    bool init(Texture* texture, const Rect& rect);
    bool init(const std::string& file);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }

private:
    RefPtr<Texture> texture_;
    Rect rect_;
};

}  // namespace qe
