#pragma once
// The fruit-salad popup of the Ferris-wheel stage: three fruits cut on the board along their
// dashed lines, their slices tipped into the bowl, dressing poured and the salad stirred.

#include <vector>

#include "game/widgets/DropView.h"

// Node opacity is the popup's memory: the board is free at 255 and taken at 254; a board fruit is
// 0 (away), 100 (the preview of the fruit being dragged) or 255 (lying on the board); a fruit
// choice, the slices, the dressing bottle and the spoon go to 0 once used, and the knife once the
// third fruit is cut.
class NanMoTianLunShuiGuoView : public DropView {
public:
    static NanMoTianLunShuiGuoView* create() {
        return qe::createAutoreleased<NanMoTianLunShuiGuoView>();
    }

    void onRun() override;
    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void onTouchMoved(qe::Touch* touch, qe::Event* event) override;
    void onTouchEnded(qe::Touch* touch, qe::Event* event) override;

    // The knife comes in, when it is not there yet.
    void addDao();
    void addWan();
    void addWanCenter();
    void addShaLa();
    void addShaLaAction();
    void addShaoZi();
    void addShaoZiAction();

    // The tags of the fruits cut completely, in order.
    const std::vector<int>& getCutFruits() const { return cutFruits_; }

private:
    // The board fruit of that kind, or null.
    qe::Node* getBoardFruit(int tag) const;
    // The fruit of that kind on the board at opacity 100, showing its uncut parts.
    void addPreview(int tag);
    void onPlaceFruit(qe::Node* fruit, const qe::Vec2& point);
    void onCut(const qe::Vec2& point);
    // Ends the knife's stroke: every fruit on the board with no dashed line left is done.
    void onFinishCuts();
    // The dragged tool taken by the bowl when point lies on it; true when taken.
    bool onDropInWan(qe::Node* tool, const qe::Vec2& point);
    // Shows a tool from the right, shaking once it is in when asked.
    void addTool(qe::Node* tool, bool shake);
    void startDrag(qe::Node* node, qe::Touch* touch);
    void onClose();

    std::vector<int> cutFruits_;
    int knifeToggle_ = 0;
};
