#pragma once
// Scene 8, the boy's carousel: the couple asks for help, the player wipes the carousel clean,
// repairs its machinery, lights its lamps, picks a saddle for each of two horses and rides.

#include <functional>
#include <string>

#include "game/widgets/DropView.h"

enum XUANZHUANMUMA_STEP {
    XUANZHUANMUMA_STEP_START = 1,   // the couple enters and speaks
    XUANZHUANMUMA_STEP_MAOJIN = 2,  // the towel wipes the dirt spots
    XUANZHUANMUMA_STEP_XIULI = 3,   // the repair popup is open
    XUANZHUANMUMA_STEP_MAAN1 = 4,   // the lamps are lit; the first horse's saddle
    XUANZHUANMUMA_STEP_MAAN2 = 5,   // the second horse's saddle
    XUANZHUANMUMA_STEP_YOUXI = 6,   // the ride game
    XUANZHUANMUMA_STEP_END = 7,
};

// A dirt spot's opacity is its dirt: every towel move over it wipes 5 off, and below 6 it is
// clean (0), which no hit test finds any more. A speech bubble drops to 254 once tapped, so it
// reacts once. A part of "nan1.csb" that is missing is reported when the stage is built, and the
// step that needs it is passed over, so the stage still plays to its end.
class NanXuanZhuanMuMaView : public DropView {
public:
    static NanXuanZhuanMuMaView* create() { return qe::createAutoreleased<NanXuanZhuanMuMaView>(); }

    void onRun() override;
    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void onTouchMoved(qe::Touch* touch, qe::Event* event) override;
    void onTouchEnded(qe::Touch* touch, qe::Event* event) override;

    // The couple slides in and the first bubble pops in.
    void addRen();
    // The couple's eyelids blink for ever, each at its own pace.
    void onEye();
    // Entering the current step again does nothing, so no step runs twice.
    void changeStep(int step);
    void addMaoJin();
    // The white flash that hides the stage and opens the ride game.
    void addYouXi();
    void addDuiHua1();
    void removeDuiHua1();
    void addDuiHua2();
    void removeDuiHua2();
    // The couple leaves to the right; then the towel comes.
    void removeRen();
    // The saddle chosen for the horse of the current step, with a sparkle.
    void addMaAnDress();

    virtual int getStep() const { return step_; }

    // The picture of saddle number n, as the carousel and the ride put it on a horse.
    static std::string getMaAnImage(int n);

private:
    // The carousel's horse "muma1" or "muma2", or null.
    qe::Node* getMuMa(int horse) const;
    // The saddle the current saddle step waits for, or null.
    qe::Node* getStepMaAn() const;
    // The saddle chooser on the stage, or null.
    qe::Node* getMaAnView() const;
    // A speech bubble pops in; without it, what would follow it comes at once.
    void showDuiHua(const char* name, const std::function<void()>& instead);
    // A speech bubble pops out, then what follows it.
    void hideDuiHua(const char* name, std::function<void()> then);
    bool onTouchMaoJin(qe::Touch* touch);
    void onWipe(const qe::Vec2& point);
    void onReleaseMaoJin();
    void addXiuLi();
    void addMaAnHead();
    // Opens the saddle chooser; one that has nothing to choose is passed over.
    void addMaAnView();

    int step_ = XUANZHUANMUMA_STEP_START;
};
