#pragma once
// Base of the game's popups: its touch listener ranks ahead of every popup opened before it.

#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "game/frame/BaseView.h"

class SUIView : public BaseView {
public:
    void onEnter() override;
    void onExit() override;

protected:
    // Registers the view's listener at base − (popups opened since the scene change).
    void enterWithPriorityBase(int base);

private:
    qe::RefPtr<qe::EventListener> listener_;
};
