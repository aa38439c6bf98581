/*
 * Shows the trophy room and lets the player rearrange it. Nodes in the scene carry a trophy id as
 * their tag: a won trophy shows its "jiangbei" node, an unwon one its "jiangbeihui" placeholder.
 * placeTrophies then restores saved places, or records the scene's own place for a trophy that has
 * none yet. A drag picks the trophy at touch down, shifts it with each move and saves its place
 * through TrophyManager on release.
 */
#include "game/trophies/TrophyView.h"

#include "engine/platform/Director.h"
#include "game/characters/HeadManager.h"
#include "game/fx/EffectLayer.h"
#include "game/fx/SoundManager.h"
#include "game/trophies/TrophyManager.h"

namespace {
constexpr int kDraggedZ = 100;
constexpr int kPlacedZ = 1;
// Only the first trophy teaches the drag; the player finds out the rest.
constexpr int kHintedTrophy = 1;

bool isTrophy(const qe::Node* node) {
    return node->getName() == "jiangbei";
}
bool isPlaceholder(const qe::Node* node) {
    return node->getName() == "jiangbeihui";
}
// A tag without a record counts as not won, since getTrophy then answers with a closed one.
bool isWon(const qe::Node* node) {
    return TrophyManager::getInstance()->getTrophy(node->getTag()).open;
}
}  // namespace

void TrophyView::onRun() {
    addUIBgNodeFromStudio("jiangbei_bj.csb");
    addUINodeFromStudio("jiangbei.csb");
    showOpenTrophy();
    placeTrophies();
}

void TrophyView::showOpenTrophy() {
    qe::Node* ui = getUINode();
    if (!ui) return;
    const int newest = TrophyManager::getInstance()->getNewOpenTrophy();
    for (qe::Node* child : ui->getChildren()) {
        if (isTrophy(child)) {
            child->setVisible(isWon(child));
            if (child->getTag() == newest) {
                EffectLayer::getInstance()->addParticle("xiaoxing.plist", child);
                SoundManager::getInstance()->onPlayEffect("lingling.mp3");
            }
        } else if (isPlaceholder(child)) {
            child->setVisible(!isWon(child));
        }
    }
}

void TrophyView::placeTrophies() {
    qe::Node* ui = getUINode();
    if (!ui) return;
    TrophyManager* trophies = TrophyManager::getInstance();
    const qe::Size win = qe::Director::getInstance().getWinSize();
    for (qe::Node* child : ui->getChildren()) {
        if (!isTrophy(child) || !isWon(child)) continue;
        const TROPHY_TYPE saved = trophies->getTrophy(child->getTag());
        // Only (0, 0) means never placed, so one coordinate other than 0 is enough: (0, 40) is
        // restored as a real place.
        if (saved.x != 0 || saved.y != 0) {
            child->setPosition(static_cast<float>(saved.x), static_cast<float>(saved.y));
            continue;
        }
        // The place saved just below makes the next visit take the branch above, so the hint
        // belongs to the first showing of this trophy.
        if (child->getTag() == kHintedTrophy) {
            HeadManager::getInstance()->addMoveHead(child, qe::Vec2{win.width / 2, win.height / 2});
        }
        const qe::Vec2 place = child->getPosition();
        // Places are kept as whole numbers and the cast drops the fraction: 310.7 is saved as 310.
        trophies->changeTrophyPosition(child->getTag(), static_cast<int>(place.x),
                                       static_cast<int>(place.y));
    }
}

bool TrophyView::onTouchBegan(qe::Touch* touch, qe::Event*) {
    touchLocation_ = touch->getLocation();
    setClickNode(nullptr);
    qe::Node* ui = getUINode();
    if (!ui) return false;
    // Front-most first, in the order the trophies are drawn (z-order, then order of adding), so
    // the trophy the player sees on top is the one that is taken.
    ui->sortAllChildren();
    const auto& children = ui->getChildren();
    qe::Node* picked = nullptr;
    for (auto child = children.rbegin(); child != children.rend() && !picked; ++child) {
        // The won test keeps the hidden nodes of unwon trophies from being picked up.
        if (isTrophy(*child) && getIsClickNode(*child, touchLocation_) && isWon(*child)) {
            picked = *child;
        }
    }
    if (!picked) return false;
    setClickNode(picked);
    HeadManager::getInstance()->removeMoveHead();
    // After the walk: a new z-order may reorder the list being walked.
    picked->setLocalZOrder(kDraggedZ);
    return true;
}

void TrophyView::onTouchMoved(qe::Touch* touch, qe::Event*) {
    qe::Node* trophy = getClickNode();
    if (!trophy || !trophy->getParent()) return;
    qe::Node* parent = trophy->getParent();
    // Both points are converted to the parent's space, so the shift is right even when the parent
    // is scaled or moved. In an unscaled parent a finger going from (100, 100) to (110, 95) takes
    // a trophy from (300, 200) to (310, 195), and the trophy keeps its offset from the finger.
    const qe::Vec2 from = parent->convertToNodeSpace(touchLocation_);
    const qe::Vec2 to = parent->convertToNodeSpace(touch->getLocation());
    trophy->setPosition(trophy->getPosition() + (to - from));
    // The next move measures from here; otherwise the distance already covered would be added
    // again.
    touchLocation_ = touch->getLocation();
}

void TrophyView::onTouchEnded(qe::Touch*, qe::Event*) {
    qe::Node* trophy = getClickNode();
    if (!trophy) return;
    trophy->setLocalZOrder(kPlacedZ);
    const qe::Vec2 place = trophy->getPosition();
    // Saved once per drag, not on every move, because each call writes to the store.
    TrophyManager::getInstance()->changeTrophyPosition(trophy->getTag(), static_cast<int>(place.x),
                                                       static_cast<int>(place.y));
}
