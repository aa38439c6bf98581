#include <gtest/gtest.h>

#include "app/automation/NodePath.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace {

using quillora::NodePath;

qe::Node* child(qe::Node* parent, const std::string& name, int tag = -1,
                const std::string& file = "") {
    qe::Node* node = qe::Node::create();
    node->setName(name);
    node->setTag(tag);
    node->setSourceFile(file);
    parent->addChild(node);
    return node;
}

// root
//   a#1 / x
//   b / a#2 / y
//   b / [dir/f.csb] c / a
//   a#3 / y
class NodePathTest : public ::testing::Test {
protected:
    NodePathTest() {
        qe::Node* r = root.get();
        a1 = child(r, "a", 1);
        x = child(a1, "x");
        b = child(r, "b");
        a2 = child(b, "a", 2);
        y2 = child(a2, "y");
        c = child(b, "c", -1, "dir/f.csb");
        ca = child(c, "a");
        a3 = child(r, "a", 3);
        y3 = child(a3, "y");
    }

    qe::Node* find(const std::string& text) {
        std::string error;
        const auto path = NodePath::parse(text, error);
        EXPECT_TRUE(path) << text << ": " << error;
        return path ? path->find(root.get()) : nullptr;
    }

    qe::RefPtr<qe::Node> root = qe::Node::create();
    qe::Node *a1 = nullptr, *x = nullptr, *b = nullptr, *a2 = nullptr, *y2 = nullptr, *c = nullptr,
             *ca = nullptr, *a3 = nullptr, *y3 = nullptr;
};

TEST_F(NodePathTest, FindsTheFirstMatchDepthFirstThenAmongDirectChildren) {
    const struct {
        const char* path;
        qe::Node* expected;
    } cases[] = {
        {"a", a1},    // the first in depth-first order
        {"x", x},     // at any depth
        {"a#2", a2},  // by tag too
        {"a#3", a3},
        {"a/y", y2},         // a#1 has no y: the next a in depth-first order that has one
        {"b/a", a2},         // a direct child, not the one below c
        {"[dir/f.csb]", c},  // by the scene file it was loaded from, "/" and all
        {"[dir/f.csb]/a", ca},
        {"b/[dir/f.csb]/a", ca},
        {"a@1", a1},    // the first of the siblings named a
        {"a@2", a3},    // the second: a#2 is the first a below b
        {"a#3@1", a3},  // counted among those with the tag
        {"b/a@1", a2},
        {"a@2/y", y3},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.path);
        EXPECT_EQ(find(test.path), test.expected);
    }
}

TEST_F(NodePathTest, FindsNothingWhereNothingMatches) {
    for (const char* text : {"zzz", "b/y", "a#9", "x/a", "[f.csb]", "[dir/f.csb]/y", "b/c/a/a",
                             "a@3", "a#3@2", "b/a@2"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(find(text), nullptr);
    }
    std::string error;
    EXPECT_EQ(NodePath::parse("a", error)->find(nullptr), nullptr);  // no running scene
}

TEST_F(NodePathTest, ARootAloneNamesTheRoot) {
    const struct {
        const char* text;
        NodePath::Root root;
        std::size_t segments;
    } cases[] = {
        {"a", NodePath::Root::Scene, 1},
        {"@main", NodePath::Root::Main, 0},
        {"@buttons/a", NodePath::Root::Buttons, 1},
        {"@ui/a/b", NodePath::Root::Ui, 2},
        {"@effect/[f.csb]", NodePath::Root::Effect, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        std::string error;
        const auto path = NodePath::parse(test.text, error);
        ASSERT_TRUE(path) << error;
        EXPECT_EQ(path->getRoot(), test.root);
        EXPECT_EQ(path->getSegments().size(), test.segments);
        EXPECT_EQ(path->getText(), test.text);
    }
    std::string error;
    EXPECT_EQ(NodePath::parse("@main", error)->find(b), b);
}

}  // namespace
