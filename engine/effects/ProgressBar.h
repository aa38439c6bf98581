#pragma once
// A bar that shows the left part of a sprite's picture, from 0 to 100 percent of its width.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace qe {

class ProgressBar : public Node {
public:
    // Null when the file cannot be loaded (logged).
    static ProgressBar* create(const std::string& file) {
        return createAutoreleased<ProgressBar>(file);
    }
    // Null without a sprite. The bar keeps the sprite; it is not a child and is not drawn by
    // itself.
    static ProgressBar* createWithSprite(Sprite* sprite) {
        return createAutoreleased<ProgressBar>(sprite);
    }
    bool init(const std::string& file);
    bool init(Sprite* sprite);
    using Node::init;
    const char* getTypeName() const override { return "progress"; }

    // Clamped to 0–100; a value that is not a number is ignored (logged).
    void setPercentage(float percent);
    float getPercentage() const { return percent_; }
    Sprite* getSprite() const { return sprite_.get(); }
    // The content size follows the sprite's.
    void setSprite(Sprite* sprite);

    void draw(Renderer& renderer, const AffineTransform& world) override;

private:
    RefPtr<Sprite> sprite_;
    float percent_ = 0;
};

}  // namespace qe
