#pragma once
// Base of every screen, panel, popup and widget: touch handling, node slots, hit tests, popup
// animations.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "game/frame/ReaderManager.h"

enum ADD_UI_TYPE { ADD_UI_SCALE = 1, ADD_UI_CHILDREN = 2 };

class BaseView : public qe::Node {
public:
    bool init() override;
    virtual void updateEffect(float dt);
    // Builds the view's content; called once by init().
    virtual void onRun() {}

    virtual bool onTouchBegan(qe::Touch* touch, qe::Event* event);
    virtual void onTouchMoved(qe::Touch* touch, qe::Event* event);
    virtual void onTouchEnded(qe::Touch* touch, qe::Event* event);
    virtual void onTouchCancelled(qe::Touch* touch, qe::Event* event);

    virtual qe::Node* getClickNode() const { return clickNode_; }
    virtual void setClickNode(qe::Node* node) { clickNode_ = node; }
    virtual qe::Node* getUINode() const { return uiNode_; }
    virtual void setUINode(qe::Node* node) { uiNode_ = node; }
    virtual qe::Node* getUIBgNode() const { return uiBgNode_; }
    virtual void setUIBgNode(qe::Node* node) { uiBgNode_ = node; }
    virtual qe::Node* getCallbackNode() const { return callbackNode_; }
    virtual void setCallbackNode(qe::Node* node) { callbackNode_ = node; }
    virtual bool getIsClose() const { return isClose_; }
    virtual void setIsClose(bool close) { isClose_ = close; }

    void onEnter() override;
    void onExit() override;

    // Plays the effect at most once per 10 effect ticks (0.5 s), for sounds asked every frame.
    void onPlayEffect(const std::string& name);
    // The sibling named "yingzi" with the node's tag: the shadow of a draggable item.
    qe::Node* getYingZi(qe::Node* node) const;
    // A full-window dimmer under the popup's content, fading in.
    void addGrayLayer();
    // A screen's parts from their scene files on the 1024 × 680 design, added to this view and
    // kept in their slots: the background centred and covering the window, the main panel
    // fitting it, centred unless the screen places it otherwise. Null (nothing added) when the
    // file does not load.
    qe::Node* addUIBgNodeFromStudio(const std::string& file);
    qe::Node* addUINodeFromStudio(const std::string& file, ALIGNTYPE align = ALIGN_CENTER);
    // Hit tests against a world point: visible, not used up (opacity 0), ancestors visible.
    bool getIsClickNode(qe::Node* node, const qe::Vec2& point) const;
    bool getIsClickNodeRect(qe::Node* node, const qe::Vec2& point, float size) const;
    // Opens / closes a popup view that is (or becomes) a child of this view.
    void addSUINode(qe::Node* node, ADD_UI_TYPE type);
    void removeSUINode(qe::Node* node, ADD_UI_TYPE type, std::function<void()> callback);

    int getEffectTicks() const { return effectTicks_; }

    // The stage kit: what every screen, stage and popup builds with.
    // The child of parent with that name; null when parent is null or has none.
    static qe::Node* childOf(const qe::Node* parent, const std::string& name);
    template <class T>
    static T* childOf(const qe::Node* parent, const std::string& name) {
        return dynamic_cast<T*>(childOf(parent, name));
    }
    // The first child of parent with that name and tag, or null.
    static qe::Node* childOf(const qe::Node* parent, const std::string& name, int tag);
    // The child of the view's main panel (its UI node) with that name, or null.
    qe::Node* findUI(const std::string& name) const;
    // Hides the children of parent with these names; missing ones and a null parent are skipped.
    static void hideChildren(const qe::Node* parent, std::initializer_list<const char*> names);
    // Gives a sprite the picture in file; null or a node that is no sprite does nothing.
    static void setImage(qe::Node* node, const std::string& file);
    // Gives the sprite to the picture that the sprite from shows; other nodes are left alone.
    static void copyImage(qe::Node* from, qe::Node* to);
    // The bubble pop: after delay, from the current scale to scale in 0.5 s with a back-out ease;
    // and the way out, to scale 0 in 0.5 s with a back-in ease.
    static qe::FiniteTimeAction* popInAction(float scale = 1, float delay = 0);
    static qe::FiniteTimeAction* popOutAction();
    // Shows a hidden or shrunk node and pops it in from scale 0 after delay; null does nothing.
    static void showPopIn(qe::Node* node, float scale = 1, float delay = 0);
    // Centres a full-screen picture drawn on the 1024 × 680 design and scales it to cover the
    // window.
    static void coverWindow(qe::Node* node);
    // Centres the node and stretches its content over the whole window.
    static void fillWindow(qe::Node* node);
    // A prop's entry: from 1024 points off to the left back to where it stands in 0.5 s, easing
    // back out, then arrived (when given). A late entry keeps the prop hidden for the first half
    // second, while the prop before it leaves. A null node does nothing.
    static void slideIn(qe::Node* node, bool late = false, std::function<void()> arrived = nullptr);
    // A prop's exit: 1024 points to the right in 0.5 s, easing back in, hidden once out, then gone
    // (when given). A null node does nothing.
    static void slideOut(qe::Node* node, std::function<void()> gone = nullptr);
    // A prop's entrance: shown at from (in its parent's space) after delay (hidden until then), it
    // moves back to where it stood in seconds with a back-out ease, then runs arrived; null does
    // nothing.
    static void comeIn(qe::Node* node, const qe::Vec2& from, float seconds = 0.5f,
                       std::function<void()> arrived = nullptr, float delay = 0);
    // Where a dragged copy acts: the finger moved by fraction of the copy's size on screen (its
    // content size times its scale), so the tool's tip must reach the target. The finger itself
    // when there is no copy.
    static qe::Vec2 workPoint(const qe::Node* copy, const qe::Vec2& finger,
                              const qe::Vec2& fraction);
    // An animation laid out on the 1024 × 680 design, played in the view's main panel (so it lines
    // up with the panel on every window) with loopSound looping: after seconds the sound stops,
    // then runs and the animation goes. The animation, or null when its file did not load; the
    // sound and then still run.
    qe::Node* addPanelAnimation(const std::string& file, const std::string& loopSound,
                                float seconds, bool loop, std::function<void()> then);

protected:
    // The one-by-one listener bound to the virtual touch operations; onEnter registers it. The
    // view takes one finger at a time: while a touch it took is down, it holds any other finger
    // it is asked about and does nothing with it, so a second finger neither acts on the view
    // (a second press on a button, a second drag) nor reaches what lies behind it (the screen
    // under a popup). Moves and the end of the held finger are dropped too.
    qe::EventListener* makeTouchListener();

private:
    qe::RefPtr<qe::EventListener> touchListener_;
    // The id of the touch the view is handling, while it is down.
    std::optional<int> touchId_;
    int effectTicks_ = 0;
    qe::Node* clickNode_ = nullptr;
    qe::Node* uiNode_ = nullptr;
    qe::Node* uiBgNode_ = nullptr;
    qe::Node* callbackNode_ = nullptr;
    bool isClose_ = false;
};
