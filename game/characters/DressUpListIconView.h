#pragma once
// One item of a dress-up list: chosen, it sets its kind's property in the play state and the
// figure on the screen puts it on with a sparkle; the eraser (item 0) sets the kind's eraser value.

#include "game/widgets/ListIconView.h"

// The icon's style is its garment kind and its list a DressUpListView, a child of the screen.
class DressUpListIconView : public ListIconView {
public:
    void onClick() override;
};
