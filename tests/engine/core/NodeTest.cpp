/*
 * Builds small node trees and checks what is derived from them: child lookup, displayed opacity
 * and colour, space conversions, draw order and attachment. The fixture keeps a fresh root through
 * a RefPtr, so the root needs no parent to stay alive. Nodes held by plain pointers live on the
 * pool's reference until they are attached, and on their parent's after that. The pool is drained
 * after a test, while the root goes later, with the fixture itself.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace qe {
namespace {

class NodeTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::getInstance().drain(); }
    RefPtr<Node> root = Node::create();
};

// Float results of sine and cosine are rarely exact, so each axis is compared within a thousandth
// of a unit.
void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST_F(NodeTest, LookupByNameAndTagFindsTheFirstDirectChild) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* deep = Node::create();
    root->addChild(a, 0, "beizi");
    root->addChild(b, 0, "beizi");
    a->setTag(1);
    b->setTag(2);
    b->addChild(deep, 0, "yanse");
    // Both a and b carry this name, so the match must be the one added first.
    EXPECT_EQ(root->getChildByName("beizi"), a);
    EXPECT_EQ(root->getChildByTag(2), b);
    EXPECT_EQ(root->getChildByName("yanse"), nullptr);  // not a direct child
    EXPECT_EQ(b->getChildByName("yanse"), deep);
    EXPECT_EQ(root->getChildByTag(99), nullptr);
}

TEST_F(NodeTest, OpacityAndColourCascadeThroughTheTree) {
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    root->setOpacity(128);
    mid->setOpacity(128);
    leaf->setOpacity(255);
    // Opacities multiply on a 0 to 255 scale with integer division: 128 * 128 / 255 gives 64, not
    // 64.25. The leaf, at full 255, shows its parent's 64 unchanged.
    EXPECT_EQ(mid->getDisplayedOpacity(), 128 * 128 / 255);
    EXPECT_EQ(leaf->getDisplayedOpacity(), (128 * 128 / 255) * 255 / 255);
    // A child added later picks up its parent's displayed values.
    Node* late = Node::create();
    late->setOpacity(200);
    mid->addChild(late);
    // Here 200 * 64 / 255 rounds down to 50. The order matters: the opacity is set before the
    // parent exists, so attaching must recompute the displayed value.
    EXPECT_EQ(late->getDisplayedOpacity(), 200 * (128 * 128 / 255) / 255);
    root->setColor({255, 0, 128});
    leaf->setColor({128, 255, 255});
    // Each channel is multiplied as opacity is: red 128 * 255 / 255 = 128, green 255 * 0 / 255 =
    // 0, blue 255 * 128 / 255 = 128.
    EXPECT_EQ(leaf->getDisplayedColor(), (Color3B{128, 0, 128}));
    // Opacity 0 is a state flag in the game: the node is still in the tree, just unseen.
    mid->setOpacity(0);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 0);
    mid->setOpacity(255);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, SpaceConversionsUnderRotationScaleAndAnchor) {
    struct Case {
        Vec2 position, anchor;
        Size size;
        float scaleX, scaleY, rotation;
        Vec2 local, world;
    };
    // The world point is position + rotate(scale * (local - anchor * size)). In the 180° case the
    // anchor point is (10, 5), so local (20, 10) is (10, 5) away from it; scaling gives (20, 5),
    // the half turn (-20, -5), and adding (100, 50) gives (80, 45).
    const Case cases[] = {
        {{100, 50}, {0, 0}, {10, 10}, 1, 1, 0, {0, 0}, {100, 50}},
        {{100, 50}, {0.5f, 0.5f}, {10, 10}, 1, 1, 0, {5, 5}, {100, 50}},
        {{100, 50}, {0, 0}, {10, 10}, 2, 3, 0, {1, 1}, {102, 53}},
        // 90° clockwise: local +x points down the screen.
        {{100, 50}, {0, 0}, {10, 10}, 1, 1, 90, {10, 0}, {100, 40}},
        {{100, 50}, {0.5f, 0.5f}, {20, 10}, 2, 1, 180, {20, 10}, {80, 45}},
        {{0, 0}, {1, 1}, {10, 10}, -1, 1, 0, {0, 0}, {10, -10}},
    };
    for (const Case& c : cases) {
        RefPtr<Node> n = Node::create();
        n->setContentSize(c.size);
        n->setAnchorPoint(c.anchor);
        n->setPosition(c.position);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        expectNear(n->convertToWorldSpace(c.local), c.world);
        // The same pair is run backwards, so the inverse must undo the anchor, scale and rotation,
        // a negative scale included.
        expectNear(n->convertToNodeSpace(c.world), c.local);
    }
}

TEST_F(NodeTest, NestedTransformsAndBoundingBoxes) {
    Node* parent = Node::create();
    Node* child = Node::create();
    root->addChild(parent);
    parent->addChild(child);
    parent->setPosition(200, 100);
    parent->setScale(2);
    parent->setRotation(90);
    child->setContentSize({10, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 0);
    // Child's centre: parent local (10, 0) → scaled (20, 0) → 90° clockwise (0, -20).
    expectNear(child->convertToWorldSpaceAR({0, 0}), {200, 80});
    expectNear(child->convertToNodeSpaceAR({200, 80}), {0, 0});
    // This box is in the parent's space, so the parent's scale and rotation play no part: a 10 by
    // 20 child centred on (10, 0) spans x from 5 to 15 and y from -10 to 10.
    Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 5, 1e-3f);
    EXPECT_NEAR(box.getMaxY(), 10, 1e-3f);
    Rect world = child->getWorldBoundingBox();
    EXPECT_NEAR(world.size.width, 40, 1e-3f);  // height 20 × 2, turned on its side
    EXPECT_NEAR(world.size.height, 20, 1e-3f);
    EXPECT_TRUE(world.containsPoint({200, 80}));
}

TEST_F(NodeTest, ZOrderSortsWithTiesInInsertionOrder) {
    std::vector<Node*> made;
    const int zs[] = {0, -1, 2, 0, -1, 2, 0};
    for (int z : zs) {
        Node* n = Node::create();
        root->addChild(n, z);
        made.push_back(n);
    }
    root->sortAllChildren();
    // The -1 pair comes first (1, 4), then the zeros (0, 3, 6), then the twos (2, 5), each group
    // in the order it was added. An unstable sort would break this.
    std::vector<Node*> expected = {made[1], made[4], made[0], made[3], made[6], made[2], made[5]};
    EXPECT_EQ(root->getChildren(), expected);
    // Changing z keeps the node's arrival order among its new equals.
    made[0]->setLocalZOrder(2);
    root->sortAllChildren();
    // Node 0 was added before nodes 2 and 5, so it goes ahead of them at z 2 although it got that
    // z last.
    expected = {made[1], made[4], made[3], made[6], made[0], made[2], made[5]};
    EXPECT_EQ(root->getChildren(), expected);
}

TEST_F(NodeTest, RemovalDetachesAndVisibilityIsInherited) {
    Node* a = Node::create();
    Node* b = Node::create();
    root->addChild(a);
    a->addChild(b);
    EXPECT_TRUE(b->isVisibleInTree());
    a->setVisible(false);
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(b->isVisibleInTree());
    EXPECT_TRUE(root->isAncestorOf(b));
    // This reference keeps the node alive without a parent, so that it can be inspected and
    // attached again below.
    RefPtr<Node> keep = a;
    a->removeFromParent();
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_FALSE(root->isAncestorOf(b));
    EXPECT_EQ(root->getChildrenCount(), 0u);
    // A node cannot be added twice or to itself.
    root->addChild(a);
    root->addChild(a);
    a->addChild(a);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    // The one child is still b: detaching a left its own subtree in place, and adding a to itself
    // changed nothing.
    EXPECT_EQ(a->getChildrenCount(), 1u);
}

}  // namespace
}  // namespace qe
