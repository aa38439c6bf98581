/*
 * Drives a menu with simulated touches through the event dispatcher and checks which item reacts,
 * what gets past the menu and which picture a button shows. The base fixture puts a touch-counting
 * node in the scene first and the menu after it, so the tap counts and the count behind tell
 * together where a touch ended up. A derived fixture adds a temporary directory of PNG files for
 * buttons made from pictures. Director is a singleton shared by the tests, so teardown clears its
 * listeners and resets it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Director.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "tests/engine/ui/Finger.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/LogCapture.h"

namespace qe {
namespace {

using test::Finger;

// A menu over a node that claims every touch it is offered, so a touch the menu lets through shows.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = test::freshScene();
        Node* behind = Node::create();
        scene->addChild(behind);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++behindBegan;
            return true;
        };
        // The menu joins the scene after this node and so lies in front of it; the count stays at
        // zero for as long as the menu keeps touches to itself.
        dispatcher().addEventListenerWithSceneGraphPriority(listener, behind);
        menu = Menu::create();
        scene->addChild(menu);
    }
    void TearDown() override {
        // The listener's callback captures this fixture, which gtest destroys after each test, so
        // it must not stay registered beyond that.
        dispatcher().removeAllListeners();
        Director::getInstance().reset();
    }
    static EventDispatcher& dispatcher() { return Director::getInstance().getEventDispatcher(); }

    // A 100 × 50 item centred on the point, counting its taps by name.
    MenuItem* item(const std::string& name, Vec2 at) {
        // The name is captured by value because the callback runs long after the reference
        // parameter has gone.
        MenuItem* i = MenuItem::create([this, name](MenuItem*) { ++taps[name]; });
        i->setName(name);
        i->setContentSize({100, 50});
        i->setPosition(at);
        menu->addChild(i);
        return i;
    }

    Scene* scene = nullptr;
    Menu* menu = nullptr;
    int behindBegan = 0;
    // Reading a name that was never tapped inserts a zero, so a test can expect 0 without
    // preparing the entry.
    std::map<std::string, int> taps;
};

TEST_F(MenuTest, TheCallbackRunsOnceAndOnlyWhenTheFingerIsLiftedOnTheItem) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // moves after going down at (200, 200)
        Vec2 release;
        int taps;
    };
    // The item covers x 150 to 250 and y 175 to 225, so (230, 210) and (190, 195) are on it and
    // (400, 200) is off it. The fourth case sends no move, so the menu has to judge the release
    // point itself rather than the last move.
    const Case cases[] = {
        {"tap", {}, {200, 200}, 1},
        {"wobble on the item", {{230, 210}, {180, 190}}, {190, 195}, 1},
        {"slide off and lift outside", {{400, 200}}, {400, 200}, 0},
        {"lift outside without a move", {}, {400, 400}, 0},
        {"slide off and back", {{400, 200}, {220, 205}}, {220, 205}, 1},
    };
    MenuItem* button = item("button", {200, 200});
    for (const Case& c : cases) {
        taps.clear();
        Finger finger;
        finger.down({200, 200});
        EXPECT_TRUE(button->isSelected()) << c.name;
        for (Vec2 p : c.path) finger.moveTo(p);
        finger.up(c.release);
        EXPECT_EQ(taps["button"], c.taps) << c.name;
        EXPECT_FALSE(button->isSelected()) << c.name;
        EXPECT_EQ(menu->getPressedItem(), nullptr) << c.name;
    }
    // The count is not reset between cases, so this covers all five touches, including the two
    // that ended without a tap.
    EXPECT_EQ(behindBegan, 0);
}

TEST_F(MenuTest, OnlyATouchOnAnEnabledVisibleItemIsTakenTheRestGoBehind) {
    struct Case {
        const char* name;
        std::function<void(Menu*, MenuItem*)> setUp;
        Vec2 at;
        bool taken;
    };
    // With edges at x 250 and y 225, (240, 220) is just inside a corner and (260, 200) is 10 past
    // the right side.
    const Case cases[] = {
        {"hit", [](Menu*, MenuItem*) {}, {240, 220}, true},
        {"miss", [](Menu*, MenuItem*) {}, {260, 200}, false},
        {"disabled item", [](Menu*, MenuItem* i) { i->setEnabled(false); }, {200, 200}, false},
        {"hidden item", [](Menu*, MenuItem* i) { i->setVisible(false); }, {200, 200}, false},
        {"disabled menu", [](Menu* m, MenuItem*) { m->setEnabled(false); }, {200, 200}, false},
        {"hidden menu", [](Menu* m, MenuItem*) { m->setVisible(false); }, {200, 200}, false},
    };
    for (const Case& c : cases) {
        // An enabled button left from an earlier case would take the tap at (200, 200) and count
        // it under the same name.
        menu->removeAllChildren();
        menu->setEnabled(true);
        menu->setVisible(true);
        taps.clear();
        behindBegan = 0;
        MenuItem* button = item("button", {200, 200});
        c.setUp(menu, button);
        Finger().tap(c.at);
        EXPECT_EQ(taps["button"], c.taken ? 1 : 0) << c.name;
        EXPECT_EQ(behindBegan, c.taken ? 0 : 1) << c.name;
    }
}

TEST_F(MenuTest, TheFrontMostItemUnderTheFingerWins) {
    // The items span x 150 to 250 and 190 to 290, so x 220 lies on both. With equal z-order the
    // one added later is in front, until -1 sends it behind.
    item("first", {200, 200});
    MenuItem* second = item("second", {240, 200});
    Finger().tap({220, 200});
    EXPECT_EQ(taps["second"], 1);
    second->setLocalZOrder(-1);
    Finger().tap({220, 200});
    EXPECT_EQ(taps["first"], 1);
}

TEST_F(MenuTest, TheHitAreaTurnsAndScalesWithTheItem) {
    MenuItem* bar = item("bar", {500, 300});
    bar->setRotation(90);  // 100 × 50 becomes 50 wide, 100 tall
    struct Probe {
        Vec2 at;
        bool hit;
    };
    // Turned, the bar covers x 475 to 525 and y 250 to 350. Each probe would give the opposite
    // result on the unturned bar, which covers x 450 to 550 and y 275 to 325.
    for (Probe p : {Probe{{500, 345}, true}, Probe{{540, 300}, false}}) {
        taps.clear();
        Finger().tap(p.at);
        EXPECT_EQ(taps["bar"], p.hit ? 1 : 0) << p.at.x << "," << p.at.y;
    }
    bar->setRotation(0);
    bar->setScale(2);
    taps.clear();
    // At double size the bar covers x 400 to 600 and y 250 to 350; at normal size this point would
    // miss.
    Finger().tap({590, 340});
    EXPECT_EQ(taps["bar"], 1);
}

TEST_F(MenuTest, AFixedPriorityPutsTheMenuBeforeOtherListeners) {
    item("button", {200, 200});
    int popupBegan = 0;
    auto* popup = EventListenerTouchOneByOne::create();
    popup->setSwallowTouches(true);
    popup->onTouchBegan = [&popupBegan](Touch*, Event*) {
        ++popupBegan;
        return true;
    };
    dispatcher().addEventListenerWithFixedPriority(popup, -10);
    Finger().tap({200, 200});
    EXPECT_EQ(popupBegan, 1);
    EXPECT_EQ(taps["button"], 0);

    // The lower number is offered the touch first, so -20 goes ahead of the popup's -10. The
    // popup's count staying at 1 shows that the menu swallowed the second touch.
    menu->setTouchPriority(-20);
    Finger().tap({200, 200});
    EXPECT_EQ(popupBegan, 1);
    EXPECT_EQ(taps["button"], 1);
    // The callback holds a reference to a local counter, so the listener has to go before the test
    // returns.
    dispatcher().removeEventListener(popup);
}

TEST_F(MenuTest, ACallbackMayRemoveTheMenu) {
    MenuItem* close = item("close", {200, 200});
    // The menu leaves the scene while it is still handling the touch that triggered the callback.
    close->setCallback([this](MenuItem*) { menu->removeFromParent(); });
    Finger().tap({200, 200});
    EXPECT_EQ(menu->getParent(), nullptr);
    Finger().tap({200, 200});
    // The menu took the first tap, so this single count comes from the second.
    EXPECT_EQ(behindBegan, 1);
}

// Menu buttons from small picture files written for the test.
class MenuItemImageTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // mkdtemp replaces the X's in place, so the pattern must be a writable array and not a
        // string literal.
        char pattern[] = "/tmp/qe-menu-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // rmdir only removes an empty directory, so the files go first.
        for (const std::string& f : files) std::remove(f.c_str());
        rmdir(dir.c_str());
        MenuTest::TearDown();
    }
    std::string picture(const std::string& name, int w, int h) {
        Image* image = Image::createBlank(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) image->setPixel(x, y, {200, 100, 50, 255});
        }
        std::string path = dir + "/" + name;
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed save is
        // only recorded here.
        EXPECT_TRUE(image->saveToPNG(path));
        files.push_back(path);
        return path;
    }

    std::string dir;
    std::vector<std::string> files;
};

TEST_F(MenuItemImageTest, PressShowsTheSelectedPictureOrShrinksTheNormalOne) {
    std::string normal = picture("normal.png", 80, 40), pressed = picture("pressed.png", 60, 30);
    auto* withSelected =
        MenuItemImage::create(normal, pressed, "", [this](MenuItem*) { ++taps["a"]; });
    auto* withoutSelected = MenuItemImage::create(normal, [this](MenuItem*) { ++taps["b"]; });
    withSelected->setPosition(200, 200);
    withoutSelected->setPosition(500, 200);
    menu->addChild(withSelected);
    menu->addChild(withoutSelected);
    EXPECT_EQ(withSelected->getContentSize(), (Size{80, 40}));
    // A picture of another size sits in the middle of the button.
    EXPECT_EQ(withSelected->getSelectedImage()->getPosition(), (Vec2{40, 20}));

    Finger finger;
    finger.down({200, 200});
    EXPECT_TRUE(withSelected->getSelectedImage()->isVisible());
    EXPECT_FALSE(withSelected->getNormalImage()->isVisible());
    EXPECT_EQ(withSelected->getNormalImage()->getScale(), 1.0f);
    finger.up();
    EXPECT_TRUE(withSelected->getNormalImage()->isVisible());
    EXPECT_FALSE(withSelected->getSelectedImage()->isVisible());

    finger.down({500, 200});
    EXPECT_EQ(withoutSelected->getNormalImage()->getScale(), MenuItemImage::kPressedScale);
    EXPECT_EQ(withoutSelected->getScale(), 1.0f);  // the button itself stays free for its actions
    // The button covers x 460 to 540, so this move leaves it and the picture must regain its full
    // scale before the finger lifts.
    finger.moveTo({700, 200});
    EXPECT_EQ(withoutSelected->getNormalImage()->getScale(), 1.0f);
    finger.up();
    EXPECT_EQ(taps["a"], 1);
    EXPECT_EQ(taps["b"], 0);
}

TEST_F(MenuItemImageTest, ADisabledButtonShowsItsDisabledPictureAndIgnoresTaps) {
    auto* button = MenuItemImage::create(picture("n.png", 80, 40), "", picture("d.png", 80, 40),
                                         [this](MenuItem*) { ++taps["button"]; });
    button->setPosition(200, 200);
    menu->addChild(button);
    button->setEnabled(false);
    EXPECT_TRUE(button->getDisabledImage()->isVisible());
    EXPECT_FALSE(button->getNormalImage()->isVisible());
    Finger().tap({200, 200});
    EXPECT_EQ(taps["button"], 0);
    // The disabled button lets the touch through to the node behind instead of swallowing it.
    EXPECT_EQ(behindBegan, 1);
    button->setEnabled(true);
    EXPECT_TRUE(button->getNormalImage()->isVisible());
    Finger().tap({200, 200});
    EXPECT_EQ(taps["button"], 1);
}

TEST_F(MenuItemImageTest, AMissingPictureIsLoggedAndLeavesAButtonThatIsNeverHit) {
    // Capture has to begin before the button is created, since that is when the failed load is
    // logged.
    test::LogCapture logs;
    auto* button = MenuItemImage::create(dir + "/nowhere.png", picture("p.png", 10, 10), "",
                                         [this](MenuItem*) { ++taps["button"]; });
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(logs.count("nowhere.png\" could not be loaded"), 1);
    EXPECT_EQ(button->getNormalImage(), nullptr);
    // The size comes from the normal picture alone, so the 10 × 10 pressed picture that did load
    // adds nothing to it.
    EXPECT_EQ(button->getContentSize(), (Size{0, 0}));
    button->setPosition(200, 200);
    menu->addChild(button);
    Finger finger;
    finger.down({200, 200});  // the pressed picture alone does not make a hit area
    finger.up();
    EXPECT_EQ(taps["button"], 0);
}

}  // namespace
}  // namespace qe
