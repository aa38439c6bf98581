#pragma once
// Plays a frame animation on a sprite: each frame's texture and rectangle in turn, over the
// animation's duration.

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animation.h"
#include "engine/base/RefPtr.h"

namespace qe {

class Sprite;

class Animate : public ActionInterval {
public:
    // Null without an animation.
    static Animate* create(Animation* animation) { return createAutoreleased<Animate>(animation); }
    bool init(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }
    // The frame shown last, or -1 before the first.
    int getCurrentFrameIndex() const { return currentFrame_; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override { return create(animation_.get()); }

private:
    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr;  // the target, while running
    RefPtr<Texture> originalTexture_;
    Rect originalRect_;
    int currentFrame_ = -1;
};

}  // namespace qe
