/*
 * Drags a still copy of a scene node under the finger while the node itself stays where it is. The
 * caller sets the drop node first; onDropBegin then puts the copy on the effect layer, onDropMove
 * keeps it at the touch, and onDropEnd flies it back before the node is shown again. Node, copy
 * and trail are held weakly, so the steps fetch them anew and allow for null. When there is
 * nothing left to fly, abandonDrag ends the drag at once, and buttonsAway_ tells onExit whether
 * that is still due.
 */
#include "game/widgets/DropView.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/effects/MotionStreak.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/RenderTexture.h"
#include "game/frame/ButtonLayer.h"
#include "game/frame/ScreenManager.h"
#include "game/fx/EffectLayer.h"
#include "game/fx/SoundManager.h"

namespace {
const std::string kReader = "reader";
constexpr int kCopyZ = 100;
constexpr float kSpringSeconds = 0.5f;
constexpr float kSpringStartScale = 0.8f;
constexpr float kSpringStartTilt = 30;
constexpr float kReturnSeconds = 0.3f;
const std::string kWatchKey = "dropWatch";

// Takes over only the texture, its rectangle and the flips; scale, position and anchor are left to
// the caller.
qe::Sprite* spriteLike(const qe::Sprite* sprite) {
    qe::Sprite* copy =
        qe::Sprite::createWithTexture(sprite->getTexture(), sprite->getTextureRect());
    if (!copy) return nullptr;
    copy->setFlippedX(sprite->isFlippedX());
    copy->setFlippedY(sprite->isFlippedY());
    return copy;
}

// Stands in for a node without a picture. The size is kept because the anchor point is a fraction
// of it and so decides where the copied children appear.
qe::Sprite* emptySprite(const qe::Size& size) {
    qe::Sprite* copy = qe::Sprite::create();
    if (copy) copy->setContentSize(size);
    return copy;
}

// The painting as it is now, so later strokes on the surface do not show on the copy.
qe::Sprite* snapshot(qe::RenderTexture* painted) {
    qe::Image* picture = painted->newImage();
    qe::Texture* texture = picture ? qe::Texture::createWithImage(picture) : nullptr;
    qe::Sprite* copy = texture ? qe::Sprite::createWithTexture(texture) : nullptr;
    if (!copy) {
        qe::logWarning(
            "the painted surface could not be read back; the dragged copy shows it empty");
        copy = emptySprite(painted->getContentSize());
        if (!copy) return nullptr;
    }
    // The anchor comes from the surface's inner sprite, which draws the picture, or is zero when
    // there is none.
    copy->setAnchorPoint(painted->getSprite() ? painted->getSprite()->getAnchorPoint()
                                              : qe::Vec2{});
    return copy;
}
}  // namespace

void DropView::onDropBegin(qe::Touch* touch, const std::string& image, bool keepVisible,
                           float rotation, float scaleFactor, bool withStreak) {
    qe::Node* node = getDropNode();
    // Checked before the buttons slide away, so a refused drag leaves nothing to undo.
    if (!node || !touch) {
        qe::logWarning("a drag began without an object or a touch; nothing is dragged");
        return;
    }
    ButtonLayer::getInstance()->onDropStartAction();
    // Set before the copy is made: should that fail, the return below leaves the flag up, and
    // onExit still calls the buttons back.
    buttonsAway_ = true;
    SoundManager::getInstance()->onPlayEffect("drop_music.mp3");

    qe::Sprite* copy = nullptr;
    if (image.empty() || image == kReader) {
        copy = makeCopy(node, image == kReader);
    } else {
        // A picture file starts at scale 1 and takes neither the node's scale nor its children.
        copy = qe::Sprite::create(image);
        if (!copy) copy = qe::Sprite::create();  // a missing picture still drags, invisibly
    }
    if (!copy) return;

    EffectLayer* layer = EffectLayer::getInstance();
    layer->addChild(copy, kCopyZ, "drop_view");
    // The finger holds the copy near its lower right, so the copy shows above and left of it.
    copy->setAnchorPoint({0.8f, 0.2f});
    copy->setPosition(layer->convertToNodeSpace(touch->getLocation()));
    const float fit = ScreenManager::getInstance()->getScreenSmallScale(1024, 680);
    // The copy may already carry the node's scale, so fit is multiplied in rather than set. With a
    // node scale of 1, a fit of 0.5 and a scaleFactor of 1.2, the copy starts at 0.4 and springs
    // to 0.6.
    const float sx = copy->getScaleX() * fit;
    const float sy = copy->getScaleY() * fit;
    copy->setScale(sx * kSpringStartScale, sy * kSpringStartScale);
    copy->setRotation(rotation + kSpringStartTilt);
    copy->runAction(qe::Spawn::create(qe::EaseBackOut::create(qe::ScaleTo::create(
                                          kSpringSeconds, sx * scaleFactor, sy * scaleFactor)),
                                      qe::RotateTo::create(kSpringSeconds, rotation)));
    setDropingView(copy);

    node->setVisible(keepVisible);
    // The shadow is a separate node, so it is hidden along with the object; restoreDropNode shows
    // both again.
    if (!keepVisible) {
        if (qe::Node* shadow = getYingZi(node)) shadow->setVisible(false);
    }

    // streak_ remembers one trail only, so one left from before must come off the layer before it
    // is replaced.
    removeStreak();
    if (withStreak) {
        if (qe::MotionStreak* trail =
                qe::MotionStreak::create(1, 1, 10 * fit, {255, 255, 255}, "streak.png")) {
            // Trail and copy are both children of the layer, so the position needs no conversion,
            // here or in onDropMove.
            trail->setPosition(copy->getPosition());
            layer->addChild(trail);
            streak_.reset(trail);
        }
    }
    watchDrag(node);
}

void DropView::watchDrag(qe::Node* node) {
    // Were the object to go while the finger is down (a stage removing it), nothing would ever
    // end the drag, and the copy would float on for good, blocking every touch.
    qe::WeakRef<qe::Node> dragged(node);
    // The callback holds the object weakly, so watching does not keep it alive. onDropEnd and
    // abandonDrag stop the watch by the same key.
    schedule(
        [this, dragged](float) {
            if (!dragged.get()) abandonDrag();
        },
        kWatchKey);
}

void DropView::onExit() {
    // The flag is asked, not the copy, which a scene switch may already have removed. Once
    // onDropEnd has lowered it, a copy in flight is left to finish by itself.
    if (buttonsAway_) abandonDrag();
    BaseView::onExit();
}

void DropView::abandonDrag() {
    bringButtonsBack();
    removeStreak();
    // Removed before the reference is cleared, since the view has no other handle on the copy.
    if (qe::Sprite* copy = getDropingView()) copy->removeFromParent();
    setDropingView(nullptr);
    if (qe::Node* node = getDropNode()) restoreDropNode(node);
    unschedule(kWatchKey);
}

void DropView::bringButtonsBack() {
    buttonsAway_ = false;
    ButtonLayer::getInstance()->onDropEndAction();
}

void DropView::removeStreak() {
    if (qe::Node* trail = streak_.get()) trail->removeFromParent();
    streak_.reset();
}

// Copies the node and two levels below it; anything deeper is left out. The copy of the node
// itself takes no position, opacity or visibility from it, as onDropBegin places it.
qe::Sprite* DropView::makeCopy(qe::Node* node, bool reader) {
    auto* sprite = dynamic_cast<qe::Sprite*>(node);
    qe::Sprite* copy =
        (sprite && sprite->getTexture()) ? spriteLike(sprite) : emptySprite(node->getContentSize());
    if (!copy) return nullptr;
    // The node's anchor is not taken: the finger's hold point replaces it on every copy.
    if (!reader) copy->setScale(node->getScaleX(), node->getScaleY());
    for (qe::Node* child : node->getChildren()) {
        qe::Node* childCopy = addReaderDropView(child);
        // addReaderDropView copies a single node without its children, hence the inner loop. A
        // child that cannot be copied takes its own children with it.
        if (!childCopy) continue;
        copy->addChild(childCopy, child->getLocalZOrder());
        auto* painted = dynamic_cast<qe::RenderTexture*>(child);
        // In "reader" mode the snapshot alone stands for a painted surface; whatever else hangs on
        // the surface is left out.
        if (painted && reader) continue;
        for (qe::Node* grandchild : child->getChildren()) {
            // A painted surface's own sprite shows the live picture; the snapshot stands for it.
            if (painted && grandchild == painted->getSprite()) continue;
            if (qe::Node* grandchildCopy = addReaderDropView(grandchild)) {
                childCopy->addChild(grandchildCopy, grandchild->getLocalZOrder());
            }
        }
    }
    return copy;
}

qe::Node* DropView::addReaderDropView(qe::Node* node) {
    if (!node) return nullptr;
    qe::Node* copy = nullptr;
    if (auto* painted = dynamic_cast<qe::RenderTexture*>(node)) {
        copy = snapshot(painted);
    } else if (auto* sprite = dynamic_cast<qe::Sprite*>(node)) {
        copy = sprite->getTexture() ? spriteLike(sprite) : emptySprite(sprite->getContentSize());
        // Only this branch sets the anchor, because snapshot has already chosen one for a painted
        // surface.
        if (copy) copy->setAnchorPoint(sprite->getAnchorPoint());
    } else {
        copy = qe::Node::create();
        if (copy) {
            copy->setAnchorPoint(node->getAnchorPoint());
            copy->setContentSize(node->getContentSize());
        }
        return copy;
    }
    if (!copy) return nullptr;
    // Hidden parts are copied too and stay hidden.
    copy->setVisible(node->isVisible());
    copy->setOpacity(node->getOpacity());
    copy->setScale(node->getScaleX(), node->getScaleY());
    copy->setPosition(node->getPosition());
    return copy;
}

void DropView::onDropMove(qe::Touch* touch) {
    qe::Sprite* copy = getDropingView();
    // The copy has no parent once the effect layer has been cleared; without one there is no space
    // to convert the touch into.
    if (!copy || !touch || !copy->getParent()) return;
    copy->setPosition(copy->getParent()->convertToNodeSpace(touch->getLocation()));
    if (qe::Node* trail = streak_.get()) trail->setPosition(copy->getPosition());
}

void DropView::onDropEnd(qe::Touch*) {
    qe::Sprite* copy = getDropingView();
    qe::Node* node = getDropNode();
    if (!copy || !copy->getParent() || !node) {
        // The copy went with a scene change, or the object with its stage: nothing to fly home.
        abandonDrag();
        return;
    }
    // The buttons return at the start of the flight, while the node stays as it is until the copy
    // lands.
    bringButtonsBack();
    removeStreak();
    // The flight ends the drag by itself; a watch still running would cut it short if the object
    // went away meanwhile.
    unschedule(kWatchKey);
    // Computed now, not when the drag began: the object's view may have scrolled meanwhile.
    const qe::Vec2 world = node->getParent()
                               ? node->getParent()->convertToWorldSpace(node->getPosition())
                               : node->getPosition();
    const qe::Vec2 target = copy->getParent()->convertToNodeSpace(world);
    // The copy lives on the effect layer and may outlast this view (a popup closed mid-flight).
    qe::WeakRef<DropView> self(this);
    // The callback runs before RemoveSelf, while the copy is still on the layer, so the plain
    // pointer to it can be compared.
    copy->runAction(qe::Sequence::create(qe::MoveTo::create(kReturnSeconds, target),
                                         qe::CallFunc::create([self, copy] {
                                             DropView* view = self.get();
                                             if (!view) return;
                                             if (view->getDropingView() == copy)
                                                 view->setDropingView(nullptr);
                                             if (qe::Node* dropped = view->getDropNode())
                                                 view->restoreDropNode(dropped);
                                         }),
                                         qe::RemoveSelf::create()));
}

void DropView::restoreDropNode(qe::Node* node) {
    node->setVisible(true);
    if (qe::Node* shadow = getYingZi(node)) shadow->setVisible(true);
    // Cleared last, after the node and its shadow are visible; from here on the view has no drop
    // node.
    setDropNode(nullptr);
}
