#pragma once
// Scene 5, the girl's café: two guests order coffee in turn, drink what was made for them and
// close the stage with two speech bubbles.

#include "game/frame/BaseView.h"

enum KAFEI_STEP {
    KAFEI_STEP_START = 1,
    KAFEI_STEP_WISH1 = 2,
    KAFEI_STEP_MAKING1 = 3,
    KAFEI_STEP_WISH2 = 4,
    KAFEI_STEP_MAKING2 = 5,
    KAFEI_STEP_CUP1 = 6,
    KAFEI_STEP_CUP2 = 7,
    KAFEI_STEP_FINISHED = 8,
};

class NvKaFeiView : public BaseView {
public:
    static NvKaFeiView* create() { return qe::createAutoreleased<NvKaFeiView>(); }

    void onRun() override;
    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void onTouchEnded(qe::Touch* touch, qe::Event* event) override;

    // Entering the current step again does nothing, so no step runs twice.
    void changeStep(int step);
    // Serves the coffee the popup has just made to the guest whose order it was.
    void addZhiZuoEnd();
    // The first or second guest drinks her served cup.
    void addHe1Action();
    void addHe2Action();
    void addDuiHua1();
    void removeDuiHua1();
    void addDuiHua2();
    void removeDuiHua2();

    virtual int getStep() const { return step_; }

private:
    // The new order of the guest whose bubble was tapped, drawn into the play state.
    static void drawOrder();
    // guest 1 or 2: hides the cup, plays her drinking animation, then moves on to next.
    void addHeAction(int guest, int next);
    void onFinishStage();

    int step_ = KAFEI_STEP_START;
    // The 3 s of "duihua2" and a tap on it both end the stage; the first of them wins.
    bool finished_ = false;
};
