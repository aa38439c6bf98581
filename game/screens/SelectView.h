#pragma once
// Scene 3: the invitation, the choice of the boy or the girl by a flag, and the chosen character's
// three-panel comic that leads to its map.

#include <functional>

#include "game/frame/BaseView.h"

// A node answers a tap only at opacity 255; a tap sets it to 254, so nothing is used twice and
// only one flag is ever chosen per visit.
class SelectView : public BaseView {
public:
    static SelectView* create() { return qe::createAutoreleased<SelectView>(); }

    void onRun() override;
    void addren();
    void addDuiHua();
    void removeDuiHua();
    void addFlag();
    void addManHua1();
    void removeManHua1();
    void addManHua2();
    void removeManHua2();
    void addManHua3();
    void removeManHua3();

    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void onTouchEnded(qe::Touch* touch, qe::Event* event) override;

private:
    // The comic strip of the selected role: "manhua_nan" for the boy, "manhua_nv" otherwise.
    qe::Node* getManHua() const;
    // Shows the panel and pops in its bubble, each after its delay.
    void showPanel(int panel, float panelDelay, float bubbleDelay);
    // Shrinks the bubble of the panel, then calls next.
    void hideBubble(int panel, std::function<void()> next);
    void chooseFlag(qe::Node* flag);
};
