/*
 * Checks object lifetime under reference counting: an autoreleased object belongs to the shared
 * pool until a drain, and survives it only if something else holds a reference. A static counter
 * raised by a destructor shows when objects really die, so tests that read it set it to zero
 * first. Drains are placed by hand, since an undrained pool would keep objects alive and hide what
 * the other owners do.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"

namespace qe {
namespace {

struct Probe : Node {
    static inline int destroyed = 0;
    ~Probe() override { ++destroyed; }
    static Probe* create() { return createAutoreleased<Probe>(); }
};

// Refuses initialisation, which drives the factory down its failure path.
struct FailingNode : Node {
    bool init() override { return false; }
};

TEST(Ref, AutoreleasedObjectLivesUntilThePoolDrains) {
    Probe::destroyed = 0;
    Probe* p = Probe::create();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(p));
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(Probe::destroyed, 1);
}

TEST(Ref, RetainedObjectSurvivesTheDrainAndParentOwnsChildren) {
    Probe::destroyed = 0;
    RefPtr<Node> parent = Node::create();
    Probe* child = Probe::create();
    parent->addChild(child);
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(Probe::destroyed, 0);
    // The drain took away the pool's reference, and the parent's is the one left. Dropping the
    // parent therefore destroys the child too.
    EXPECT_EQ(child->getReferenceCount(), 1);
    parent.reset();
    EXPECT_EQ(Probe::destroyed, 1);
}

TEST(Ref, FailedInitGivesNullAndFreesTheObject) {
    EXPECT_EQ(createAutoreleased<FailingNode>(), nullptr);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
}

TEST(Ref, WeakReferenceReadsNullOnceTheTargetIsGone) {
    WeakRef<Node> weak;
    WeakRef<Node> copy;
    {
        RefPtr<Node> node = Node::create();
        weak = node.get();
        copy = weak;
        AutoreleasePool::getInstance().drain();
        // The drain leaves the RefPtr as the owner; a weak reference adds nothing to the count, so
        // the end of this block destroys the node.
        EXPECT_EQ(weak.get(), node.get());
    }
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_FALSE(weak);
    // A new object at the same address must not revive an old weak reference.
    RefPtr<Node> other = Node::create();
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(weak.get(), nullptr);
}

TEST(Ref, ObjectsAutoreleasedWhileDrainingAreReleasedToo) {
    Probe::destroyed = 0;
    struct Spawner : Node {
        // Runs in the middle of the drain and puts a new object into the pool being emptied. That
        // drain must go on until the pool is empty, or the probe would be left behind.
        ~Spawner() override { Probe::create(); }
    };
    createAutoreleased<Spawner>();
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(Probe::destroyed, 1);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
}

}  // namespace
}  // namespace qe
