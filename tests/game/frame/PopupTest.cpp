#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "game/frame/BaseView.h"
#include "game/frame/MainLayer.h"
#include "game/frame/SUIADView.h"
#include "game/frame/SUIView.h"
#include "game/frame/UiLayer.h"
#include "tests/support/game/GameHarness.h"

namespace {

std::vector<std::string> touchLog;

// A popup as the game builds them: a gray layer, a full-window panel, swallowing every touch.
template <class Base>
class Popup : public Base {
public:
    static Popup* create(std::string name) {
        auto* p = qe::createAutoreleased<Popup>();
        if (p) p->name_ = std::move(name);
        return p;
    }
    void onRun() override {
        this->addGrayLayer();
        qe::Node* panel = qe::Node::create();
        panel->setContentSize({1024, 680});
        this->addChild(panel);
        this->setUINode(panel);
    }
    bool onTouchBegan(qe::Touch*, qe::Event*) override {
        touchLog.push_back(name_);
        return true;
    }

private:
    std::string name_;
};

class PopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.advance(3.5f);
        touchLog.clear();
    }
    qe::test::GameHarness game;
    UiLayer* ui = UiLayer::getInstance();
};

TEST_F(PopupTest, TheLatestPopupTakesTouchesAndThePromotionPopupComesFirst) {
    auto* first = Popup<SUIView>::create("first");
    ui->addSUINode(first, ADD_UI_SCALE);
    auto* second = Popup<SUIView>::create("second");
    ui->addSUINode(second, ADD_UI_SCALE);
    game.tapAt({500, 300});
    EXPECT_EQ(touchLog, std::vector<std::string>{"second"});
    qe::WeakRef<qe::Node> secondAlive = second;
    ui->removeSUINode(second, ADD_UI_SCALE, nullptr);
    game.advance(0.6f);
    EXPECT_EQ(secondAlive.get(), nullptr);  // removed, and nothing else held it
    game.tapAt({500, 300});
    EXPECT_EQ(touchLog.back(), "first");
    // A promotion popup opened before a later game popup is still asked first.
    auto* promo = Popup<SUIADView>::create("promo");
    ui->addSUINode(promo, ADD_UI_SCALE);
    ui->addSUINode(Popup<SUIView>::create("third"), ADD_UI_SCALE);
    game.tapAt({500, 300});
    EXPECT_EQ(touchLog.back(), "promo");
}

TEST_F(PopupTest, ClosingTwiceClosesOnceAndCallsBackOnceJustBeforeRemoval) {
    auto* popup = Popup<SUIView>::create("p");
    ui->addSUINode(popup, ADD_UI_SCALE);
    game.advance(0.6f);
    EXPECT_FLOAT_EQ(popup->getUINode()->getScale(), 1.0f);  // popped in to its own scale
    int callbacks = 0;
    bool attachedAtCallback = false;
    auto callback = [&] {
        ++callbacks;
        attachedAtCallback = popup->getParent() != nullptr;
    };
    ui->removeSUINode(popup, ADD_UI_SCALE, callback);
    ui->removeSUINode(popup, ADD_UI_SCALE, callback);
    EXPECT_TRUE(popup->getIsClose());
    game.advance(0.6f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(attachedAtCallback);
    EXPECT_EQ(ui->getChildrenCount(), 0u);
}

TEST_F(PopupTest, ChildrenPopInOneAfterAnotherAndFoldAwayLastFirst) {
    auto* popup = Popup<SUIView>::create("p");
    for (int i = 0; i < 3; ++i) popup->getUINode()->addChild(qe::Node::create());
    ui->addSUINode(popup, ADD_UI_CHILDREN);
    const auto& kids = popup->getUINode()->getChildren();
    game.advance(0.5f);
    EXPECT_FLOAT_EQ(kids[0]->getScale(), 1.0f);  // the first at once, over 0.5 s
    EXPECT_FLOAT_EQ(kids[2]->getScale(), 0.0f);  // the last waits 0.5 + 0.15 s
    game.advance(0.6f);
    EXPECT_FLOAT_EQ(kids[2]->getScale(), 1.0f);
    ui->removeSUINode(popup, ADD_UI_CHILDREN, nullptr);
    game.advance(0.3f);
    EXPECT_FLOAT_EQ(kids[2]->getScale(), 0.0f);  // the last folds first
    EXPECT_GT(kids[0]->getScale(), 0.0f);
    qe::WeakRef<qe::Node> alive = popup;
    game.advance(1.0f);
    EXPECT_EQ(alive.get(), nullptr);  // removed after (n − 2) × 0.15 + 0.8 s with n = 3
}

class Probe : public BaseView {
public:
    static Probe* create() { return qe::createAutoreleased<Probe>(); }
};

// Counts the touches it is asked about and claims none, so every listener it has is asked.
class Bystander : public BaseView {
public:
    static Bystander* create() { return qe::createAutoreleased<Bystander>(); }
    bool onTouchBegan(qe::Touch*, qe::Event*) override {
        ++asked;
        return false;
    }
    int asked = 0;
};

// A view taken out of the scene without clean-up and put back, as a reused table cell is.
TEST_F(PopupTest, AViewPutBackIntoTheSceneIsAskedAboutEachTouchOnce) {
    auto* view = Bystander::create();
    ui->addChild(view);
    for (int entry = 0; entry < 3; ++entry) {
        qe::RefPtr<BaseView> keep = view;
        view->removeFromParentAndCleanup(false);
        ui->addChild(view);
    }
    game.tapAt({500, 300});
    EXPECT_EQ(view->asked, 1);
}

// Notes what it hears of each finger ("b0" began, "m1" moved, "e0" ended, "c0" cancelled) and
// claims every touch, as a modal popup does; a screen claims them only when asked to.
template <class Base>
class FingerLog : public Base {
public:
    static FingerLog* create() { return qe::createAutoreleased<FingerLog>(); }
    bool onTouchBegan(qe::Touch* t, qe::Event*) override { return note('b', t) && claims; }
    void onTouchMoved(qe::Touch* t, qe::Event*) override { note('m', t); }
    void onTouchEnded(qe::Touch* t, qe::Event*) override { note('e', t); }
    void onTouchCancelled(qe::Touch* t, qe::Event*) override { note('c', t); }
    std::vector<std::string> heard;
    bool claims = true;

private:
    bool note(char phase, const qe::Touch* t) {
        heard.push_back(phase + std::to_string(t->getId()));
        return true;
    }
};

// A view takes one finger at a time; another finger meanwhile is held: the view does nothing with
// it, and nothing behind the view hears it.
TEST_F(PopupTest, AViewHoldsASecondFingerWithoutActingOnItOrPassingItOn) {
    qe::EventDispatcher& touches = qe::Director::getInstance().getEventDispatcher();
    auto* screen = FingerLog<BaseView>::create();
    MainLayer::getInstance()->addChild(screen);
    auto* popup = FingerLog<SUIView>::create();
    ui->addChild(popup);
    touches.touchBegan(0, {500, 300});
    touches.touchBegan(1, {100, 100});
    touches.touchMoved(1, {120, 100});
    touches.touchMoved(0, {510, 300});
    touches.touchEnded(1, {120, 100});
    touches.touchEnded(0, {510, 300});
    EXPECT_EQ(popup->heard, (std::vector<std::string>{"b0", "m0", "e0"}));
    EXPECT_TRUE(screen->heard.empty());

    // Free again once its finger is up, also while the held one is still down; a cancel frees it.
    popup->heard.clear();
    touches.touchBegan(0, {500, 300});
    touches.touchBegan(1, {100, 100});
    touches.touchEnded(0, {500, 300});
    touches.touchBegan(2, {200, 200});
    touches.cancelAllTouches();
    touches.touchBegan(3, {300, 300});
    touches.touchEnded(3, {300, 300});
    EXPECT_EQ(popup->heard, (std::vector<std::string>{"b0", "e0", "b2", "c2", "b3", "e3"}));

    // A touch the view does not take leaves it free; one it takes while out of the scene and
    // back (its end never came) does not keep it busy.
    popup->removeFromParent();
    screen->heard.clear();
    screen->claims = false;
    touches.touchBegan(0, {500, 300});
    touches.touchBegan(1, {100, 100});
    screen->claims = true;
    touches.touchBegan(2, {200, 200});
    {
        qe::RefPtr<BaseView> keep = screen;
        screen->removeFromParentAndCleanup(false);
        MainLayer::getInstance()->addChild(screen);
    }
    touches.touchBegan(3, {300, 300});
    touches.touchEnded(3, {300, 300});
    touches.cancelAllTouches();
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"b0", "b1", "b2", "b3", "e3"}));
}

TEST_F(PopupTest, HitTestsSkipHiddenUsedUpAndHiddenParentNodes) {
    Probe* view = Probe::create();
    qe::Director::getInstance().getRunningScene()->addChild(view);
    qe::Node* parent = qe::Node::create();
    view->addChild(parent);
    qe::Node* node = qe::Node::create();
    node->setContentSize({100, 100});
    node->setPosition(200, 200);
    parent->addChild(node);
    struct Case {
        const char* what;
        bool visible, parentVisible;
        uint8_t opacity;
        bool hit;
    };
    const Case cases[] = {{"plain", true, true, 255, true},
                          {"placeholder at opacity 1", true, true, 1, true},
                          {"used up", true, true, 0, false},
                          {"hidden", false, true, 255, false},
                          {"under a hidden parent", true, false, 255, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        node->setVisible(c.visible);
        parent->setVisible(c.parentVisible);
        node->setOpacity(c.opacity);
        EXPECT_EQ(view->getIsClickNode(node, {250, 250}), c.hit);
        EXPECT_EQ(view->getIsClickNodeRect(node, {330, 250}, 70), c.hit);  // square reaches x = 295
    }
    EXPECT_FALSE(view->getIsClickNode(nullptr, {250, 250}));
    node->setVisible(true);
    parent->setVisible(true);
    node->setOpacity(255);
    EXPECT_FALSE(view->getIsClickNode(node, {320, 250}));
    EXPECT_FALSE(view->getIsClickNodeRect(node, {340, 250}, 70));
}

TEST_F(PopupTest, OnPlayEffectPlaysAtMostOncePerHalfSecondAndNotInTheFirstHalfSecond) {
    Probe* view = Probe::create();
    qe::Director::getInstance().getRunningScene()->addChild(view);
    game.audio().clear();
    std::vector<int> playedOnFrame;
    for (int frame = 1; frame <= 72; ++frame) {  // 1.2 s, asked every frame
        const auto before = game.audio().calls().size();
        view->onPlayEffect("click_btn.mp3");
        if (game.audio().calls().size() > before) playedOnFrame.push_back(frame);
        game.advance(1.0f / 60);
    }
    // Ten 0.05 s ticks come after 30 frames; then the count starts again from 0.
    EXPECT_EQ(playedOnFrame, (std::vector<int>{31, 61}));
}

TEST_F(PopupTest, TheShadowIsTheSiblingNamedYingziWithTheSameTag) {
    Probe* view = Probe::create();
    qe::Node* tray = qe::Node::create();
    view->addChild(tray);
    qe::Node* item = qe::Node::create();
    tray->addChild(item, 0, 2);
    qe::Node* otherShadow = qe::Node::create();
    tray->addChild(otherShadow, 0, "yingzi");
    otherShadow->setTag(1);
    qe::Node* shadow = qe::Node::create();
    tray->addChild(shadow, 0, "yingzi");
    shadow->setTag(2);
    EXPECT_EQ(view->getYingZi(item), shadow);
    EXPECT_EQ(view->getYingZi(otherShadow), otherShadow);  // its own tag: itself
    EXPECT_EQ(view->getYingZi(nullptr), nullptr);
    view->removeFromParent();
}

}  // namespace
