#pragma once
// The carousel ride: the couple circles past on their horses; every tap on a rider fills the love
// meter and brings the two hearts closer, and at 40 taps hearts burst and the stage ends.

#include <string>

#include "game/frame/BaseView.h"

// Works on a NanXuanZhuanMuMaView, whose step 7 it enters 2 s after the 40th tap. The horses are
// looked for at any depth of "nan1_youxi.csb": where they sit decides where they cross the
// screen. A ride without riders to tap is won at once, so the stage still ends.
class NanXuanZhuanMuMaYouXiView : public BaseView {
public:
    static NanXuanZhuanMuMaYouXiView* create() {
        return qe::createAutoreleased<NanXuanZhuanMuMaYouXiView>();
    }

    // The taps that win the ride.
    static constexpr int kWinCount = 40;

    void onRun() override;
    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void onTouchEnded(qe::Touch* touch, qe::Event* event) override;

    // The saddles chosen on the carousel, on the riders' horses.
    void addMaAnDress();
    // Every part of every horse bobs, each horse at its own pace; then the circling starts.
    void addMuMaRenAction();
    // A tapping pointer inside the node, travelling with it.
    void addHead(qe::Node* node);
    // One pass of the five horses across the screen, again every 7.5 s.
    void addMuMaAction();
    // The meter and the hearts for the tap count; the burst and the stage's end at the win.
    void changeJinDu();

    virtual int getTapCount() const { return tapCount_; }
    // The first node of that name at any depth of the ride's scene, or null.
    qe::Node* findDeep(const std::string& name) const;

private:
    // Horse "muma" + k, or null.
    qe::Node* getMuMa(int k) const;
    bool getHasRider() const;

    int tapCount_ = 0;
};
