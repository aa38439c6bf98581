#pragma once
// A map screen reached through the scene switcher, with a finger that can press, drag and lift.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "game/frame/MainLayer.h"
#include "game/frame/ScreenManager.h"
#include "game/state/DataManager.h"
#include "tests/support/game/GameHarness.h"

namespace qe::test {

class MapTestFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    // Home settled, then the map of the role behind the loading cover, its scroll-in finished.
    template <typename View>
    View* openMap(int role) {
        game.advance(4);
        DataManager::getInstance()->setSelectRole(role);
        ScreenManager::getInstance()->changeScene(SCENE_MAP, true);
        game.advance(4);
        return dynamic_cast<View*>(MainLayer::getInstance()->getUINode());
    }

    // Presses at from, moves there to to in even steps one frame apart, lifts at to.
    void drag(Vec2 from, Vec2 to, int steps = 10) {
        EventDispatcher& touches = Director::getInstance().getEventDispatcher();
        touches.touchBegan(0, from);
        game.advance(kFrame);
        for (int i = 1; i <= steps; ++i) {
            touches.touchMoved(0, from + (to - from) * (static_cast<float>(i) / steps));
            game.advance(kFrame);
        }
        touches.touchEnded(0, to);
        game.advance(kFrame);
    }

    static Node* childNamed(Node* parent, const std::string& name, int tag) {
        if (!parent) return nullptr;
        for (Node* child : parent->getChildren()) {
            if (child->getName() == name && child->getTag() == tag) return child;
        }
        return nullptr;
    }

    static Vec2 centreOf(const Node* node) { return node->getWorldBoundingBox().center(); }
    static int currentScene() { return ScreenManager::getInstance()->getCurrentScene(); }

    GameHarness game;
};

}  // namespace qe::test
