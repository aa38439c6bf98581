#pragma once
// The maps' promotion strip: one app in a rocking frame, a new random one every 5 s.

#include "game/promo/KVAppBaseNoSUIView.h"

class KVAppDiTuView : public KVAppBaseNoSUIView {
public:
    static KVAppDiTuView* create() { return qe::createAutoreleased<KVAppDiTuView>(); }

    void onRun() override;
    // Refills the strip, and again 5 s later, for ever.
    void addAction();

    // A touch on the strip counts while its slot shows an app; the release opens that app.
    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void onTouchEnded(qe::Touch* touch, qe::Event* event) override;

private:
    // The strip's first slot, or null.
    qe::Node* getFirstSlot() const;
};
