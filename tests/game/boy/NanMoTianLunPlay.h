#pragma once
// Plays the Ferris-wheel picnic as a child would: the stage built by the scene switcher, taps and
// drags of the finger, and the fruit-salad popup either on the stage or on a plain view.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/Window.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "game/boy/NanMoTianLunCaiDanView.h"
#include "game/boy/NanMoTianLunSelectView.h"
#include "game/boy/NanMoTianLunShuiGuoView.h"
#include "game/boy/NanMoTianLunView.h"
#include "game/frame/MainLayer.h"
#include "game/frame/ScreenManager.h"
#include "game/fx/EffectLayer.h"
#include "tests/support/game/GameHarness.h"

namespace nanmotianlun {

constexpr float kFrame = 1.0f / 60;
// Where the dragged copies act, as a share of the copy's size up and left of the finger.
constexpr float kToolTip = 0.3f;
constexpr float kPouringTip = 0.8f;

inline qe::Node* named(const qe::Node* parent, const std::string& name, int tag = -1) {
    if (!parent) return nullptr;
    for (qe::Node* child : parent->getChildren()) {
        if (child->getName() == name && (tag < 0 || child->getTag() == tag)) return child;
    }
    return nullptr;
}

// The index-th (from 0) child of parent with that name.
inline qe::Node* nth(const qe::Node* parent, const std::string& name, std::size_t index) {
    if (!parent) return nullptr;
    for (qe::Node* child : parent->getChildren()) {
        if (child->getName() != name) continue;
        if (index == 0) return child;
        --index;
    }
    return nullptr;
}

// The last node below root (depth first) that was loaded from the scene file, or null.
inline qe::Node* loadedFrom(qe::Node* root, const std::string& file) {
    if (!root) return nullptr;
    qe::Node* found = root->getSourceFile() == file ? root : nullptr;
    for (qe::Node* child : root->getChildren()) {
        if (qe::Node* deeper = loadedFrom(child, file)) found = deeper;
    }
    return found;
}

inline std::string imageOf(const qe::Node* node) {
    auto* sprite = dynamic_cast<const qe::Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->getFileName() : "";
}

inline qe::EventDispatcher& touches() {
    return qe::Director::getInstance().getEventDispatcher();
}

inline qe::Vec2 centreOf(const qe::Node* node) {
    return node->getWorldBoundingBox().center();
}

class NanMoTianLunPlay : public ::testing::Test {
protected:
    void SetUp() override { game.advance(4); }  // past the logo, home settled

    // On a window of that size, before anything is built on it.
    void resize(int w, int h) {
        game.app().getWindow()->setSize(w, h);
        ASSERT_EQ(qe::Director::getInstance().getWinSize(), (qe::Size{float(w), float(h)}));
    }

    // Scene 9 through the scene switcher, built, with its colour popup popped in and the loading
    // cover gone.
    void openStage() {
        ScreenManager::getInstance()->changeScene(SCENE_MOTIANLUN, true);
        game.advance(1.3f + kFrame);
        stage = dynamic_cast<NanMoTianLunView*>(MainLayer::getInstance()->getUINode());
        ASSERT_NE(stage, nullptr);
        game.advance(1.7f);
        ASSERT_EQ(stage->getStep(), MOTIANLUN_STEP_SELECT);
    }

    qe::Node* ui(const std::string& name) const { return named(stage->getUINode(), name); }
    qe::Node* table(const std::string& name) const { return named(ui("zhuozi"), name); }
    qe::Node* place(std::size_t i) const { return nth(table("cai"), "panzi", i); }
    qe::Node* plate(std::size_t i) const { return nth(ui("shangcai"), "panzi", i); }
    qe::Node* glass(int n) const {
        qe::Node* cup = table("jiu" + std::to_string(n));
        return cup && !cup->getChildren().empty() ? cup->getChildren().front() : nullptr;
    }
    qe::Node* wine(int n) const { return named(table("jiu" + std::to_string(n)), "jiu"); }

    // The stage's open popup of that kind, or null.
    template <class Popup>
    Popup* popup() const {
        for (qe::Node* child : stage->getChildren()) {
            if (auto* found = dynamic_cast<Popup*>(child)) return found;
        }
        return nullptr;
    }
    template <class Popup>
    qe::Node* part(const std::string& name, int tag = -1) const {
        Popup* open = popup<Popup>();
        return open ? named(open->getUINode(), name, tag) : nullptr;
    }

    static qe::Sprite* copy() {
        return EffectLayer::getInstance()->getChildByName<qe::Sprite>("drop_view");
    }
    // Where the finger must be for the dragged copy to act at tip.
    static qe::Vec2 fingerFor(qe::Vec2 tip, float share) {
        qe::Sprite* floating = copy();
        const qe::Size size = floating->getContentSize();
        return {tip.x + share * size.width * floating->getScaleX(),
                tip.y - share * size.height * floating->getScaleY()};
    }

    // Picks the item up, lets its copy spring to size, carries it in six moves so that its work
    // point ends on target, lifts, and waits for the flight home.
    void carry(qe::Node* item, qe::Node* target, float share = kToolTip) {
        ASSERT_NE(item, nullptr);
        ASSERT_NE(target, nullptr);
        const qe::Vec2 from = centreOf(item);
        touches().touchBegan(0, from);
        game.advance(0.55f);
        ASSERT_NE(copy(), nullptr) << item->getName() << " was not picked up";
        const qe::Vec2 to = fingerFor(centreOf(target), share);
        for (int i = 1; i <= 6; ++i) {
            touches().touchMoved(0, from + (to - from) * (i / 6.0f));
            game.advance(kFrame);
        }
        touches().touchEnded(0, to);
        game.advance(0.35f);
    }

    // Plays the stage correctly from where it stands until it waits in step, with dishes 1, 3
    // and 5 and the fruits 1, 3 and 5.
    void playUntil(MOTIANLUN_STEP step) {
        auto due = [&](int now) { return step > now && stage->getStep() == now; };
        if (due(MOTIANLUN_STEP_SELECT)) {
            game.tap(part<NanMoTianLunSelectView>("yanse", 2));
            game.advance(0.5f + 0.55f);
        }
        if (due(MOTIANLUN_STEP_NAN)) {
            game.tap(named(ui("nan"), "shenti"));
            game.advance(0.55f);
        }
        if (due(MOTIANLUN_STEP_GIRL)) {
            game.advance(0.5f);
            game.tap(named(ui("girl"), "shenti"));
            game.advance(0.55f + 0.5f);
        }
        if (due(MOTIANLUN_STEP_CAIDAN)) {
            for (int dish : {1, 3, 5}) game.tap(part<NanMoTianLunCaiDanView>("cai", dish));
            game.tap(part<NanMoTianLunCaiDanView>("sure"));
            game.advance(0.55f + 1);
        }
        if (due(MOTIANLUN_STEP_CAI)) {
            for (std::size_t i = 0; i < 3; ++i) carry(plate(i), place(i));
            game.advance(0.5f);
        }
        if (due(MOTIANLUN_STEP_JIU)) {
            carry(table("jiuping"), glass(1), kPouringTip);
            game.advance(1);
            carry(table("jiuping"), glass(2), kPouringTip);
            game.advance(1);
        }
        if (due(MOTIANLUN_STEP_SHENGKONG)) game.advance(2.5f);
        if (due(MOTIANLUN_STEP_CHI)) {
            for (int round = 0; round < 2; ++round) {
                for (std::size_t i = 0; i < 3; ++i) game.tap(place(i));
                game.advance(2.6f);
            }
        }
        if (due(MOTIANLUN_STEP_XIANGFA)) {
            game.tap(ui("xiangfa"));
            game.advance(0.6f);
        }
        if (due(MOTIANLUN_STEP_SHUIGUO)) {
            salad = popup<NanMoTianLunShuiGuoView>();
            ASSERT_NE(salad, nullptr);
            makeSalad();
            game.advance(2.6f);
        }
        ASSERT_EQ(stage->getStep(), step);
    }

    // The fruit-salad popup on a plain view, open and settled.
    void openSaladOnPlainView() {
        host = qe::createAutoreleased<BaseView>();
        MainLayer::getInstance()->addUINode(host);
        salad = NanMoTianLunShuiGuoView::create();
        ASSERT_NE(salad, nullptr);
        host->addChild(salad);
        game.advance(0.6f);
    }

    qe::Node* fruit(const std::string& name, int tag = -1) const {
        return named(salad->getUINode(), name, tag);
    }
    qe::Node* choice(int tag) const { return named(fruit("shuiguo"), "shuiguo", tag); }
    qe::Node* onBoard(int tag) const { return named(fruit("shuiguo_qie"), "shuiguo", tag); }
    qe::Node* line(int tag, int n) const {
        return named(onBoard(tag), "xuxian" + std::to_string(n));
    }

    // Puts a free fruit on the board; the knife comes in.
    void placeFruit(int tag) {
        carry(choice(tag), fruit("panzi"));
        game.advance(0.5f);
    }
    // The knife picked up, its cutting point drawn along the dashed line in steps moves, then
    // released when asked.
    void stroke(qe::Node* dashes, int steps = 8, bool release = true) {
        ASSERT_NE(dashes, nullptr);
        qe::Node* knife = fruit("dao");
        const qe::Vec2 from = centreOf(knife);
        touches().touchBegan(0, from);
        game.advance(0.55f);
        ASSERT_NE(copy(), nullptr) << "the knife was not picked up";
        // Within the line's own box, low on it, so that a line crossing it is not met.
        const qe::Rect box = dashes->getWorldBoundingBox();
        const float y = box.getMinY() + 0.3f * box.size.height;
        const qe::Vec2 left{box.getMinX() + 4, y};
        const qe::Vec2 right{box.getMaxX() - 4, y};
        qe::Vec2 finger;
        for (int i = 0; i <= steps; ++i) {
            finger = fingerFor(left + (right - left) * (float(i) / steps), kPouringTip);
            touches().touchMoved(0, finger);
            game.advance(kFrame);
        }
        if (!release) return;
        touches().touchEnded(0, finger);
        game.advance(0.35f);
    }
    // Cuts every dashed line of the fruit on the board and releases the knife.
    void cutFruit(int tag) {
        stroke(line(tag, 1));
        if (line(tag, 2)) stroke(line(tag, 2));
    }
    // Fruits 1, 3 and 5 into a salad, dressed and stirred; its last 2 s are left to the caller.
    void makeSalad() {
        for (int tag : {1, 3, 5}) {
            placeFruit(tag);
            cutFruit(tag);
        }
        game.advance(0.5f);
        carry(fruit("shuiguo_pian"), fruit("wan"));
        game.advance(1);
        carry(fruit("shala"), fruit("wan"));
        game.advance(2 + 0.6f);
        carry(fruit("shaozi"), fruit("wan"));
    }

    qe::test::GameHarness game;
    NanMoTianLunView* stage = nullptr;
    BaseView* host = nullptr;
    NanMoTianLunShuiGuoView* salad = nullptr;
};

}  // namespace nanmotianlun
