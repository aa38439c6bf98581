#pragma once
// The home screen's promotion strip: the more-apps button with its twirling star, and a few
// apps that wobble in turn.

#include "game/promo/KVAppBaseNoSUIView.h"

class KVAppHomeView : public KVAppBaseNoSUIView {
public:
    static KVAppHomeView* create() { return qe::createAutoreleased<KVAppHomeView>(); }

    void onRun() override;
    // The strip unfolds after 1.5 s, then its apps start wobbling.
    void addComeAction() override;
    // One random slot that shows an app wobbles, then, a second later, the next.
    void addAction();
    // The star around the more-apps button moves on to its next picture every 0.5 s.
    void addGunDongAction();
    // Also when the widget comes back after its scene was torn down (the button layer outlives
    // a run of the game), which stopped the star.
    void onEnter() override;

    // "app_btn" opens the app wall; a slot opens its app.
    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void onTouchEnded(qe::Touch* touch, qe::Event* event) override;

    int getGunDongIndex() const { return gunDongIndex_; }

protected:
    // The more-apps button's picture for the language code: Chinese or English.
    static const char* buttonImage();

private:
    void scheduleGunDong();

    int gunDongIndex_ = 0;
};
