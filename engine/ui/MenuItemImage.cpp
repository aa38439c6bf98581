/*
 * Builds a button from up to three child sprites and keeps at most one of them visible. init loads
 * and centres them; after that each change of the enabled or pressed state is stored by the base
 * class first, and showState then works out the picture afresh from both flags.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace qe {

bool MenuItemImage::init(const std::string& normal, const std::string& selected,
                         const std::string& disabled, Callback callback) {
    if (!MenuItem::init(std::move(callback))) return false;
    normal_ = addImage(normal);
    // The normal picture alone sets the size, so this must come before the centre is worked out.
    if (normal_) setContentSize(normal_->getContentSize());
    selected_ = addImage(selected);
    disabled_ = addImage(disabled);
    // Every picture is centred, so pictures of other sizes line up with the normal one.
    Vec2 centre{getContentSize().width / 2, getContentSize().height / 2};
    for (Sprite* image : {normal_, selected_, disabled_}) {
        if (image) image->setPosition(centre);
    }
    showState();
    return true;
}

Sprite* MenuItemImage::addImage(const std::string& file) {
    if (file.empty()) return nullptr;
    Sprite* image = Sprite::create(file);
    if (!image) {
        logWarning("menu button picture \"" + file +
                   "\" could not be loaded; the button goes without it");
        return nullptr;
    }
    addChild(image);
    return image;
}

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showState();
}

void MenuItemImage::selected() {
    MenuItem::selected();
    showState();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    showState();
}

// Disabled wins over pressed, and a missing picture falls back to the normal one. Disabling the
// item in mid-press also puts the normal picture back to full scale.
void MenuItemImage::showState() {
    Sprite* shown = normal_;
    if (!isEnabled() && disabled_)
        shown = disabled_;
    else if (isEnabled() && isSelected() && selected_)
        shown = selected_;
    for (Sprite* image : {normal_, selected_, disabled_}) {
        if (image) image->setVisible(image == shown);
    }
    if (normal_)
        normal_->setScale(shown == normal_ && isEnabled() && isSelected() ? kPressedScale : 1.0f);
}

}  // namespace qe
