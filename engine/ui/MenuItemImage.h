#pragma once
// A menu button drawn from pictures: normal, pressed and disabled, with a press feedback.
//
// While pressed it shows the selected picture, or, without one, the normal picture shrunk a
// little. The pictures are children centred in the item, so the press feedback never fights the
// actions that move, scale or turn the item itself.

#include <string>

#include "engine/ui/MenuItem.h"

namespace qe {

class Sprite;

class MenuItemImage : public MenuItem {
public:
    // The normal picture's scale while pressed, when there is no selected picture.
    static constexpr float kPressedScale = 0.9f;

    // Empty names mean no such picture. A picture that cannot be loaded is logged and left out;
    // without a normal picture the item has no size and is never hit.
    static MenuItemImage* create(const std::string& normal, const std::string& selected = "",
                                 const std::string& disabled = "", Callback callback = {}) {
        return createAutoreleased<MenuItemImage>(normal, selected, disabled, std::move(callback));
    }
    static MenuItemImage* create(const std::string& normal, Callback callback) {
        return create(normal, "", "", std::move(callback));
    }
    using MenuItem::init;
    bool init(const std::string& normal, const std::string& selected, const std::string& disabled,
              Callback callback);
    const char* getTypeName() const override { return "menuitemimage"; }

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return selected_; }
    Sprite* getDisabledImage() const { return disabled_; }

private:
    Sprite* addImage(const std::string& file);
    void showState();

    // Children of this item.
    Sprite* normal_ = nullptr;
    Sprite* selected_ = nullptr;
    Sprite* disabled_ = nullptr;
};

}  // namespace qe
