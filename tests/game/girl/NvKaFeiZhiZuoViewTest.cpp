#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "game/frame/MainLayer.h"
#include "game/fx/EffectLayer.h"
#include "game/fx/SoundManager.h"
#include "game/girl/NvKaFeiView.h"
#include "game/girl/NvKaFeiZhiZuoView.h"
#include "game/state/DataManager.h"
#include "tests/support/game/GameHarness.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// A tool's tip lies this share of the dragged copy's size up and left of the finger.
constexpr float kTipShare = 0.3f;

struct Order {
    int beiZi;
    int yanSe;
    int huaWen;
};
constexpr Order kOrder{2, 3, 7};

qe::Node* named(qe::Node* parent, const std::string& name, int tag = -1) {
    if (!parent) return nullptr;
    for (qe::Node* child : parent->getChildren()) {
        if (child->getName() == name && (tag < 0 || child->getTag() == tag)) return child;
    }
    return nullptr;
}

std::string imageOf(qe::Node* node) {
    auto* sprite = dynamic_cast<qe::Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->getFileName() : "";
}

qe::EventDispatcher& touches() {
    return qe::Director::getInstance().getEventDispatcher();
}

class NvKaFeiZhiZuoViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.advance(4);  // past the logo, the home screen settled
        MainLayer::getInstance()->removeAllChildren();
        EffectLayer::getInstance()->removeAllChildren();
    }

    // The popup for kOrder on a plain view, settled seconds after it opened (by default, once its
    // cup shelf has slid in).
    void openOnPlainView(float settled = 0.6f) {
        DataManager* data = DataManager::getInstance();
        data->setKaFeiBeiZi(kOrder.beiZi);
        data->setKaFeiYanSe(kOrder.yanSe);
        data->setKaFeiHuaWen(kOrder.huaWen);
        data->setKaFeiShaoZi(0);
        host = qe::createAutoreleased<BaseView>();
        MainLayer::getInstance()->addUINode(host);
        popup = NvKaFeiZhiZuoView::create();
        host->addChild(popup);
        game.advance(settled);
    }

    qe::Node* ui() const { return popup->getUINode(); }
    qe::Node* part(const std::string& group, const std::string& name = "", int tag = -1) const {
        qe::Node* node = named(ui(), group);
        return name.empty() ? node : named(node, name, tag);
    }
    qe::Node* cup() const { return popup->getBeiZi(); }
    qe::Node* grinder() const { return part("mofen"); }
    qe::Node* hopper() const { return part("mofen", "mofen"); }
    qe::Sprite* copy() const {
        return EffectLayer::getInstance()->getChildByName<qe::Sprite>("drop_view");
    }
    const Order& order() const { return order_; }

    // Where the finger must be for the dragged copy's tip to be at tip.
    qe::Vec2 fingerFor(qe::Vec2 tip) const {
        qe::Sprite* floating = copy();
        const qe::Size size = floating->getContentSize();
        return {tip.x + kTipShare * size.width * floating->getScaleX(),
                tip.y - kTipShare * size.height * floating->getScaleY()};
    }

    // Picks the item up, lets its copy spring to size, carries it so that tipAt(copy) returns
    // the lift point, lifts, and waits for the flight home.
    template <typename Aim>
    void carry(qe::Node* item, Aim aim) {
        ASSERT_NE(item, nullptr);
        const qe::Vec2 from = item->getWorldBoundingBox().center();
        touches().touchBegan(0, from);
        game.advance(0.55f);
        ASSERT_NE(copy(), nullptr) << item->getName() << " was not picked up";
        const qe::Vec2 to = aim();
        for (int i = 1; i <= 6; ++i) {
            touches().touchMoved(0, from + (to - from) * (i / 6.0f));
            game.advance(kFrame);
        }
        touches().touchEnded(0, to);
        game.advance(0.35f);
    }
    void dropOn(qe::Node* item, qe::Node* target) {
        ASSERT_NE(target, nullptr);
        carry(item, [&] { return fingerFor(target->getWorldBoundingBox().center()); });
    }
    // The same in three frames, without waiting for the copy to spring to size.
    void flickOnto(qe::Node* item, qe::Node* target) {
        ASSERT_NE(item, nullptr);
        ASSERT_NE(target, nullptr);
        touches().touchBegan(0, item->getWorldBoundingBox().center());
        game.advance(kFrame);
        ASSERT_NE(copy(), nullptr) << item->getName() << " was not picked up";
        const qe::Vec2 to = fingerFor(target->getWorldBoundingBox().center());
        touches().touchMoved(0, to);
        game.advance(kFrame);
        touches().touchEnded(0, to);
        game.advance(kFrame);
    }
    // Frame by frame until the popup has entered step.
    void waitForStep(int step) {
        for (int frame = 0; frame < 600 && popup->getStep() != step; ++frame) game.advance(kFrame);
        ASSERT_EQ(popup->getStep(), step);
    }
    static qe::Node* movePointer() {
        return EffectLayer::getInstance()->getChildByName("move_head");
    }

    // Makes the order correctly from the step the popup is in until it waits in step, every
    // tool slid in.
    void makeUntil(int step) {
        auto due = [&](int now) { return step > now && popup->getStep() == now; };
        if (due(ZHIZUO_STEP_BEIZI)) {
            dropOn(part("beizi", "beizi", order().beiZi), cup());
            game.advance(1.0f);
        }
        if (due(ZHIZUO_STEP_KAFEIDOU)) {
            dropOn(part("kafeidou", "kafeidou", order().yanSe), hopper());
            game.advance(1.0f);
        }
        if (due(ZHIZUO_STEP_MOFEN)) {
            game.tap(part("mofen", "kai"));
            game.advance(1.3f);
        }
        if (due(ZHIZUO_STEP_FEN)) {
            dropOn(part("mofen", "wan"), cup());
            game.advance(1.2f);
        }
        if (due(ZHIZUO_STEP_SHUI)) {
            dropOn(part("shui"), cup());
            game.advance(1.2f);
        }
        if (due(ZHIZUO_STEP_NIUNAI)) {
            dropOn(part("niunai", "huawen", order().huaWen), cup());
            game.advance(1.2f);
        }
        if (due(ZHIZUO_STEP_SHAOZI)) {
            dropOn(part("shaozi", "shaozi", spoon), part("kafei", "shaozi"));
        }
        ASSERT_EQ(popup->getStep(), step);
    }

    qe::test::GameHarness game;
    BaseView* host = nullptr;
    NvKaFeiZhiZuoView* popup = nullptr;
    Order order_ = kOrder;
    int spoon = 3;
};

// Everything a rejected drop must leave alone.
struct Made {
    int step;
    int cupOpacity;
    int grinderOpacity;
    int coffeeOpacity;
    int latteOpacity;
    int shaoZi;
    std::size_t loops;
    bool operator==(const Made&) const = default;
};

TEST_F(NvKaFeiZhiZuoViewTest, TheWrongCupBeansOrJugFlyBackAndChangeNothing) {
    struct Case {
        const char* what;
        int step;
        const char* group;
        const char* name;
        int wrongTag;
        int rightTag;
        bool toHopper;
    };
    const Case cases[] = {
        {"cup", ZHIZUO_STEP_BEIZI, "beizi", "beizi", 1, kOrder.beiZi, false},
        {"beans", ZHIZUO_STEP_KAFEIDOU, "kafeidou", "kafeidou", 2, kOrder.yanSe, true},
        {"jug", ZHIZUO_STEP_NIUNAI, "niunai", "huawen", 8, kOrder.huaWen, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainLayer::getInstance()->removeAllChildren();
        openOnPlainView();
        makeUntil(c.step);
        auto made = [this] {
            return Made{popup->getStep(),
                        cup()->getOpacity(),
                        grinder()->getOpacity(),
                        named(cup(), "yanse")->getOpacity(),
                        named(cup(), "huawen")->getOpacity(),
                        DataManager::getInstance()->getKaFeiShaoZi(),
                        SoundManager::getInstance()->getLoopEffects().size()};
        };
        const Made before = made();
        qe::Node* wrong = part(c.group, c.name, c.wrongTag);
        const qe::Vec2 home = wrong->getPosition();
        dropOn(wrong, c.toHopper ? hopper() : cup());
        EXPECT_EQ(made(), before);
        EXPECT_EQ(copy(), nullptr);
        EXPECT_TRUE(wrong->isVisible());
        EXPECT_EQ(wrong->getOpacity(), 255);
        EXPECT_EQ(wrong->getPosition(), home);
        if (qe::Node* shadow = popup->getYingZi(wrong)) {
            EXPECT_TRUE(shadow->isVisible());
        }

        // It may be tried again: the right one is then taken.
        dropOn(part(c.group, c.name, c.rightTag), c.toHopper ? hopper() : cup());
        game.advance(1.2f);
        EXPECT_EQ(popup->getStep(), c.step + 1);
    }
}

TEST_F(NvKaFeiZhiZuoViewTest, AToolUsedWhileSlidingInLeavesNoPointerBehind) {
    // Each tool is used 0.2 s into its 0.5 s slide-in: its arrival is then too late for the
    // pointer that shows how to use it.
    struct Case {
        const char* what;
        int step;
        const char* group;
        const char* name;
        int tag;
    };
    const Case cases[] = {
        {"cup", ZHIZUO_STEP_BEIZI, "beizi", "beizi", kOrder.beiZi},
        {"kettle", ZHIZUO_STEP_SHUI, "shui", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainLayer::getInstance()->removeAllChildren();
        EffectLayer::getInstance()->removeAllChildren();
        if (c.step == ZHIZUO_STEP_BEIZI) {
            openOnPlainView(0);
        } else {
            openOnPlainView();
            makeUntil(c.step - 1);
            dropOn(part("mofen", "wan"), cup());
            waitForStep(c.step);
        }
        game.advance(0.2f);
        ASSERT_EQ(popup->getStep(), c.step);
        flickOnto(part(c.group, c.name, c.tag), cup());
        game.advance(0.4f);  // the tool has arrived
        EXPECT_EQ(movePointer(), nullptr);
        waitForStep(c.step + 1);
        EXPECT_EQ(movePointer(), nullptr);
    }
}

TEST_F(NvKaFeiZhiZuoViewTest, TheToolActsAtItsTipUpAndLeftOfTheFinger) {
    struct Case {
        const char* what;
        bool tipInside;
    };
    // Tip inside near the lower right corner: the finger is off the cup. Finger inside near the
    // upper left corner: the tip is off it.
    for (const Case& c : {Case{"finger beside the cup", true}, Case{"finger on the cup", false}}) {
        SCOPED_TRACE(c.what);
        MainLayer::getInstance()->removeAllChildren();
        openOnPlainView();
        const qe::Rect box = cup()->getWorldBoundingBox();
        qe::Vec2 finger;
        carry(part("beizi", "beizi", kOrder.beiZi), [&] {
            if (c.tipInside) {
                finger = fingerFor({box.getMaxX() - 4, box.getMinY() + 4});
            } else {
                finger = {box.getMinX() + 4, box.getMaxY() - 4};
            }
            return finger;
        });
        EXPECT_EQ(box.containsPoint(finger), !c.tipInside);
        EXPECT_EQ(cup()->getOpacity(), c.tipInside ? 255 : 1);
        EXPECT_EQ(popup->getStep(), c.tipInside ? ZHIZUO_STEP_KAFEIDOU : ZHIZUO_STEP_BEIZI);
    }
}

TEST_F(NvKaFeiZhiZuoViewTest, BeansGoIntoTheGrinderOnce) {
    openOnPlainView();
    makeUntil(ZHIZUO_STEP_KAFEIDOU);
    const std::size_t uiParts = ui()->getChildrenCount();
    qe::Node* beans = part("kafeidou", "kafeidou", kOrder.yanSe);
    const qe::Vec2 from = beans->getWorldBoundingBox().center();
    touches().touchBegan(0, from);
    game.advance(0.55f);
    // Carried over the hopper, the beans go in at once; moving on over it again pours nothing.
    const qe::Vec2 over = fingerFor(hopper()->getWorldBoundingBox().center());
    for (const qe::Vec2 p : {over, over + qe::Vec2{3, 0}, over}) {
        touches().touchMoved(0, p);
        game.advance(kFrame);
    }
    EXPECT_EQ(grinder()->getOpacity(), 254);
    EXPECT_EQ(ui()->getChildrenCount(), uiParts + 1);  // one pouring animation
    touches().touchEnded(0, over);
    game.advance(kFrame);
    EXPECT_EQ(popup->getStep(), ZHIZUO_STEP_MOFEN);

    // From now on the jars, still sliding away, can no longer be picked up.
    game.advance(0.35f);
    touches().touchBegan(0, beans->getWorldBoundingBox().center());
    game.advance(kFrame);
    EXPECT_EQ(copy(), nullptr);
    touches().touchEnded(0, beans->getWorldBoundingBox().center());
    game.advance(1);
    EXPECT_EQ(ui()->getChildrenCount(), uiParts);  // the animation is gone
    EXPECT_EQ(grinder()->getOpacity(), 254);
}

TEST_F(NvKaFeiZhiZuoViewTest, LoopingSoundsStartAndStopByName) {
    openOnPlainView();
    makeUntil(ZHIZUO_STEP_KAFEIDOU);
    auto looping = [] {
        std::vector<std::string> names;
        for (const LOOPEFFECT& loop : SoundManager::getInstance()->getLoopEffects())
            names.push_back(loop.name);
        return names;
    };
    game.audio().clear();
    // The grinder is switched on while the beans still pour: two loops at once, each stopped by
    // its own name when its own sequence ends.
    dropOn(part("kafeidou", "kafeidou", kOrder.yanSe), hopper());  // pours for 1 s from here
    game.tap(part("mofen", "kai"));                                // grinds for 1.2 s
    EXPECT_EQ(looping(), (std::vector<std::string>{"daodongxi.mp3", "zq_nv1/kafeiji.mp3"}));
    game.advance(0.7f);
    EXPECT_EQ(looping(), (std::vector<std::string>{"zq_nv1/kafeiji.mp3"}));
    game.advance(0.6f);
    EXPECT_TRUE(looping().empty());
    EXPECT_EQ(popup->getStep(), ZHIZUO_STEP_FEN);

    makeUntil(ZHIZUO_STEP_END);
    EXPECT_TRUE(looping().empty());
    // Every loop the making started was stopped by the id it was started with.
    std::vector<std::string> started;
    for (const auto& call : game.audio().calls()) {
        if (call.method != "playEffect" || !call.loop) continue;
        started.push_back(call.file);
        EXPECT_TRUE(call.played) << call.file;
        const auto& calls = game.audio().calls();
        EXPECT_TRUE(std::any_of(
            calls.begin(), calls.end(),
            [&](const auto& stop) { return stop.method == "stopEffect" && stop.id == call.id; }))
            << call.file << " was never stopped";
    }
    EXPECT_EQ(started, (std::vector<std::string>{"daodongxi.mp3", "zq_nv1/kafeiji.mp3",
                                                 "daodongxi.mp3", "daoshui.mp3", "daoyeti.mp3"}));
}

TEST_F(NvKaFeiZhiZuoViewTest, TheCafeServesTheCupOfTheOrderCardWithTheSpoonDropped) {
    auto* cafe = NvKaFeiView::create();
    MainLayer::getInstance()->addUINode(cafe);
    game.advance(2.1f);  // the first thought bubble has popped in
    game.tap(named(cafe->getUINode(), "xiangfa1"));
    popup = nullptr;
    for (qe::Node* child : cafe->getChildren()) {
        if (auto* found = dynamic_cast<NvKaFeiZhiZuoView*>(child)) popup = found;
    }
    ASSERT_NE(popup, nullptr);
    const DataManager* data = DataManager::getInstance();
    order_ = {data->getKaFeiBeiZi(), data->getKaFeiYanSe(), data->getKaFeiHuaWen()};
    game.advance(0.6f);

    qe::Node* card = part("xuqiudan", "xuqiudan");
    const std::string orderImages = "zq_nv1/zq_guocheng/xuqiudan/";
    EXPECT_EQ(imageOf(named(card, "beizi")),
              orderImages + "zq_beizi" + std::to_string(order().beiZi) + ".png");
    EXPECT_EQ(imageOf(named(card, "yanse")),
              orderImages + "zq_yanse" + std::to_string(order().yanSe) + ".png");
    EXPECT_EQ(imageOf(named(card, "huawen")),
              orderImages + "zq_hua" + std::to_string(order().huaWen) + ".png");
    ASSERT_NE(cup(), nullptr);
    EXPECT_EQ(cup()->getTag(), order().beiZi);
    const std::string kind = std::to_string(order().beiZi) + "_";
    const std::string coffee =
        "zq_nv1/zq_guocheng/kafei/zq_yanse" + kind + std::to_string(order().yanSe) + ".png";
    const std::string latte =
        "zq_nv1/zq_guocheng/kafei/zq_gouhua" + kind + std::to_string(order().huaWen) + ".png";
    EXPECT_EQ(imageOf(named(cup(), "yanse")), coffee);
    EXPECT_EQ(imageOf(named(cup(), "huawen")), latte);

    spoon = 3;
    makeUntil(ZHIZUO_STEP_SHAOZI);
    EXPECT_EQ(cup()->getOpacity(), 255);
    EXPECT_EQ(named(cup(), "yanse")->getOpacity(), 255);
    EXPECT_EQ(named(cup(), "huawen")->getOpacity(), 255);
    makeUntil(ZHIZUO_STEP_END);
    EXPECT_EQ(data->getKaFeiShaoZi(), spoon);
    game.advance(0.6f);  // the popup shrinks away and the café serves
    for (qe::Node* child : cafe->getChildren())
        EXPECT_EQ(dynamic_cast<NvKaFeiZhiZuoView*>(child), nullptr);
    EXPECT_EQ(cafe->getStep(), KAFEI_STEP_WISH2);

    qe::Node* served = named(cafe->getUINode(), "kafei1");
    ASSERT_NE(served, nullptr);
    EXPECT_TRUE(served->isVisible());
    EXPECT_EQ(imageOf(named(served, "shaozi")),
              "zq_nv1/zq_guocheng/kafei/zq_shaozi" + std::to_string(spoon) + ".png");
    qe::Node* servedCup = named(served, "beizi", order().beiZi);
    ASSERT_NE(servedCup, nullptr);
    EXPECT_TRUE(servedCup->isVisible());
    EXPECT_EQ(imageOf(named(servedCup, "yanse")), coffee);
    EXPECT_EQ(imageOf(named(servedCup, "huawen")), latte);
}

}  // namespace
