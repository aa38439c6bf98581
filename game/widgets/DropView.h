#pragma once
// Base of every view with draggable objects: the floating copy under the finger, the global
// buttons sliding out of the way, and the copy's flight home when the view does not take the drop.

#include <string>

#include "engine/base/WeakRef.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "game/frame/BaseView.h"

// The drop node, the copy and the trail are weak: a scene change clears the effect layer (the
// copy and trail) while the finger is still down, and a stage may remove the dragged object.
class DropView : public BaseView {
public:
    virtual qe::Node* getDropNode() const { return dropNode_.get(); }
    virtual void setDropNode(qe::Node* node) { dropNode_.reset(node); }
    virtual qe::Sprite* getDropingView() const { return dropingView_.get(); }
    virtual void setDropingView(qe::Sprite* view) { dropingView_.reset(view); }

    // Starts dragging the drop node. image: "" copies the node (with its scale), "reader" copies
    // it at scale 1, anything else is the picture file of the copy. scaleFactor is the copy's size
    // once it has sprung in, relative to the node's.
    void onDropBegin(qe::Touch* touch, const std::string& image, bool keepVisible, float rotation,
                     float scaleFactor, bool withStreak);
    void onDropMove(qe::Touch* touch);
    // Flies the copy back to wherever the drop node is now, then shows the node again.
    void onDropEnd(qe::Touch* touch);
    // A still copy of one node: a sprite, a render texture's current picture, or an empty node.
    qe::Node* addReaderDropView(qe::Node* node);

    // A view leaving the scene (its popup closed, a scene switch) mid-drag ends that drag here:
    // the global buttons it slid away come back, whatever happened to the copy before.
    void onExit() override;

private:
    qe::Sprite* makeCopy(qe::Node* node, bool reader);
    // Ends the drag by itself once the dragged object is gone while this view stays.
    void watchDrag(qe::Node* node);
    // Ends the drag at once, without a flight home: buttons back, copy and trail gone, the
    // object (if it is still there) shown again.
    void abandonDrag();
    void bringButtonsBack();
    void removeStreak();
    // Ends the drag of node: shown again with its shadow, no longer the drop node.
    void restoreDropNode(qe::Node* node);

    qe::WeakRef<qe::Node> streak_;
    qe::WeakRef<qe::Node> dropNode_;
    qe::WeakRef<qe::Sprite> dropingView_;
    // The global buttons are slid away for a drag of this view and have not been called back.
    // Kept by the view, not the copy: a scene switch removes the copy with the effect layer.
    bool buttonsAway_ = false;
};
