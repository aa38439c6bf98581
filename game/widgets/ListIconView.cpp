/*
 * Builds a list icon from an optional background and pictures, and tints it when chosen. Whichever
 * part comes first sizes the node, and later parts are centred in that size, so a background goes
 * in before the picture. The part names "icon_bg" and "icon" link the building to the highlight.
 */
#include "game/widgets/ListIconView.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "game/locks/LockManager.h"

namespace {
// A picture that is an icon's first part gives it this much room around it.
constexpr float kIconRoom = 1.28f;
const qe::Color3B kSelectedTint{166, 166, 166};

qe::Vec2 centreOf(const qe::Node* node) {
    const qe::Size size = node->getContentSize();
    return {size.width / 2, size.height / 2};
}
}  // namespace

bool ListIconView::init() {
    setName("list_icon");
    // Covers an icon whose number is never set; setIconNum keeps the tag in step afterwards.
    setTag(iconNum_);
    return BaseView::init();
}

void ListIconView::setIconNum(int num) {
    iconNum_ = num;
    setTag(num);
}

void ListIconView::addBgFile(const std::string& file) {
    setAnchorPoint({0.5f, 0.5f});
    qe::Sprite* bg = qe::Sprite::create(file);
    if (!bg) {
        qe::logWarning("ListIconView: the background \"" + file + "\" of icon " +
                       std::to_string(iconNum_) + " cannot be loaded; the icon goes without it");
        return;
    }
    bg->setName("icon_bg");
    // Must precede centreOf, which reads this size.
    setContentSize(bg->getContentSize());
    bg->setPosition(centreOf(this));
    addChild(bg);
}

void ListIconView::addFile(const std::string& file, float scale) {
    // Stored even if loading fails; with several pictures the last file wins, and that is the one
    // dragged.
    setFileName(file);
    // On a background the picture is not first: it stays unnamed, leaves the size alone and is not
    // tinted by onClickEffect.
    const bool first = !getChildByName("icon") && !getChildByName("icon_bg");
    if (first) setAnchorPoint({0.5f, 0.5f});
    if (qe::Sprite* picture = qe::Sprite::create(file)) {
        if (first) {
            picture->setName("icon");
            const qe::Size size = picture->getContentSize();
            // A 100 × 50 picture at scale 0.5 gives a node of 64 × 32, with the picture centred at
            // (32, 16).
            setContentSize({size.width * kIconRoom * scale, size.height * kIconRoom * scale});
        }
        picture->setScale(scale);
        picture->setPosition(centreOf(this));
        addChild(picture);
    } else {
        qe::logWarning("ListIconView: the picture \"" + file + "\" of icon " +
                       std::to_string(iconNum_) + " cannot be loaded; the icon shows none");
    }
    // Without its picture the item is still the item: a locked one keeps its padlock.
    LockManager::getInstance()->addIconLock(this);
}

void ListIconView::onClickEffect(bool selected) {
    if (!getIsClickEffect()) return;
    const qe::Color3B tint = selected ? kSelectedTint : qe::Color3B::WHITE;
    for (const char* part : {"icon_bg", "icon"}) {
        // An icon may lack either part, so a missing one is skipped.
        if (qe::Node* node = childOf(this, part)) node->setColor(tint);
    }
}
