#pragma once
// A tool tray for tests: a tray panel from a scene file on the main layer, with every hook of
// ToolView counted and drags made the way the stages make them.

#include <string>
#include <vector>

#include "engine/base/WeakRef.h"
#include "game/widgets/ToolView.h"

namespace qe::test {

// A drag floats a copy of the pressed tool (the drop protocol of DropView) and always flies it
// home; a tap records the tool.
class TestToolView : public ToolView {
public:
    static TestToolView* create() { return createAutoreleased<TestToolView>(); }
    // The tray with file's panel at the bottom of the window, fitted, on a cleared main layer.
    static TestToolView* show(const std::string& file);

    bool onToolDropBegan(Touch* touch) override;
    void onToolDropMoved(Touch* touch) override;
    void onToolDropEnded(Touch* touch) override;
    void onToolClick(Touch* touch) override;

    // The named tool of the panel's first group ("maan#2" for the tag), or null.
    Node* tool(const std::string& name, int tag) const;

    // False: every press ends as a tap, as in the trays that are never dragged.
    bool takesDrops = true;
    int dropsBegun = 0;
    int dropMoves = 0;
    int dropsEnded = 0;
    std::vector<WeakRef<Node>> clicks;
};

}  // namespace qe::test
