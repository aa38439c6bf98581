#pragma once
// The carousel's repair popup: the broken gears tapped away, new gears dragged from a tray into
// the slots with their tags, every joint oiled with the oil can.

#include <string>
#include <vector>

#include "game/widgets/DropView.h"

class NanXuanZhuanMuMaXiuLiToolView;

// Opacity is the popup's memory: a broken gear at 255 is still in its slot, 254 is on its way
// out; an oiling point at 255 is dry, 0 oiled. The oiling points show only while the can is
// held. A frame without slots, or a tray without gears, passes straight on to the oiling; without
// an oil can the repair is done once the gears are in.
class NanXuanZhuanMuMaXiuLiView : public DropView {
public:
    static NanXuanZhuanMuMaXiuLiView* create() {
        return qe::createAutoreleased<NanXuanZhuanMuMaXiuLiView>();
    }

    void onRun() override;
    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void onTouchMoved(qe::Touch* touch, qe::Event* event) override;
    void onTouchEnded(qe::Touch* touch, qe::Event* event) override;

    // The oil can slides in and rocks.
    void addYou();

    NanXuanZhuanMuMaXiuLiToolView* getToolView() const { return toolView_; }

private:
    // The frame's children of that name: its slots "chilun" or its oiling points "quan".
    std::vector<qe::Node*> getKuang(const std::string& name) const;
    // No slot holds a broken gear any more.
    bool getIsHuaiGone() const;
    // The tray of new gears comes, or the oil can when there is nothing to put in.
    void addToolAction();
    void onOil(const qe::Vec2& spout);
    void addOilDrop(qe::Node* point);
    // The repair is done: the stage closes the popup and lights the lamps.
    void onXiuLiEnd();

    // A child of this popup, which it outlives.
    NanXuanZhuanMuMaXiuLiToolView* toolView_ = nullptr;
};
