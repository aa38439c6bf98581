#pragma once
// The modal prompt that no rewarded video is ready yet; its "ok" button closes it.

#include "game/frame/SUIView.h"

class VideoFailView : public SUIView {
public:
    static VideoFailView* create() { return qe::createAutoreleased<VideoFailView>(); }

    void onRun() override;
    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void onTouchEnded(qe::Touch* touch, qe::Event* event) override;
};
