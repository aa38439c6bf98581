#pragma once
// Scene 9, the boy's Ferris-wheel picnic: the wheel's colour, the couple seated in the cabin, three
// dishes carried to the table, wine poured, the cabin rising, six bites and the fruit salad.

#include <vector>

#include "game/widgets/DropView.h"

enum MOTIANLUN_STEP {
    MOTIANLUN_STEP_START = 1,
    MOTIANLUN_STEP_SELECT = 2,     // the colour popup is open
    MOTIANLUN_STEP_NAN = 3,        // the boy walks in; tapping him seats him
    MOTIANLUN_STEP_GIRL = 4,       // the girl walks in; tapping her seats her
    MOTIANLUN_STEP_CAIDAN = 5,     // the menu popup is open
    MOTIANLUN_STEP_CAI = 6,        // plates are carried from the cart to the table
    MOTIANLUN_STEP_JIU = 7,        // wine is poured into both glasses
    MOTIANLUN_STEP_SHENGKONG = 8,  // the cabin rises through the clouds
    MOTIANLUN_STEP_CHI = 9,        // the dishes on the table are eaten
    MOTIANLUN_STEP_XIANGFA = 10,   // the boy thinks of dessert
    MOTIANLUN_STEP_SHUIGUO = 11,   // the fruit-salad popup is open
    MOTIANLUN_STEP_END = 12,
};

// Node opacity is the stage's memory: a figure tapped goes to 254 while it fades to its seat, a
// table place waits at 1 until a plate is served onto it (255), a plate served goes to 0, a dish
// bitten is at 254 and fading until it is whole again, and a glass's wine is 0 until poured.
class NanMoTianLunView : public DropView {
public:
    static NanMoTianLunView* create() { return qe::createAutoreleased<NanMoTianLunView>(); }

    void onRun() override;
    bool onTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void onTouchMoved(qe::Touch* touch, qe::Event* event) override;
    void onTouchEnded(qe::Touch* touch, qe::Event* event) override;

    // The four eyelids of the standing and the seated couple blink for ever.
    void onEye();
    // Entering the current step again does nothing, so no step runs twice.
    void changeStep(MOTIANLUN_STEP step);
    void addNanGoAction();
    void addGirlGoAction();
    void addNanShangZhuoAction();
    void addGirlShangZhuoAction();
    void addCaiBanAction();
    void removeCaiBanAction();
    void addJiuAction();
    // Pours wine into glass 1 or 2.
    void addDaoJiuAction(int glass);
    void addShengKongAction();
    void addXiangFaAction();
    // The wheel in the colour chosen in the colour popup.
    void addMoTianLun(int colour);
    // The chosen dishes on the cart's plates, the i-th tag on the i-th plate.
    void addCai(const std::vector<int>& tags);
    // The eating meter shows the bites; the sixth ends the meal.
    void changeJinDu();

    // The Ferris-wheel stage a popup was opened on; null (logged) when there is none.
    static NanMoTianLunView* getStageOf(const qe::Node* popup);
    // Closes one of the stage's popups; once it has shrunk away the stage enters next.
    void removePopup(BaseView* popup, MOTIANLUN_STEP next);

    virtual int getStep() const { return step_; }
    int getBites() const { return bites_; }

private:
    // The child of the table "zhuozi" with that name, or null.
    qe::Node* getZhuoZiChild(const char* name) const;
    // The figure walks in from offset and, once there, shows where to tap it.
    void addGoAction(const char* figure, float offset);
    // The standing figure fades while its seated self appears; then the stage enters next.
    void addShangZhuoAction(const char* figure, MOTIANLUN_STEP next);
    // Serves the dragged plate onto the first empty table place under point; true when served.
    bool onServe(qe::Node* plate, const qe::Vec2& point);
    // Every plate is on the table, or the table has no empty place left for the rest.
    bool getIsServed() const;
    void onPour(const qe::Vec2& point);
    // A whole dish on the table eaten: the meter moves on and the dish comes back after a while.
    void onBite(qe::Node* place);
    void startDrag(qe::Node* node, qe::Touch* touch, const std::string& image);

    int step_ = MOTIANLUN_STEP_START;
    int bites_ = 0;
};
