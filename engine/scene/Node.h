#pragma once
// Base of the scene graph: a named, tagged, transformable node that owns its children.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace qe {

class Action;
class Renderer;
class Scene;

class Node : public Ref {
public:
    static Node* create() { return createAutoreleased<Node>(); }
    virtual bool init() { return true; }
    ~Node() override;

    // --- identity ---
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // The scene file this node was loaded from, if it is the root of one.
    const std::string& getSourceFile() const { return sourceFile_; }
    void setSourceFile(const std::string& file) { sourceFile_ = file; }
    // A short kind name ("node", "sprite", "text", …) for dumps and tools.
    virtual const char* getTypeName() const { return "node"; }

    // --- hierarchy ---
    virtual void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getParent() const { return parent_; }
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    template <class T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    template <class T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    // Removal cleans up by default: the removed subtree's actions and callbacks stop.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    // The scene this node is in, or null.
    Scene* getScene() const;
    bool isAncestorOf(const Node* node) const;

    // --- drawing order ---
    int getLocalZOrder() const { return localZOrder_; }
    virtual void setLocalZOrder(int z);
    void reorderChild(Node* child, int localZOrder);
    // Children sorted by z-order, ties in insertion order.
    void sortAllChildren();

    // --- geometry ---
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    // Visible itself and through every ancestor.
    bool isVisibleInTree() const;
    const Vec2& getPosition() const { return position_; }
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    virtual void setAnchorPoint(const Vec2& anchor);
    Vec2 getAnchorPointInPoints() const {
        return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
    }
    const Size& getContentSize() const { return contentSize_; }
    virtual void setContentSize(const Size& size);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Uniform scale; reads scaleX.
    float getScale() const { return scaleX_; }
    virtual void setScale(float s) { setScale(s, s); }
    virtual void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    // Degrees, clockwise as seen on screen.
    float getRotation() const { return rotation_; }
    virtual void setRotation(float degrees);

    // --- colour and opacity (cascading to children) ---
    uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    const Color3B& getColor() const { return color_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getDisplayedColor() const { return displayedColor_; }

    // --- transforms ---
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const {
        return getNodeToParentTransform().inverse();
    }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    // The same, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;
    Vec2 convertToWorldSpaceAR(const Vec2& local) const;
    // This node's content rectangle in its parent's space.
    Rect getBoundingBox() const;
    // This node's content rectangle in world space.
    Rect getWorldBoundingBox() const;

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- scheduled callbacks ---
    using Callback = std::function<void(float)>;
    // Calls cb every interval seconds (0 = every frame), repeat+1 times (repeat < 0 = for ever),
    // first after delay. The key names it for unschedule; scheduling a key again replaces it.
    void schedule(Callback cb, float interval, int repeat, float delay, const std::string& key);
    void schedule(Callback cb, float interval, const std::string& key) {
        schedule(std::move(cb), interval, -1, 0, key);
    }
    void schedule(Callback cb, const std::string& key) { schedule(std::move(cb), 0, -1, 0, key); }
    void scheduleOnce(Callback cb, float delay, const std::string& key) {
        schedule(std::move(cb), 0, 0, delay, key);
    }
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}

    // --- life cycle ---
    bool isRunning() const { return running_; }
    // Called when the node joins / leaves the running scene; resume / pause its actions.
    virtual void onEnter();
    virtual void onExit();
    // Stops this subtree's actions, callbacks and listeners.
    virtual void cleanup();

    // --- drawing ---
    // Draws this subtree; parentTransform maps the parent's space to world space.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    virtual void draw(Renderer& /*renderer*/, const AffineTransform& /*worldTransform*/) {}

    Node() = default;

protected:
    void updateDisplayedOpacity(uint8_t parentOpacity);
    void updateDisplayedColor(const Color3B& parentColor);
    void insertChild(Node* child, int z);
    void markTransformDirty() { transformDirty_ = true; }

private:
    void detachChild(std::size_t index, bool cleanup);

    std::string name_;
    int tag_ = -1;
    std::string sourceFile_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    int localZOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    bool reorderDirty_ = false;
    bool visible_ = true;
    bool running_ = false;
    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;
    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    Color3B color_;
    Color3B displayedColor_;
};

}  // namespace qe
