#pragma once
// 200 sprites in a three-level tree (10 groups × 4 subgroups × 5 sprites, turned, scaled and
// faded), drawn by the engine or by plain SDL code that places the same quads itself: the engine's
// drawing against what a hand-written renderer does on the same work.

#include <SDL.h>

#include <vector>

namespace qe {
class Renderer;
class Scene;
class Sprite;
class Texture;
}  // namespace qe

namespace qe::bench {

class SpriteField {
public:
    // Builds the tree into scene, on one 48 × 48 texture.
    explicit SpriteField(Scene* scene);
    ~SpriteField();
    SpriteField(const SpriteField&) = delete;
    SpriteField& operator=(const SpriteField&) = delete;

    // The window cleared and the field drawn into it, not yet finished.
    void drawWithEngine(Renderer& renderer) const;
    void drawWithRawSdl(Renderer& renderer);

private:
    Scene* scene_;
    Texture* texture_ = nullptr;
    std::vector<Sprite*> sprites_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace qe::bench
