/*
 * Plays whole reward-video stories against the lock manager in a running game: an item is badged
 * and tapped, its video shown and closed, and the item unlocked or left locked. The fixture puts
 * items on MainLayer and plays the host's part by calling SDKManager's callbacks. Results are read
 * back from the manager's lists, the prompts on UiLayer, the particles on EffectLayer and the
 * recorded audio and host calls. An unlock needs its steps in order, video ready, item clicked,
 * video closed, and then more than 0.2 s of game time, because it is delayed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "game/frame/MainLayer.h"
#include "game/frame/ScreenManager.h"
#include "game/frame/UiLayer.h"
#include "game/fx/EffectLayer.h"
#include "game/host/SDKManager.h"
#include "game/locks/LockManager.h"
#include "game/locks/LockView.h"
#include "game/locks/VideoFailView.h"
#include "game/locks/VideoLoadingView.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/GameHarness.h"

namespace {

// An item list's icon as the lock manager meets it.
class Icon : public qe::Node {
public:
    // The icon is autoreleased, so a caller must parent it or hold it in a RefPtr before a frame
    // passes. The default size puts the badge at (50, 32), which the badge test checks.
    static Icon* create(const std::string& name, int num, qe::Size size = {100, 80}) {
        Icon* icon = qe::createAutoreleased<Icon>();
        icon->name_ = name;
        icon->num_ = num;
        icon->setContentSize(size);
        icon->setAnchorPoint({0.5f, 0.5f});
        icon->setPosition(300, 300);
        return icon;
    }
    // Name and number together are the key an icon is locked by, as name and tag are for a plain
    // node.
    const std::string& getIconName() const { return name_; }
    int getIconNum() const { return num_; }

private:
    std::string name_;
    int num_ = 0;
};

// A screen that would take every touch the prompts let through.
class Probe : public BaseView {
public:
    static Probe* create() { return qe::createAutoreleased<Probe>(); }
    // Returning true claims the touch. The count therefore tells whether a prompt above swallowed
    // a tap (0) or let it down to the screen (1).
    bool onTouchBegan(qe::Touch*, qe::Event*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

// Each test starts with the three layers emptied and a probe on MainLayer. The helpers return raw
// pointers to nodes owned by the scene, so a pointer is good only until its node is removed.
class LockManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The game runs for 3.5 s before the layers are emptied, so that what it adds to them in
        // that time is gone as well. The audio and host records are cleared last, which keeps
        // calls made during this setup out of the tests' counts.
        game.advance(3.5f);
        MainLayer::getInstance()->removeAllChildren();
        UiLayer::getInstance()->removeAllChildren();
        EffectLayer::getInstance()->removeAllChildren();
        probe = Probe::create();
        MainLayer::getInstance()->addChild(probe);
        game.audio().clear();
        game.host().clear();
    }
    Icon* addIcon(const std::string& name, int num) {
        // The icon joins the scene before its badge is asked for. MainLayer then owns it, so the
        // returned pointer needs no RefPtr.
        Icon* icon = Icon::create(name, num);
        MainLayer::getInstance()->addChild(icon);
        locks->addIconLock(icon);
        return icon;
    }
    // A dish of the Ferris-wheel menu: a node locked by its name and tag.
    qe::Node* addDish(int tag) {
        qe::Node* dish = qe::Sprite::create("lock_ad.png");
        // Name and tag form the lock key, so both are set before addNodeLock looks the dish up.
        // Tag 2, 4 or 6 gives a locked dish, 3 a free one.
        dish->setName("cai");
        dish->setTag(tag);
        dish->setPosition(600, 300);
        MainLayer::getInstance()->addChild(dish);
        locks->addNodeLock(dish);
        return dish;
    }
    void nextFrame() { game.advance(1.0f / 60); }
    void videoReady() {
        // The frame after the host's callback lets work left for the next frame finish before a
        // test looks. It also uses up 1/60 s of a delay the callback started.
        SDKManager::onRewardVideoSuccess();
        nextFrame();
    }
    void videoClosed(bool complete) {
        SDKManager::onRewardVideoClose(complete);
        nextFrame();
    }
    static qe::Node* loadingPrompt() {
        return UiLayer::getInstance()->getChildByName("video_loading");
    }
    template <class T>
    static int onUiLayer() {
        // Counts direct children by their dynamic type, so a prompt is found without knowing its
        // name.
        return static_cast<int>(
            std::count_if(UiLayer::getInstance()->getChildren().begin(),
                          UiLayer::getInstance()->getChildren().end(),
                          [](qe::Node* child) { return dynamic_cast<T*>(child) != nullptr; }));
    }
    static qe::Node* badge(const qe::Node* item) { return item->getChildByName("lock_ad_buy"); }
    // Counts the particle systems present now. Earlier ones may still be playing, so a test
    // compares with a count taken before the unlock.
    static int sparkles() {
        int n = 0;
        for (qe::Node* child : EffectLayer::getInstance()->getChildren())
            n += dynamic_cast<qe::ParticleSystem*>(child) != nullptr;
        return n;
    }
    // Counts the chimes since the audio record was last cleared. Tests that expect one clear the
    // record before they close the video.
    int chimes() {
        int n = 0;
        for (const auto& call : game.audio().calls())
            n += call.method == "playEffect" && call.file == "lingling.mp3";
        return n;
    }
    void tapAt(qe::Vec2 p) { game.tapAt(p); }

    // Members are built in the order they are declared, so the game stands before the lock manager
    // is fetched. Keep the harness first.
    qe::test::GameHarness game;
    LockManager* locks = LockManager::getInstance();
    Probe* probe = nullptr;
};

// The expected list is built from the table row by row, name by name, then by even number. A row
// ending at 12 gives each name 2, 4, 6, 8, 10 and 12; over all rows that makes 158 locks. Changing
// a group's locks in the game means changing its row here.
TEST_F(LockManagerTest, EveryGroupLocksItsEvenItemsFrom2UpInTheOrderOfTheTable) {
    const struct {
        std::vector<std::string> names;
        int last;
    } table[] = {
        {{"icon_makeup_yanjing", "icon_makeup_yanying", "icon_makeup_yanxian", "icon_makeup_jiemao",
          "icon_makeup_meimao", "icon_makeup_saihong", "icon_makeup_kouhong"},
         12},
        {{"icon_girl_toufa", "icon_girl_toushi", "icon_girl_erhuan", "icon_girl_xianglian"}, 10},
        {{"icon_girl_lianyiqun"}, 16},
        {{"icon_girl_xiezi", "icon_girl_wazi", "icon_girl_shouchi"}, 10},
        {{"icon_nan_shangyi", "icon_nan_xiayi", "icon_nan_xionghua", "icon_nan_xiezi"}, 10},
        {{"icon_nv_toufa", "icon_nv_toushi", "icon_nv_erhuan", "icon_nv_xianglian"}, 10},
        {{"icon_nv_lianyiqun"}, 16},
        {{"icon_nv_xiezi", "icon_nv_wazi", "icon_nv_shouchi"}, 10},
        {{"cai"}, 6},
        {{"shuiguo"}, 8},
        {{"maan"}, 6},
    };
    std::vector<LOCK_TYPE> expected;
    for (const auto& row : table) {
        for (const std::string& name : row.names) {
            for (int id = 2; id <= row.last; id += 2) expected.push_back({name, id});
            // Odd items are free; the last locked one is the row's, the next even one is free.
            const std::pair<int, bool> checks[] = {
                {1, false}, {2, true}, {3, false}, {row.last, true}, {row.last + 2, false},
                {0, false}};
            // For a row ending at 6 this asks about 1, 2, 3, 6, 8 and 0, of which only 2 and 6 are
            // locked. Each key is asked about twice, as an icon and as a plain node, since the
            // manager has a separate lookup for each.
            for (const auto& [id, locked] : checks) {
                SCOPED_TRACE(name + " " + std::to_string(id));
                // Neither object joins the scene, so the RefPtrs alone keep them alive. The lookup
                // needs only the key, not a parent.
                qe::RefPtr<Icon> icon = Icon::create(name, id);
                EXPECT_EQ(locks->getIconIsLock(icon.get()), locked);
                qe::RefPtr<qe::Node> node = qe::Node::create();
                node->setName(name);
                node->setTag(id);
                EXPECT_EQ(locks->getNodeIsLock(node.get()), locked);
            }
        }
    }
    // Comparing the whole list also catches an extra lock, a missing one or a changed order, which
    // the spot checks above could pass over.
    EXPECT_EQ(locks->getLockList(), expected);
    // The two dress rows with eight locks: 16 is locked, 18 is not.
    EXPECT_TRUE(locks->getIsLock("icon_girl_lianyiqun", 16));
    EXPECT_FALSE(locks->getIsLock("icon_nv_lianyiqun", 18));
}

// Adding a badge twice must leave one, and free items get none. The registry holds only badges in
// the scene: two after the adds, one once the icon is removed.
TEST_F(LockManagerTest, BadgesSitOnLockedItemsOnlyOnceEachAndTheRegistryFollowsTheScene) {
    Icon* icon = addIcon("icon_nv_toufa", 2);
    locks->addIconLock(icon);
    qe::Node* dish = addDish(4);
    qe::Node* freeDish = addDish(3);
    Icon* freeIcon = addIcon("icon_nv_toufa", 3);

    ASSERT_NE(badge(icon), nullptr);
    EXPECT_EQ(std::count_if(icon->getChildren().begin(), icon->getChildren().end(),
                            [](qe::Node* c) { return c->getName() == "lock_ad_buy"; }),
              1);
    EXPECT_EQ(badge(icon)->getPosition(), qe::Vec2(50, 32));  // 0.5 × width, 0.4 × height
    EXPECT_NE(badge(icon)->getChildByName("lock"), nullptr);
    ASSERT_NE(badge(dish), nullptr);
    const qe::Size size = dish->getContentSize();
    // A plain node's badge uses 0.2 of the height where an icon's uses 0.4.
    EXPECT_EQ(badge(dish)->getPosition(), qe::Vec2(size.width * 0.5f, size.height * 0.2f));
    EXPECT_EQ(badge(freeDish), nullptr);
    EXPECT_EQ(badge(freeIcon), nullptr);
    EXPECT_EQ(locks->getLockViews().size(), 2u);

    icon->removeFromParent();  // a list refilled: the badge leaves the scene with its icon
    EXPECT_EQ(locks->getLockViews().size(), 1u);
    EXPECT_EQ(locks->getLockViews()[0], badge(dish));
}

// A view is registered when it enters the scene. This one never leaves it, so the registry must
// forget the view when it is destroyed, or a later redraw would reach a dead object.
TEST_F(LockManagerTest, ABadgeDestroyedWithoutLeavingTheSceneIsNotKept) {
    qe::WeakRef<LockView> lost;
    {
        LockView* view = LockView::create();
        view->addLockPng();
        view->onEnter();  // entered, and will be destroyed without ever leaving
        lost.reset(view);
        EXPECT_EQ(locks->getLockViews().size(), 1u);
    }
    nextFrame();  // the autorelease pool lets it go
    ASSERT_EQ(lost.get(), nullptr);
    EXPECT_TRUE(locks->getLockViews().empty());
    addDish(2);
    // The redraw goes through a registry that once held the dead view; 0.3 s is long enough for
    // the delayed redraw to run.
    locks->changeLockIcon();
    game.advance(0.3f);
    EXPECT_EQ(locks->getLockViews().size(), 1u);
}

// The old lock pictures are held weakly. They turn null only when the badges have really replaced
// them, which a lookup by name could not show.
TEST_F(LockManagerTest, AReadyVideoRedrawsEveryBadge) {
    qe::Node* dish = addDish(2);
    Icon* icon = addIcon("shuiguo", 8);
    qe::WeakRef<qe::Node> oldDishLock(badge(dish)->getChildByName("lock"));
    qe::WeakRef<qe::Node> oldIconLock(badge(icon)->getChildByName("lock"));
    EXPECT_FALSE(SDKManager::isRewardVideoLoader());
    videoReady();
    EXPECT_TRUE(locks->getRewardVideoSuccess());
    EXPECT_TRUE(SDKManager::isRewardVideoLoader());
    // With the frame inside videoReady, about 0.12 s have passed here and about 0.27 s after the
    // next advance. The old picture must outlast the first point and be gone by the second, so the
    // redraw is delayed and not immediate.
    game.advance(0.1f);
    EXPECT_NE(oldDishLock.get(), nullptr);
    game.advance(0.15f);
    EXPECT_EQ(oldDishLock.get(), nullptr);
    EXPECT_EQ(oldIconLock.get(), nullptr);
    EXPECT_NE(badge(dish)->getChildByName("lock"), nullptr);
    EXPECT_NE(badge(icon)->getChildByName("lock"), nullptr);
}

// With no video loaded, a click asks the host for one, shows none and leaves no item remembered,
// so there is nothing for a later close to unlock.
TEST_F(LockManagerTest, WithoutAVideoTheFailPromptShowsAndTheItemStaysLocked) {
    Icon* icon = addIcon("icon_makeup_kouhong", 4);
    locks->onClickIconLock(icon);
    EXPECT_EQ(game.host().count("addRewardVideo"), 1);
    EXPECT_EQ(game.host().count("showRewardVideo"), 0);
    ASSERT_EQ(onUiLayer<VideoFailView>(), 1);
    EXPECT_EQ(loadingPrompt(), nullptr);
    EXPECT_EQ(locks->getOpenLock(), nullptr);
    EXPECT_TRUE(locks->getIconIsLock(icon));

    tapAt({5, 5});  // outside "ok": nothing, and nothing below
    EXPECT_EQ(onUiLayer<VideoFailView>(), 1);
    EXPECT_EQ(probe->touches, 0);

    // The prompt is found by its type, and the loop keeps the first match.
    VideoFailView* prompt = nullptr;
    for (qe::Node* child : UiLayer::getInstance()->getChildren())
        prompt = prompt ? prompt : dynamic_cast<VideoFailView*>(child);
    qe::Node* ok = prompt->getUINode()->getChildByName("ok");
    ASSERT_NE(ok, nullptr);
    qe::EventDispatcher& touches = qe::Director::getInstance().getEventDispatcher();
    // Press and release are sent separately because tapAt takes a single point and could not let
    // go somewhere else.
    touches.touchBegan(0, ok->getWorldBoundingBox().center());
    nextFrame();
    touches.touchEnded(0, {5, 5});  // released off the button: still closes
    nextFrame();
    EXPECT_EQ(onUiLayer<VideoFailView>(), 0);
    EXPECT_TRUE(locks->getIconIsLock(icon));
    EXPECT_NE(badge(icon), nullptr);
}

// The prompt normally closes by its button alone, so without one it has to accept a tap anywhere
// or it would block the screen for good. One case has a readable panel that lacks the button, the
// other a text that cannot be parsed.
TEST_F(LockManagerTest, AFailPromptWithoutItsButtonClosesOnAnyTap) {
    const struct {
        const char* what;
        const char* panel;
        const char* logged;
    } cases[] = {
        {"no ok", R"({"version": 1, "size": [1024, 680], "root": {"type": "node", "name": "root",
            "children": [{"type": "sprite", "name": "bg", "texture": "ministore/videofail_bg.png",
            "position": [512, 360]}]}})",
         "has no node \"ok\""},
        {"no scene file", "{ not json", "is not JSON"},
    };
    qe::FileUtils& files = qe::FileUtils::getInstance();
    const std::string root = files.getAssetsRoot();
    const std::vector<std::string> searchPaths = files.getSearchPaths();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case ends with a touch that reaches the probe, so the count starts again.
        probe->touches = 0;
        // The broken panel comes first; everything else is found in the data set.
        qe::test::TempFolder broken;
        broken.write("ministore/videofail.csb", c.panel);
        files.setAssetsRoot(broken.root());
        // The usual search paths are relative to the assets root, which is now the temporary
        // folder. They are therefore spelled out from the old root, with that root itself first,
        // so that the other pictures and panels are still found.
        std::vector<std::string> folders = {root};
        for (const std::string& folder : searchPaths) folders.push_back(root + "/" + folder);
        files.setSearchPaths(folders);
        qe::test::LogCapture log;
        Icon* icon = addIcon("icon_nv_wazi", 4);
        locks->onClickIconLock(icon);
        // The paths go back before the checks: a failing ASSERT leaves the test at once and would
        // otherwise hand the broken folder on to later tests.
        files.setAssetsRoot(root);
        files.setSearchPaths(searchPaths);
        EXPECT_GE(log.count(c.logged), 1);
        EXPECT_EQ(log.count("any tap closes the prompt"), 1);
        ASSERT_EQ(onUiLayer<VideoFailView>(), 1);
        // The first tap closes the prompt and is swallowed by it; only the second reaches the
        // screen.
        tapAt({5, 5});
        EXPECT_EQ(onUiLayer<VideoFailView>(), 0);
        EXPECT_EQ(probe->touches, 0);
        tapAt({5, 5});
        EXPECT_EQ(probe->touches, 1);
    }
}

TEST_F(LockManagerTest, AVideoClosedEarlyRemovesThePromptAndTheItemStaysLocked) {
    qe::Node* dish = addDish(6);
    videoReady();
    locks->onClickNodeLock(dish, true);
    EXPECT_EQ(game.host().count("showRewardVideo"), 1);
    EXPECT_EQ(game.host().count("addRewardVideo"), 0);
    EXPECT_FALSE(locks->getRewardVideoSuccess());  // the ready video is taken
    ASSERT_NE(dynamic_cast<VideoLoadingView*>(loadingPrompt()), nullptr);
    EXPECT_EQ(locks->getOpenLock(), dish);
    tapAt({500, 300});
    EXPECT_EQ(probe->touches, 0);  // the loading prompt takes every touch

    videoClosed(false);
    EXPECT_EQ(loadingPrompt(), nullptr);
    // Half a second is longer than the unlock's 0.2 s, so an unlock started by mistake would show
    // in the checks below.
    game.advance(0.5f);
    EXPECT_TRUE(locks->getNodeIsLock(dish));
    EXPECT_NE(badge(dish), nullptr);
    EXPECT_EQ(chimes(), 0);
    EXPECT_EQ(locks->getOpenLock(), dish);  // remembered until another locked item is tapped
    tapAt({500, 300});
    EXPECT_EQ(probe->touches, 1);
}

// Runs once for an icon and once for a plain node in the same game, so the lock count and the
// sparkles are compared with values taken within each pass.
TEST_F(LockManagerTest, AVideoWatchedToTheEndUnlocksTheItemWithASparkleAndAChime) {
    for (bool isIcon : {true, false}) {
        SCOPED_TRACE(isIcon ? "icon" : "node");
        Icon* icon = isIcon ? addIcon("icon_nan_xiezi", 6) : nullptr;
        qe::Node* item = isIcon ? icon : addDish(2);
        const std::size_t locked = locks->getLockList().size();
        videoReady();
        if (isIcon) {
            locks->onClickIconLock(icon);
        } else {
            locks->onClickNodeLock(item, true);
        }
        game.audio().clear();
        const int sparklesBefore = sparkles();
        videoClosed(true);
        EXPECT_EQ(loadingPrompt(), nullptr);
        // Counting the frame in videoClosed, the badge is looked at after about 0.12 s and again
        // after about 0.27 s, on either side of the 0.2 s delay.
        game.advance(0.1f);
        EXPECT_NE(badge(item), nullptr);  // the unlock waits 0.2 s
        game.advance(0.15f);
        EXPECT_EQ(badge(item), nullptr);
        EXPECT_FALSE(isIcon ? locks->getIconIsLock(icon) : locks->getNodeIsLock(item));
        EXPECT_EQ(locks->getLockList().size(), locked - 1);
        EXPECT_EQ(sparkles(), sparklesBefore + 1);
        EXPECT_EQ(chimes(), 1);
        EXPECT_EQ(locks->getOpenLock(), nullptr);
        locks->addNodeLock(item);  // a badge asked for again: the item is free now
        EXPECT_EQ(badge(item), nullptr);
    }
}

// An unlock needs its item alive, not on the scene. An item destroyed during the video or in the
// delay after it stays locked, makes no chime and is logged once. One taken off the scene but
// still held is unlocked as usual.
TEST_F(LockManagerTest, AnItemGoneWhileItsVideoPlaysUnlocksNothing) {
    enum class Gone { Removed, SceneSwitch, InTheUnlocksDelay, OffSceneAlive };
    const struct {
        const char* what;
        Gone gone;
        bool unlocks;
        const char* logged;
    } cases[] = {
        {"removed during the video", Gone::Removed, false, "left before its video ended"},
        {"a scene switch during the video", Gone::SceneSwitch, false,
         "left before its video ended"},
        {"removed in the 0.2 s after", Gone::InTheUnlocksDelay, false, "left as its video ended"},
        {"off the scene but alive", Gone::OffSceneAlive, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        locks->onInitLock();
        // The dish is held weakly because in three of the four cases it is destroyed and a raw
        // pointer would dangle. In the fourth, kept becomes its only owner once the scene lets go.
        qe::WeakRef<qe::Node> dish(addDish(2));
        qe::RefPtr<qe::Node> kept;
        if (c.gone == Gone::OffSceneAlive) kept = dish.get();
        videoReady();
        locks->onClickNodeLock(dish.get(), true);
        game.audio().clear();
        qe::test::LogCapture log;
        if (c.gone == Gone::Removed || c.gone == Gone::OffSceneAlive) dish->removeFromParent();
        if (c.gone == Gone::SceneSwitch)
            ScreenManager::getInstance()->changeScene(SCENE_HOME, false);
        videoClosed(true);
        // videoClosed has already run one frame, so the dish goes about 0.02 s into the 0.2 s
        // wait.
        if (c.gone == Gone::InTheUnlocksDelay) dish->removeFromParent();
        EXPECT_EQ(dish.get() != nullptr, c.gone == Gone::OffSceneAlive);
        EXPECT_EQ(loadingPrompt(), nullptr);
        EXPECT_EQ(locks->getOpenLock(), nullptr);
        game.advance(0.3f);
        EXPECT_EQ(locks->getIsLock("cai", 2), !c.unlocks);
        EXPECT_EQ(chimes(), c.unlocks ? 1 : 0);
        // A video was being shown, so its close must not be reported as a stray one even though
        // the item may be gone.
        EXPECT_EQ(log.count("none was being shown"), 0);
        if (c.logged) {
            EXPECT_EQ(log.count(c.logged), 1);
        }
        if (kept) {
            EXPECT_EQ(badge(kept.get()), nullptr);
        }
    }
}

// A close is honoured once for each video shown. Without one, an early close and a complete one
// are both only logged.
TEST_F(LockManagerTest, AHostClosingTwiceOrWithoutAVideoIsReportedAndChangesNothing) {
    qe::Node* dish = addDish(4);
    {
        qe::test::LogCapture log;
        videoClosed(false);
        videoClosed(true);
        EXPECT_EQ(log.count("none was being shown"), 2);
    }
    EXPECT_TRUE(locks->getNodeIsLock(dish));

    videoReady();
    locks->onClickNodeLock(dish, true);
    game.audio().clear();
    qe::test::LogCapture log;
    // Both closes arrive within one frame. The first starts the unlock; the second is logged as a
    // stray and must not unlock or chime again.
    SDKManager::onRewardVideoClose(true);
    SDKManager::onRewardVideoClose(true);
    nextFrame();
    EXPECT_EQ(log.count("none was being shown"), 1);
    game.advance(0.3f);
    EXPECT_FALSE(locks->getNodeIsLock(dish));
    EXPECT_EQ(chimes(), 1);
    // A further close after the unlock has finished must leave the chime count at 1.
    videoClosed(true);
    game.advance(0.3f);
    EXPECT_EQ(chimes(), 1);
    tapAt({500, 300});
    EXPECT_EQ(probe->touches, 1);  // the screen still answers
}

// The first unlock is still pending when the second dish is tapped, two frames or about 0.03 s
// after the close. When it runs it must leave the newly remembered item alone, or the second video
// would have nothing to unlock.
TEST_F(LockManagerTest, AnItemTappedRightAfterAnUnlockStaysRemembered) {
    qe::Node* first = addDish(2);
    qe::Node* second = addDish(4);
    videoReady();
    locks->onClickNodeLock(first, true);
    videoClosed(true);
    videoReady();
    locks->onClickNodeLock(second, true);  // within the 0.2 s before the first unlock
    game.advance(0.3f);
    EXPECT_FALSE(locks->getNodeIsLock(first));
    EXPECT_EQ(locks->getOpenLock(), second);
    videoClosed(true);
    game.advance(0.3f);
    EXPECT_FALSE(locks->getNodeIsLock(second));
}

// A size of 0 x 0 puts the badge at 0.5 x 0 and 0.4 x 0, the icon's origin, and must not get in
// the way of the unlock.
TEST_F(LockManagerTest, AnIconWithoutAPictureIsStillBadgedAndOpened) {
    Icon* icon = Icon::create("icon_nv_wazi", 2, {0, 0});
    MainLayer::getInstance()->addChild(icon);
    locks->addIconLock(icon);
    ASSERT_NE(badge(icon), nullptr);
    EXPECT_EQ(badge(icon)->getPosition(), qe::Vec2(0, 0));
    videoReady();
    locks->onClickIconLock(icon);
    videoClosed(true);
    game.advance(0.3f);
    EXPECT_FALSE(locks->getIconIsLock(icon));
}

TEST_F(LockManagerTest, TheLoadingPromptSpinsInTheMiddleOfTheWindow) {
    VideoLoadingView* prompt = VideoLoadingView::create();
    UiLayer::getInstance()->addChild(prompt);
    qe::Sprite* spinner = nullptr;
    // The spinner is taken to be the child that is not named grayLayer, so another unnamed child
    // added to the prompt could be picked instead.
    for (qe::Node* child : prompt->getChildren()) {
        if (child->getName() != "grayLayer") spinner = dynamic_cast<qe::Sprite*>(child);
    }
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->getPosition(), qe::Vec2(512, 340));
    EXPECT_FLOAT_EQ(spinner->getScaleX(),
                    ScreenManager::getInstance()->getScreenBigScale(680, 1024));
    // A turn takes 2 s: 1 s gives 180 degrees, and 2.5 s in all would give 450, which reads as 90
    // after the reset. The tolerance of one degree allows for time passing in whole frames.
    game.advance(1.0f);
    EXPECT_NEAR(spinner->getRotation(), 180, 1);
    game.advance(1.5f);
    EXPECT_NEAR(spinner->getRotation(), 90, 1);  // round again: 360 was set back to 0
}

}  // namespace
