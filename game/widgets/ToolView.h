#pragma once
// Base of every tool tray: where each tool sits, a tap told from a drag, locked tools refused,
// the tray sliding in and out, tools put back, and a few ways to draw the eye to a tool.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "game/frame/ReaderManager.h"
#include "game/widgets/DropView.h"

// Where a tool sat when its tray entered the scene: name is its group's name followed by its own.
struct TOOLPOSITION {
    std::string name;
    int tag = 0;
    qe::Vec2 position;
    float rotation = 0;
};

enum TOOL_DROP_TYPE {
    // A press on a tool starts its drag at once.
    TOOL_DROP_BEGAN = 1,
    // A drag starts once the finger has moved 60 × the fit scale out of the tray (leftwards from
    // a vertical tray, upwards from a horizontal one), so sideways moves can page the tray.
    TOOL_DROP_MOVED = 2,
};

// How the tray enters (addComeAction) and leaves (addExitAction); any other value enters without
// moving and leaves downwards.
enum TOOL_COME_ROTAION {
    // From the right; out to the left.
    TOOL_COME_RIGHT = 1,
    // No entry movement; out to the right.
    TOOL_COME_EXIT_RIGHT = 2,
    // No entry movement; out downwards.
    TOOL_COME_EXIT_DOWN = 3,
    // From below; out downwards.
    TOOL_COME_DOWN = 4,
};

// The panel (the UI node) holds "tool", whose children are groups of tools, and the background
// "bg". Tools named "noclick" or "yingzi" (a tool's shadow, with the tool's tag) never react.
// A subclass decides what a tap (onToolClick) and a drag (the onToolDrop* hooks) do; a drag is
// the drop protocol of DropView, started in onToolDropBegan with the click node as drop node.
class ToolView : public DropView {
public:
    // Drop type 1; records every tool's place and badges the locked ones.
    void onEnter() override;
    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void onTouchMoved(qe::Touch* touch, qe::Event* event) override;
    void onTouchEnded(qe::Touch* touch, qe::Event* event) override;

    // A drag of the click node may begin: true when it has (the subclass called onDropBegin).
    virtual bool onToolDropBegan(qe::Touch*) { return false; }
    virtual void onToolDropMoved(qe::Touch*) {}
    virtual void onToolDropEnded(qe::Touch*) {}
    // A tap on an unlocked tool, which is the click node.
    virtual void onToolClick(qe::Touch*) {}
    virtual bool getIsVertical() const { return vertical_; }
    virtual void setIsVertical(bool vertical) { vertical_ = vertical; }
    virtual TOOL_DROP_TYPE getDropType() const { return dropType_; }
    virtual void setDropType(TOOL_DROP_TYPE type) { dropType_ = type; }

    // The tray's panel from its scene file, kept as the UI node and added to the tray; null (and
    // nothing added) when the file does not load. A panel without "tool" or "bg" is reported.
    qe::Node* addToolUINodeFromStudio(const std::string& file, ALIGNTYPE align, SCALETYPE scale);

    void addComeAction(TOOL_COME_ROTAION rotation);
    // Touches are refused until the tray is out and hidden.
    void addExitAction(TOOL_COME_ROTAION rotation);
    // Every tool back where it sat, upright as it was and untinted; every box closed.
    void onInitTool();
    // Boxes are tool pairs "<base>_guan" (closed) and "<base>_kai" (open): shows the box of the
    // given node's base open (unless the node is an open box) and every other box closed; null
    // closes every box.
    void onDecodeHeZiState(qe::Node* box);
    // The click node hops once in place; its shadow hides meanwhile.
    void onToolClickJump();
    // The click node rocks for ever.
    void onToolClickShake();
    // The first tool named name hops in place for ever, its shadow gone; reset puts every tool
    // back first.
    void onForeverJumpTool(const std::string& name, bool reset);

    const std::vector<TOOLPOSITION>& getToolPositions() const { return toolPositions_; }

protected:
    // Where the current touch began.
    qe::Vec2 getTouchStart() const { return touchStart_; }
    // The panel's "tool" node, or null.
    qe::Node* getToolNode() const { return findUI("tool"); }

private:
    // Every tool: each group of "tool" in order, its children in order.
    std::vector<qe::Node*> getTools() const;
    // The click node's drag, unless the tool is locked or the subclass does not take it.
    void beginToolDrop(qe::Touch* touch);
    void recordTools();
    // The recorded place of the tool with that TOOLPOSITION name and tag, or null.
    const TOOLPOSITION* findPlace(const std::string& name, int tag) const;

    qe::Vec2 touchStart_;
    std::vector<TOOLPOSITION> toolPositions_;
    bool vertical_ = false;
    TOOL_DROP_TYPE dropType_ = TOOL_DROP_BEGAN;
};
