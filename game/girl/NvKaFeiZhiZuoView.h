#pragma once
// The café's coffee-making popup: one guest's order made in eight steps of drags onto a cup.

#include <functional>
#include <string>

#include "game/widgets/DropView.h"

enum ZHIZUO_STEP {
    ZHIZUO_STEP_START = 1,
    ZHIZUO_STEP_BEIZI = 2,     // choose the cup of the ordered kind
    ZHIZUO_STEP_KAFEIDOU = 3,  // beans of the ordered colour into the grinder
    ZHIZUO_STEP_MOFEN = 4,     // switch the grinder on
    ZHIZUO_STEP_FEN = 5,       // the ground powder into the cup
    ZHIZUO_STEP_SHUI = 6,      // water
    ZHIZUO_STEP_NIUNAI = 7,    // the milk jug with the ordered pattern
    ZHIZUO_STEP_SHAOZI = 8,    // any spoon
    ZHIZUO_STEP_END = 9,
};

// Node opacity is the popup's memory: the cup place and its images wait at 1 (hit-testable but
// unseen) until filled (255), the grinder drops to 254 once it holds beans, and a tool that has
// been used goes to 0 so it cannot be picked up again. Only matching tags are accepted; anything
// else simply flies back.
class NvKaFeiZhiZuoView : public DropView {
public:
    static NvKaFeiZhiZuoView* create() { return qe::createAutoreleased<NvKaFeiZhiZuoView>(); }

    void onRun() override;
    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void onTouchMoved(qe::Touch* touch, qe::Event* event) override;
    void onTouchEnded(qe::Touch* touch, qe::Event* event) override;

    // Entering the current step again does nothing: the pouring call-backs rely on it.
    void changeStpe(ZHIZUO_STEP step);
    void addXuQiu();
    void addKaFei();
    // The cup place's cup of the ordered kind, or null when the scene file has none.
    qe::Node* getBeiZi() const;

    void addBeiZiAction();
    void addKaFeiDouAction();
    void removeKaFeiDouAction();
    void addMoFenAction();
    void addShuiAction();
    void addHuaWenAction();
    void addShaoZiAction();

    void addDaoKaFeiDouAction(int kind);
    void addDaoFenAction();
    void addDaoShuiAction();
    void addDaoNaiAction();

    virtual int getStep() const { return step_; }

private:
    // Tries the drop of the dragged tool at point; true when it was taken.
    bool onDropAccept(qe::Node* node, const qe::Vec2& point);
    void startDrag(qe::Node* node, qe::Touch* touch);
    // A 1 s pouring animation in the popup's panel with its sound looping (addPanelAnimation).
    qe::Node* addPour(const std::string& file, const std::string& loop, std::function<void()> then);

    int step_ = ZHIZUO_STEP_START;
};
