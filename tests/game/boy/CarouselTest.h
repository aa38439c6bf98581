#pragma once
// The carousel (scene 8) opened through the scene switcher, and a finger that plays it: taps,
// drags that aim a dragged copy's work point, and the steps played through to a given one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "game/boy/NanXuanZhuanMuMaMaAnView.h"
#include "game/boy/NanXuanZhuanMuMaView.h"
#include "game/boy/NanXuanZhuanMuMaXiuLiView.h"
#include "game/boy/NanXuanZhuanMuMaYouXiView.h"
#include "tests/support/game/GameHarness.h"

namespace qe::test {

class CarouselTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;
    // Work points as fractions of the dragged copy's size: the towel's cloth, the can's spout,
    // a new gear's middle.
    static constexpr Vec2 kTowel{-0.3f, 0.3f};
    static constexpr Vec2 kSpout{-0.8f, 0.45f};
    static constexpr Vec2 kGear{-0.3f, 0.3f};

    void SetUp() override;
    // Opens the carousel anew through the scene switcher and waits until its loading cover has
    // gone.
    void openCarousel();
    // The game started again (so no trophy won before waits to be celebrated), then the carousel.
    void restartCarousel();

    // A node below root by a path of child names, each "name" or "name#tag"; null when any is
    // missing. The stage's main panel is ui(…), the repair popup's xiuli(…).
    static Node* at(Node* root, const std::string& path);
    Node* ui(const std::string& path) const;
    Node* xiuli(const std::string& path) const;

    NanXuanZhuanMuMaXiuLiView* repair() const;
    NanXuanZhuanMuMaMaAnView* chooser() const;
    // A tool of the open saddle chooser ("maan#3", "sure"), or null.
    Node* maan(const std::string& tool) const;
    NanXuanZhuanMuMaYouXiView* ride() const;
    // The children of the stage of view type T.
    template <class T>
    int viewsOfType() const {
        int n = 0;
        for (Node* child : stage->getChildren()) n += dynamic_cast<T*>(child) != nullptr;
        return n;
    }

    // The finger, touch id 0 unless given.
    static void press(Vec2 at, int id = 0);
    static void moveTo(Vec2 at, int id = 0);
    static void release(Vec2 at, int id = 0);
    static Vec2 centre(const Node* node);
    // Whether the stage itself would take a touch beginning on the node.
    bool takes(const Node* node) const;
    // The floating copy of a drag, or null.
    static Sprite* copy();
    // Where the finger must be for the copy's work point to lie on tip.
    static Vec2 fingerFor(Vec2 tip, Vec2 share);
    // Picks the item up and lets its copy spring to size.
    void pickUp(Node* item);
    // The work point onto target's centre in one move, then released; waits for the flight home.
    void flick(Node* item, Node* target, Vec2 share);
    // Holding the towel: moves back and forth over the spot, the work point on its centre.
    void rub(Node* spot, int moves);

    std::vector<Node*> spots() const;
    int markers() const;
    std::vector<int> markerTags() const;
    int effectPlays(const std::string& file);
    int particlesOnEffectLayer() const;

    // The steps played as a child plays them, from where the stage is until it waits in step.
    void playTo(int step);

    GameHarness game;
    NanXuanZhuanMuMaView* stage = nullptr;
};

}  // namespace qe::test
