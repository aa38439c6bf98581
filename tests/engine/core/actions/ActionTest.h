#pragma once
// Fixture for action tests: a running root node and a frame counter driving the action manager.

#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Director.h"
#include "engine/scene/Node.h"

namespace qe::test {

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override { root->onEnter(); }
    void TearDown() override {
        root->onExit();
        root->cleanup();
        root.reset();
        AutoreleasePool::getInstance().drain();
    }

    // A new child of the running root, so its actions run.
    Node* addNode() {
        Node* node = Node::create();
        root->addChild(node);
        return node;
    }
    // One frame's worth of actions; frames count from 1.
    void tick(float dt) {
        ++frame;
        Director::getInstance().getActionManager().update(dt);
    }
    // A call-back that notes the frame it fires on.
    CallFunc* mark() {
        return CallFunc::create([this] { fired.push_back(frame); });
    }

    RefPtr<Node> root = Node::create();
    int frame = 0;
    std::vector<int> fired;
};

}  // namespace qe::test
