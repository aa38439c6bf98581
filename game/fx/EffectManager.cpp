/*
 * Gives quick visual and audible feedback. Movements run as actions on the caller's node, while
 * sparkles and the flash are put on EffectLayer and do not depend on that node afterwards.
 */
#include "game/fx/EffectManager.h"

#include <cstdlib>
#include <string>

#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Sprite.h"
#include "game/frame/BaseView.h"
#include "game/fx/EffectLayer.h"
#include "game/fx/SoundManager.h"
#include "game/fx/SquashAction.h"

EffectManager* EffectManager::getInstance() {
    static EffectManager* instance = new EffectManager();
    return instance;
}

void EffectManager::playToFlatToInit(qe::Node* node, float sx, float sy) {
    if (!node) return;
    // This also ends a running playJump or playShake, which would otherwise go on for ever.
    node->stopAllActions();
    node->runAction(SquashAction::create(sx, sy));
}

void EffectManager::playJump(qe::Node* node) {
    if (!node) return;
    // The landing point is read once, here, so every hop returns to where the node stood at this
    // call.
    node->runAction(
        qe::RepeatForever::create(qe::JumpTo::create(1.0f, node->getPosition(), 50, 1)));
}

void EffectManager::playShake(qe::Node* node) {
    if (!node) return;
    node->runAction(qe::RepeatForever::create(
        qe::Sequence::create(qe::RotateTo::create(0.5f, -15), qe::RotateTo::create(0.5f, 15))));
}

void EffectManager::addDressUpPar(qe::Node* node) {
    if (!node) return;
    // The remainder is 0 to 2, so a 2 picks "sanhua3.plist".
    const int n = std::rand() % 3 + 1;
    EffectLayer::getInstance()->addParticle("sanhua" + std::to_string(n) + ".plist", node);
    SoundManager::getInstance()->onPlayEffect("dress.mp3");
}

void EffectManager::addPrintScreen() {
    // Played before the picture is loaded, so the sound does not depend on the image.
    SoundManager::getInstance()->onPlayEffect("printscreen/xiangji.mp3");
    qe::Sprite* flash = qe::Sprite::create("printscreen/effect.png");
    if (!flash) return;
    BaseView::fillWindow(flash);
    flash->setOpacity(100);
    EffectLayer::getInstance()->addChild(flash);
    // Four fades of 0.05 s make two flashes in 0.2 s, after which the sprite removes itself.
    flash->runAction(qe::Sequence::create(
        qe::FadeTo::create(0.05f, 255), qe::FadeTo::create(0.05f, 100),
        qe::FadeTo::create(0.05f, 255), qe::FadeTo::create(0.05f, 100), qe::RemoveSelf::create()));
}
