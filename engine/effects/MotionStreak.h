#pragma once
// A fading trail behind a moving node: the places it has been, drawn as a stroke that thins out in
// opacity towards its oldest end.

#include <deque>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace qe {

class MotionStreak : public Node {
public:
    // fadeSeconds: how long a point of the trail lasts; minSegment: how far (points) the node must
    // move from the last point before another is added; strokeWidth in points; the stroke takes
    // the node's colour. An empty file name gives a solid stroke, and so does a missing file
    // (logged).
    static MotionStreak* create(float fadeSeconds, float minSegment, float strokeWidth,
                                const Color3B& color, const std::string& textureFile);
    // A null texture gives a solid stroke.
    static MotionStreak* createWithTexture(float fadeSeconds, float minSegment, float strokeWidth,
                                           const Color3B& color, Texture* texture) {
        return createAutoreleased<MotionStreak>(fadeSeconds, minSegment, strokeWidth, color,
                                                texture);
    }
    bool init(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
              Texture* texture);
    using Node::init;
    const char* getTypeName() const override { return "streak"; }

    struct Point {
        Vec2 position;  // in the parent's space, so the trail stays where the node has been
        double age = 0;
    };
    // Oldest first.
    const std::deque<Point>& getPoints() const { return points_; }
    // Forgets the trail; the next point is wherever the node is then.
    void reset();
    Texture* getTexture() const { return texture_.get(); }

    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

private:
    void drawTrail(Renderer& renderer, const AffineTransform& parentTransform);

    float fade_ = 0;
    float minSegment_ = 0;
    float stroke_ = 0;
    RefPtr<Texture> texture_;
    std::deque<Point> points_;
    Vec2 lastAdded_;
    bool started_ = false;
    // Reused every frame so that drawing the trail does not allocate.
    std::vector<Vec2> positions_, uvs_;
    std::vector<Color4B> colors_;
};

}  // namespace qe
