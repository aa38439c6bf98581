/*
 * Shows particles and stars sized from the 1024 × 680 design, and holds back touches during a
 * drag. The touch listener exists from onEnter to onExit and looks for a child named "drop_view"
 * at each new touch. Removing all children therefore ends the effects and lifts the block
 * together.
 */
#include "game/fx/EffectLayer.h"

#include <cstdlib>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/input/EventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "game/frame/ScreenManager.h"
#include "game/frame/SingletonNode.h"

namespace {
// Asked before the game's popups (fixed priorities from -3 down) and every scene-graph listener;
// only the promotion popups (from -1002 down) come first.
constexpr int kDragBlockPriority = -1000;
}  // namespace

EffectLayer* EffectLayer::getInstance() {
    static EffectLayer* instance = makeSingletonNode<EffectLayer>();
    return instance;
}

void EffectLayer::addParticle(const std::string& file, const qe::Vec2& worldPosition) {
    qe::ParticleSystem* particle = qe::ParticleSystem::create(file);
    if (!particle) return;
    // Children are placed in the layer's own space, so the world position is converted first.
    particle->setPosition(convertToNodeSpace(worldPosition));
    particle->setScale(ScreenManager::getInstance()->getScreenSmallScale(1024, 680));
    addChild(particle);
}

void EffectLayer::addParticle(const std::string& file, qe::Node* node) {
    if (!node) return;
    // A node's position is relative to its parent, which does the conversion; without a parent it
    // is taken as a world position.
    qe::Vec2 world = node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                                       : node->getPosition();
    addParticle(file, world);
}

void EffectLayer::addScreenStar() {
    // The carrier both runs the spawner and holds the stars, so removing it ends them together. A
    // star lasts 0.3 + 0.5 + 0.3 = 1.1 s and one is added every 0.1 s, which keeps about eleven
    // alive.
    qe::Node* carrier = qe::Node::create();
    addChild(carrier);
    carrier->runAction(qe::RepeatForever::create(
        qe::Sequence::create(qe::CallFunc::create([this, carrier] { spawnStar(carrier); }),
                             qe::DelayTime::create(0.1f))));
}

void EffectLayer::spawnStar(qe::Node* carrier) {
    qe::Sprite* star = qe::Sprite::create("xingxing.png");
    if (!star) return;
    star->setScale(0);
    qe::Size win = qe::Director::getInstance().getWinSize();
    // At least 1, because a remainder by zero is undefined. A width of 1024 gives x from 0 to
    // 1023.
    const int w = std::max(1, static_cast<int>(win.width));
    const int h = std::max(1, static_cast<int>(win.height));
    // Two draws, in this order, so a reseeded run puts the same stars in the same places.
    const int x = std::rand() % w;
    const int y = std::rand() % h;
    star->setPosition(static_cast<float>(x), static_cast<float>(y));
    carrier->addChild(star);
    // The draw of 0 to 9 gives 0 to 0.9 of the cover scale: a 4 at cover scale 2 makes 0.8, and a
    // 0 leaves the star too small to see.
    const float size =
        ScreenManager::getInstance()->getScreenBigScale(1024, 680) * (std::rand() % 10) / 10.0f;
    star->runAction(qe::Sequence::create(qe::ScaleTo::create(0.3f, size),
                                         qe::RotateTo::create(0.5f, 20),
                                         qe::FadeTo::create(0.3f, 0), qe::RemoveSelf::create()));
}

void EffectLayer::onEnter() {
    qe::Layer::onEnter();
    listener_ = qe::EventListenerTouchOneByOne::create();
    // With swallowing on, a claimed touch does not reach the listeners ranked after this one. When
    // onTouchBegan returns false, it goes on to them.
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](qe::Touch* t, qe::Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [](qe::Touch*, qe::Event*) {};
    listener_->onTouchEnded = [](qe::Touch*, qe::Event*) {};
    listener_->onTouchCancelled = [](qe::Touch*, qe::Event*) {};
    qe::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(
        listener_.get(), kDragBlockPriority);
}

void EffectLayer::onExit() {
    // The dispatcher has to be told first, since the reset drops the pointer needed to remove the
    // listener.
    if (listener_)
        qe::Director::getInstance().getEventDispatcher().removeEventListener(listener_.get());
    listener_.reset();
    qe::Layer::onExit();
}

bool EffectLayer::onTouchBegan(qe::Touch*, qe::Event*) {
    return getChildByName("drop_view") != nullptr;
}
