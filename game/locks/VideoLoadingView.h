#pragma once
// The spinning prompt shown while the host plays a rewarded video; nothing below it can be
// touched until the lock manager removes it at the video's close.

#include "game/frame/SUIView.h"

class VideoLoadingView : public SUIView {
public:
    static VideoLoadingView* create() { return qe::createAutoreleased<VideoLoadingView>(); }

    void onRun() override;
    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
};
