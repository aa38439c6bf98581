/*
 * Gives views their common behaviour: one tracked finger, paced sound effects, null-tolerant node
 * lookup, entrance and exit animations, hit tests and nested popups. init hands over to the
 * subclass's onRun, which builds the content, while onEnter and onExit add and remove the touch
 * listener and the effect tick. Touches reach the virtual handlers only through the lambdas of
 * makeTouchListener, which filter by the stored touch id. Popups are opened with addSUINode and
 * closed with removeSUINode, whose timings mirror each other.
 */
#include "game/frame/BaseView.h"

#include <utility>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "game/frame/ReaderManager.h"
#include "game/frame/ScreenManager.h"
#include "game/fx/SoundManager.h"

namespace {
const std::string kEffectTickKey = "updateEffect";
constexpr float kEffectTickInterval = 0.05f;
// Ten ticks of 0.05 seconds put about half a second between two sounds of one view.
constexpr int kEffectTicksBetweenSounds = 10;
constexpr float kSlideSeconds = 0.5f;
constexpr float kSlideDistance = 1024;
}  // namespace

bool BaseView::init() {
    // A virtual call, so the subclass's version runs. Its outcome is not reported: init succeeds
    // even if onRun stops early for lack of a panel.
    onRun();
    return true;
}

void BaseView::updateEffect(float) {
    ++effectTicks_;
}

bool BaseView::onTouchBegan(qe::Touch*, qe::Event*) {
    // Refusing is the default: a view that wants touches must override this and return true,
    // otherwise it gets no moves and no end.
    return false;
}
void BaseView::onTouchMoved(qe::Touch*, qe::Event*) {}
void BaseView::onTouchEnded(qe::Touch*, qe::Event*) {}
void BaseView::onTouchCancelled(qe::Touch* touch, qe::Event* event) {
    // A cancelled touch counts as a finished one by default, so a dragged item still gets its
    // clean-up. A view whose onTouchEnded triggers something must override this.
    onTouchEnded(touch, event);
}

// The caller registers the listener and must hold and remove it, as the lambdas capture the bare
// this pointer. Call it once per entry into the scene, since it also forgets the tracked touch.
qe::EventListener* BaseView::makeTouchListener() {
    // A view out of the scene hears no end of the touch it had; it starts afresh on entering.
    touchId_.reset();
    auto* listener = qe::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](qe::Touch* touch, qe::Event* event) {
        const qe::EventDispatcher& touches = qe::Director::getInstance().getEventDispatcher();
        // The dispatcher ends a touch before another with its id begins: a different id that
        // is still down is the finger the view is busy with.
        if (touchId_ && *touchId_ != touch->getId() && touches.isTouchActive(*touchId_))
            return true;
        touchId_.reset();
        // A refused touch leaves the id empty and goes on to other listeners.
        if (!onTouchBegan(touch, event)) return false;
        // Unless the view cancelled the touch while taking it.
        if (touches.isTouchActive(touch->getId())) touchId_ = touch->getId();
        return true;
    };
    listener->onTouchMoved = [this](qe::Touch* touch, qe::Event* event) {
        // An empty id equals no touch, so nothing arrives here unless onTouchBegan accepted the
        // touch.
        if (touchId_ == touch->getId()) onTouchMoved(touch, event);
    };
    listener->onTouchEnded = [this](qe::Touch* touch, qe::Event* event) {
        if (touchId_ != touch->getId()) return;
        // Reset before the handler, which may close the view; no member is touched after the call.
        touchId_.reset();
        onTouchEnded(touch, event);
    };
    listener->onTouchCancelled = [this](qe::Touch* touch, qe::Event* event) {
        if (touchId_ != touch->getId()) return;
        touchId_.reset();
        onTouchCancelled(touch, event);
    };
    return listener;
}

void BaseView::onEnter() {
    // One listener while the view is in the scene: a view taken out and put back (a reused table
    // cell, a moved badge) must not collect a listener per entry and take each touch twice.
    touchListener_ = makeTouchListener();
    qe::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        touchListener_.get(), this);
    schedule([this](float dt) { updateEffect(dt); }, kEffectTickInterval, kEffectTickKey);
    qe::Node::onEnter();
}

void BaseView::onExit() {
    // Undoes onEnter step by step; the key must be the one used in schedule.
    unschedule(kEffectTickKey);
    if (touchListener_)
        qe::Director::getInstance().getEventDispatcher().removeEventListener(touchListener_.get());
    touchListener_.reset();
    qe::Node::onExit();
}

void BaseView::onPlayEffect(const std::string& name) {
    // A sound asked for too early is dropped, not queued. The count starts again only when one is
    // played, so refused requests do not lengthen the wait.
    if (effectTicks_ < kEffectTicksBetweenSounds) return;
    effectTicks_ = 0;
    SoundManager::getInstance()->onPlayEffect(name);
}

qe::Node* BaseView::getYingZi(qe::Node* node) const {
    // Finds the sibling named "yingzi" with the same tag as the node, so the tags in the scene
    // file must pair the two.
    return node ? childOf(node->getParent(), "yingzi", node->getTag()) : nullptr;
}

void BaseView::addGrayLayer() {
    qe::Sprite* gray = qe::Sprite::create("common/hui.png");
    if (!gray) return;
    fillWindow(gray);
    gray->setOpacity(0);
    // removeSUINode finds the layer by this name to fade it out with the popup.
    gray->setName("grayLayer");
    addChild(gray);
    gray->runAction(qe::FadeTo::create(0.5f, 255));
}

qe::Node* BaseView::addUIBgNodeFromStudio(const std::string& file) {
    // A background covers the window and may lose its edges, whereas addUINodeFromStudio fits the
    // panel inside. On a failed load the stored node stays as it was.
    qe::Node* bg = ReaderManager::getNodeFromStudio(file, ALIGN_CENTER, SCALE_COVER, 1024, 680);
    if (!bg) return nullptr;
    setUIBgNode(bg);
    addChild(bg);
    return bg;
}

qe::Node* BaseView::addUINodeFromStudio(const std::string& file, ALIGNTYPE align) {
    qe::Node* ui = ReaderManager::getNodeFromStudio(file, align, SCALE_FIT, 1024, 680);
    if (!ui) return nullptr;
    setUINode(ui);
    addChild(ui);
    return ui;
}

qe::Node* BaseView::childOf(const qe::Node* parent, const std::string& name) {
    return parent ? parent->getChildByName(name) : nullptr;
}

qe::Node* BaseView::childOf(const qe::Node* parent, const std::string& name, int tag) {
    if (!parent) return nullptr;
    // Several children may share a name, so the tag decides; of equal pairs the first wins.
    for (qe::Node* child : parent->getChildren()) {
        if (child->getName() == name && child->getTag() == tag) return child;
    }
    return nullptr;
}

qe::Node* BaseView::findUI(const std::string& name) const {
    return childOf(getUINode(), name);
}

void BaseView::hideChildren(const qe::Node* parent, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (qe::Node* child = childOf(parent, name)) child->setVisible(false);
    }
}

void BaseView::setImage(qe::Node* node, const std::string& file) {
    // The cast gives null both for a null node and for one that is not a sprite, so either is left
    // alone.
    if (auto* sprite = dynamic_cast<qe::Sprite*>(node)) sprite->setTexture(file);
}

void BaseView::copyImage(qe::Node* from, qe::Node* to) {
    auto* source = dynamic_cast<qe::Sprite*>(from);
    auto* target = dynamic_cast<qe::Sprite*>(to);
    if (source && target && source->getTexture()) target->setTexture(source->getTexture());
}

qe::FiniteTimeAction* BaseView::popInAction(float scale, float delay) {
    qe::FiniteTimeAction* pop = qe::EaseBackOut::create(qe::ScaleTo::create(0.5f, scale));
    // Without a delay the bare action is returned, otherwise a sequence; both can be run or nested
    // the same way.
    return delay > 0 ? qe::Sequence::create(qe::DelayTime::create(delay), pop) : pop;
}

qe::FiniteTimeAction* BaseView::popOutAction() {
    return qe::EaseBackIn::create(qe::ScaleTo::create(0.5f, 0));
}

void BaseView::showPopIn(qe::Node* node, float scale, float delay) {
    if (!node) return;
    node->setVisible(true);
    // At scale 0 the node stays unseen through the delay although it is visible. It ends at the
    // given scale on both axes, not at the scale it had before.
    node->setScale(0);
    node->runAction(popInAction(scale, delay));
}

void BaseView::coverWindow(qe::Node* node) {
    if (!node) return;
    const qe::Size win = qe::Director::getInstance().getWinSize();
    node->setPosition(win.width / 2, win.height / 2);
    // One scale for both axes, worked out from the 1024 by 680 design size and not from the node's
    // own size. fillWindow instead stretches each axis to the content size.
    node->setScale(ScreenManager::getInstance()->getScreenBigScale(1024, 680));
}

void BaseView::fillWindow(qe::Node* node) {
    if (!node) return;
    const qe::Size win = qe::Director::getInstance().getWinSize();
    const qe::Size size = node->getContentSize();
    node->setPosition(win.width / 2, win.height / 2);
    // A 200 by 200 node in a window of 1000 by 600 gets scales 5 and 3. It fills the window
    // exactly when its anchor is its centre, since it is placed at the middle.
    if (size.width > 0 && size.height > 0)
        node->setScale(win.width / size.width, win.height / size.height);
}

void BaseView::comeIn(qe::Node* node, const qe::Vec2& from, float seconds,
                      std::function<void()> arrived, float delay) {
    if (!node) return;
    // The present position is the destination, so it must be read before the node is moved.
    // Calling this while the node is still on its way would make a halfway point its home.
    const qe::Vec2 home = node->getPosition();
    node->setPosition(from);
    std::vector<qe::FiniteTimeAction*> steps;
    if (delay > 0) {
        node->setVisible(false);
        steps.push_back(qe::DelayTime::create(delay));
    }
    // Runs with or without a delay, so a node hidden beforehand also appears.
    steps.push_back(qe::Show::create());
    steps.push_back(qe::EaseBackOut::create(qe::MoveTo::create(seconds, home)));
    if (arrived) steps.push_back(qe::CallFunc::create(std::move(arrived)));
    node->runAction(qe::Sequence::create(steps));
}

void BaseView::slideIn(qe::Node* node, bool late, std::function<void()> arrived) {
    if (!node) return;
    // A late slide waits as long as another one takes: it starts at 0.5 seconds and arrives at
    // 1.0, right after a slide begun at the same moment.
    comeIn(node, {-kSlideDistance, node->getPositionY()}, kSlideSeconds, std::move(arrived),
           late ? kSlideSeconds : 0);
}

void BaseView::slideOut(qe::Node* node, std::function<void()> gone) {
    if (!node) return;
    // The move is relative and the node is not put back: it ends hidden, 1024 to the right.
    // Restore its position before a later slideIn, which takes the current position as its goal.
    std::vector<qe::FiniteTimeAction*> steps{
        qe::EaseBackIn::create(qe::MoveBy::create(kSlideSeconds, {kSlideDistance, 0})),
        qe::Hide::create()};
    if (gone) steps.push_back(qe::CallFunc::create(std::move(gone)));
    node->runAction(qe::Sequence::create(steps));
}

qe::Vec2 BaseView::workPoint(const qe::Node* copy, const qe::Vec2& finger,
                             const qe::Vec2& fraction) {
    if (!copy) return finger;
    const qe::Size size = copy->getContentSize();
    // The offset is a fraction of the copy's scaled size: finger (100, 100), fraction (0.5, -0.25)
    // and an 80 by 40 copy at scale 1.5 give (160, 85).
    return {finger.x + fraction.x * size.width * copy->getScaleX(),
            finger.y + fraction.y * size.height * copy->getScaleY()};
}

qe::Node* BaseView::addPanelAnimation(const std::string& file, const std::string& loopSound,
                                      float seconds, bool loop, std::function<void()> then) {
    SoundManager::getInstance()->onPlayLoopEffect(loopSound);
    qe::Node* animation =
        ReaderManager::getActionNodeFromStudio(file, ALIGN_NONE, SCALE_NONE, loop, 1024, 680);
    if (animation) {
        if (qe::Node* panel = getUINode()) {
            panel->addChild(animation);
        } else {
            qe::logWarning(file + ": the view has no panel to play it in; it is left out");
            animation = nullptr;
        }
    }
    qe::WeakRef<qe::Node> shown(animation);
    // Scheduled even when the animation is missing, so the sound still stops and the caller's next
    // step still comes after the given seconds.
    runAction(qe::Sequence::create(qe::DelayTime::create(seconds),
                                   qe::CallFunc::create([loopSound, then, shown] {
                                       SoundManager::getInstance()->onStopLoopEffect(loopSound);
                                       if (then) then();
                                       // The step before may already have taken the panel down,
                                       // hence the weak reference and the check.
                                       if (qe::Node* node = shown.get()) node->removeFromParent();
                                   })));
    return animation;
}

namespace {
// Visible, not used up, under visible ancestors; the point in the node's parent's space.
bool hittable(const qe::Node* node, const qe::Vec2& world, qe::Vec2& local) {
    // A fully transparent node counts as gone, even though it is still marked visible.
    if (!node || !node->isVisible() || node->getOpacity() == 0) return false;
    if (!ScreenManager::getInstance()->getScreenNodeVisible(const_cast<qe::Node*>(node)))
        return false;
    // getBoundingBox is expressed in the parent's space, so the world point has to be brought
    // there before the two are compared.
    local = node->getParent() ? node->getParent()->convertToNodeSpace(world) : world;
    return true;
}
}  // namespace

bool BaseView::getIsClickNode(qe::Node* node, const qe::Vec2& point) const {
    qe::Vec2 local;
    return hittable(node, point, local) && node->getBoundingBox().containsPoint(local);
}

bool BaseView::getIsClickNodeRect(qe::Node* node, const qe::Vec2& point, float size) const {
    qe::Vec2 local;
    if (!hittable(node, point, local)) return false;
    // The square is centred on the point: size 40 at (100, 50) covers x 80 to 120 and y 30 to 70.
    // It is measured in the parent's units, so a scaled parent changes its extent on screen.
    qe::Rect square(local.x - size / 2, local.y - size / 2, size, size);
    return node->getBoundingBox().intersectsRect(square);
}

void BaseView::addSUINode(qe::Node* node, ADD_UI_TYPE type) {
    auto* view = dynamic_cast<BaseView*>(node);
    // A node that is not a BaseView is not added at all; a view without a panel is added but not
    // animated.
    if (!view) return;
    addChild(view);
    qe::Node* ui = view->getUINode();
    if (!ui) return;
    if (type == ADD_UI_SCALE) {
        // The scale from the layout is saved first, as the animation has to end on it and not on
        // 1.
        float sx = ui->getScaleX(), sy = ui->getScaleY();
        ui->setScale(0);
        ui->runAction(qe::EaseBackOut::create(qe::ScaleTo::create(0.5f, sx, sy)));
    } else if (type == ADD_UI_CHILDREN) {
        // The first child starts at once and takes 0.5 seconds; i is 0 for the second, so the
        // following ones start at 0.5, 0.65, 0.8 and so on, each taking 0.3.
        int i = -1;
        for (qe::Node* child : ui->getChildren()) {
            float sx = child->getScaleX(), sy = child->getScaleY();
            child->setScale(0);
            if (i < 0) {
                child->runAction(qe::EaseBackOut::create(qe::ScaleTo::create(0.5f, sx, sy)));
            } else {
                child->runAction(qe::Sequence::create(
                    qe::DelayTime::create(0.5f + 0.15f * i),
                    qe::EaseBackOut::create(qe::ScaleTo::create(0.3f, sx, sy))));
            }
            ++i;
        }
    }
}

void BaseView::removeSUINode(qe::Node* node, ADD_UI_TYPE type, std::function<void()> callback) {
    auto* view = dynamic_cast<BaseView*>(node);
    // A popup already closing is left alone, so a double press cannot run the callback twice.
    if (!view || view->getIsClose()) return;
    view->setIsClose(true);
    // Calls back, then removes the popup; the popup's own actions run it, so it dies with them.
    auto finish = [view, callback] {
        // Keeps the popup alive if the callback itself takes it out of the scene.
        qe::RefPtr<BaseView> keep = view;
        if (callback) callback();
        view->removeFromParent();
    };
    qe::Node* ui = view->getUINode();
    if (type == ADD_UI_SCALE) {
        if (ui) {
            ui->runAction(qe::Sequence::create(qe::EaseBackIn::create(qe::ScaleTo::create(0.5f, 0)),
                                               qe::CallFunc::create(finish)));
        } else {
            // Without a panel to shrink, the popup waits the same 0.5 seconds and then finishes.
            view->runAction(
                qe::Sequence::create(qe::DelayTime::create(0.5f), qe::CallFunc::create(finish)));
        }
    } else if (type == ADD_UI_CHILDREN && ui) {
        const auto& children = ui->getChildren();
        const int n = static_cast<int>(children.size());
        // Opening in reverse, the last child shrinks first. With four children, k = 3 starts at 0,
        // k = 2 at 0.15 and k = 1 at 0.3; the first child starts at 0.6, when k = 1 is done, and
        // takes 0.5.
        for (int k = 0; k < n; ++k) {
            qe::Node* child = children[k];
            if (k == n - 1) {
                child->runAction(qe::EaseBackIn::create(qe::ScaleTo::create(0.3f, 0)));
            } else if (k >= 1) {
                child->runAction(
                    qe::Sequence::create(qe::DelayTime::create((n - 1 - k) * 0.15f),
                                         qe::EaseBackIn::create(qe::ScaleTo::create(0.3f, 0))));
            } else {
                child->runAction(
                    qe::Sequence::create(qe::DelayTime::create((n - 2) * 0.15f + 0.3f),
                                         qe::EaseBackIn::create(qe::ScaleTo::create(0.5f, 0))));
            }
        }
        // Waits for the first child to end: with four children 2 * 0.15 + 0.8 is 1.1 seconds, the
        // same as 0.6 + 0.5. An empty panel still gives 0.5. It runs on the view, not on a child,
        // so it does not depend on there being one.
        view->runAction(
            qe::Sequence::create(qe::DelayTime::create(std::max(0.0f, (n - 2) * 0.15f + 0.8f)),
                                 qe::CallFunc::create(finish)));
    }
    if (qe::Node* gray = view->getChildByName("grayLayer"))
        gray->runAction(qe::FadeTo::create(0.5f, 0));
}
