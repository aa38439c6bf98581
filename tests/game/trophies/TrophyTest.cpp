#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include <sqlite3.h>

#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/storage/Preferences.h"
#include "game/frame/MainLayer.h"
#include "game/frame/ReaderManager.h"
#include "game/frame/ScreenManager.h"
#include "game/frame/UiLayer.h"
#include "game/fx/EffectLayer.h"
#include "game/trophies/TrophyManager.h"
#include "game/trophies/TrophyOpenView.h"
#include "game/trophies/TrophyView.h"
#include "tests/support/game/GameHarness.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// From a switch request until its screen is built behind the cover, and until the cover is gone.
constexpr float kUntilBuilt = 1.3f + kFrame;
constexpr float kUntilSettled = 3.0f + kFrame;

TrophyOpenView* celebration() {
    for (qe::Node* child : UiLayer::getInstance()->getChildren()) {
        if (auto* popup = dynamic_cast<TrophyOpenView*>(child)) return popup;
    }
    return nullptr;
}

TrophyView* room() {
    return dynamic_cast<TrophyView*>(MainLayer::getInstance()->getUINode());
}

// The room's or the popup's node with that name and tag.
qe::Node* part(BaseView* view, const std::string& name, int tag) {
    if (!view || !view->getUINode()) return nullptr;
    for (qe::Node* child : view->getUINode()->getChildren()) {
        if (child->getName() == name && child->getTag() == tag) return child;
    }
    return nullptr;
}

qe::Vec2 placeInSceneFile(int id) {
    qe::RefPtr<qe::Node> file =
        ReaderManager::getNodeFromStudio("jiangbei.csb", ALIGN_CENTER, SCALE_FIT, 1024, 680);
    for (qe::Node* child : file->getChildren()) {
        if (child->getName() == "jiangbei" && child->getTag() == id) return child->getPosition();
    }
    ADD_FAILURE() << "jiangbei.csb has no trophy " << id;
    return {};
}

qe::Vec2 savedPlace(int id) {
    const qe::Preferences& store = qe::Preferences::getInstance();
    const std::string key = "trophy" + std::to_string(id);
    return {float(store.getInt(key + "_x", -1)), float(store.getInt(key + "_y", -1))};
}

// Counts the commits that reach the store's write-ahead log. SQLite marks the last frame of
// each commit with the size of the database after it; frames whose salts differ from the log
// header's are left over from an earlier pass through the log. Each count empties the log, so
// the next one counts afresh.
class CommitCounter {
public:
    explicit CommitCounter(const std::string& store) : log_(store + "-wal") {
        sqlite3_open(store.c_str(), &db_);
        sqlite3_busy_timeout(db_, 2000);
        take();
    }
    ~CommitCounter() { sqlite3_close(db_); }
    CommitCounter(const CommitCounter&) = delete;
    CommitCounter& operator=(const CommitCounter&) = delete;

    int take() {
        std::ifstream in(log_, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        auto word = [&](std::size_t at) {
            std::uint32_t value = 0;
            for (std::size_t i = 0; i < 4; ++i) value = value << 8 | std::uint8_t(bytes[at + i]);
            return value;
        };
        constexpr std::size_t kLogHeader = 32, kFrameHeader = 24;
        int commits = 0;
        if (bytes.size() >= kLogHeader) {
            const std::size_t frame = kFrameHeader + word(8);
            for (std::size_t at = kLogHeader; at + frame <= bytes.size(); at += frame) {
                if (word(at + 8) != word(16) || word(at + 12) != word(20)) break;
                if (word(at + 4) != 0) ++commits;
            }
        }
        EXPECT_EQ(sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        return commits;
    }

private:
    std::string log_;
    sqlite3* db_ = nullptr;
};

class TrophyTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(trophies->getNewOpenTrophy(), 0); }

    // Straight to a scene, as if the player had walked there, with nothing to celebrate. The
    // logo is shown without the cover and without waiting, as it moves on by itself.
    void showScene(int scene) {
        const int pending = trophies->getNewOpenTrophy();
        trophies->setNewOpenTrophy(0);
        screens->changeScene(scene, scene != SCENE_LOGO);
        trophies->setNewOpenTrophy(pending);
        if (scene != SCENE_LOGO) game.advance(kUntilSettled);
    }

    // Wins the trophies as their stages do, without leaving one to celebrate.
    void win(std::initializer_list<int> ids) {
        for (int id : ids) trophies->onOpenTrophy(id);
        trophies->setNewOpenTrophy(0);
    }

    void drag(qe::Vec2 from, qe::Vec2 by) {
        qe::EventDispatcher& touches = qe::Director::getInstance().getEventDispatcher();
        touches.touchBegan(0, from);
        game.advance(kFrame);
        for (int step = 1; step <= 4; ++step) {
            touches.touchMoved(0, from + qe::Vec2{by.x * step / 4, by.y * step / 4});
            game.advance(kFrame);
        }
        touches.touchEnded(0, from + by);
        game.advance(kFrame);
    }

    qe::test::GameHarness game;
    ScreenManager* screens = ScreenManager::getInstance();
    TrophyManager* trophies = TrophyManager::getInstance();
};

TEST_F(TrophyTest, APendingTrophyInterruptsEverySwitchButFromHomeOrTheLogoAndToItsRoom) {
    struct Case {
        int from, to;
        bool interrupted;
    };
    const Case cases[] = {
        {SCENE_KAFEI, SCENE_MAP, true},   {SCENE_MAP, SCENE_SELECT, true},
        {SCENE_MAKEUP, SCENE_HOME, true}, {SCENE_HOME, SCENE_SELECT, false},
        {SCENE_LOGO, SCENE_HOME, false},  {SCENE_KAFEI, SCENE_TROPHY, false},
        {SCENE_TROPHY, SCENE_MAP, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        // Unplaced and closed again, so each case wins trophy 1 anew.
        trophies->onLoadTrophies([](int) { return SavedTrophy{}; });
        showScene(c.from);
        ASSERT_EQ(screens->getCurrentScene(), c.from);
        trophies->onOpenTrophy(1);
        screens->changeScene(c.to, true);
        EXPECT_EQ(screens->getCurrentScene(), c.interrupted ? c.from : c.to);
        EXPECT_EQ(celebration() != nullptr, c.interrupted);
        // Celebrated at once by the popup; a switch that went through still has it pending.
        EXPECT_EQ(trophies->getNewOpenTrophy(), c.interrupted ? 0 : 1);
        game.advance(kUntilSettled);
        trophies->setNewOpenTrophy(0);
    }
}

TEST_F(TrophyTest,
       TheCelebrationShowsTheNewTrophySwallowsTouchesAndLeadsToTheRoomAfterFourSeconds) {
    showScene(SCENE_KAFEI);
    trophies->onOpenTrophy(3);
    screens->changeScene(SCENE_MAP, true);
    TrophyOpenView* popup = celebration();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->getUINode(), nullptr);
    for (int id = 1; id <= 4; ++id) {
        EXPECT_EQ(part(popup, "jiangbei", id)->isVisible(), id == 3) << id;
    }
    qe::Node* rays = popup->getUINode()->getChildByName("guang");
    EXPECT_FALSE(rays->isVisible());
    EXPECT_TRUE(game.audio().wasEffectPlayed("hecai.mp3"));
    EXPECT_TRUE(game.audio().wasEffectPlayed("lingling.mp3"));
    game.advance(0.5f + kFrame);
    EXPECT_TRUE(rays->isVisible());  // once the trophy has popped in

    // A tap anywhere is claimed by the popup: nothing behind it reacts, the popup stays.
    qe::Director::getInstance().getEventDispatcher().touchBegan(0, {20, 20});
    game.advance(kFrame);
    qe::Director::getInstance().getEventDispatcher().touchEnded(0, {20, 20});
    EXPECT_EQ(celebration(), popup);

    game.advance(4.0f - 0.5f - 3 * kFrame);
    EXPECT_EQ(screens->getCurrentScene(), SCENE_KAFEI);
    game.advance(2 * kFrame);
    EXPECT_EQ(screens->getCurrentScene(), SCENE_TROPHY);
    EXPECT_EQ(celebration(), nullptr);
    game.advance(kUntilBuilt);
    EXPECT_NE(room(), nullptr);
}

TEST_F(TrophyTest, ATrophyIsWonOnceAndAnUnknownIdChangesNothing) {
    trophies->onOpenTrophy(2);
    EXPECT_TRUE(trophies->getTrophy(2).open);
    EXPECT_TRUE(qe::Preferences::getInstance().getBool("trophy2_open", false));
    EXPECT_EQ(trophies->getNewOpenTrophy(), 2);
    trophies->setNewOpenTrophy(0);  // celebrated
    trophies->onOpenTrophy(2);
    EXPECT_EQ(trophies->getNewOpenTrophy(), 0);  // nothing new to celebrate

    trophies->onOpenTrophy(5);
    trophies->changeTrophyPosition(0, 10, 10);
    EXPECT_EQ(trophies->getNewOpenTrophy(), 0);
    EXPECT_EQ(trophies->getTrophyList().size(), 4u);
    const TROPHY_TYPE unknown = trophies->getTrophy(7);
    EXPECT_EQ(unknown.id, 7);
    EXPECT_FALSE(unknown.open);
    EXPECT_EQ(unknown.x, 0);
    EXPECT_FALSE(qe::Preferences::getInstance().has("trophy5_open"));
}

TEST_F(TrophyTest, TheRoomShowsWonTrophiesAtTheirSceneFilePlacesAndSavesThemAtOnce) {
    win({1, 2});
    showScene(SCENE_TROPHY);
    TrophyView* view = room();
    ASSERT_NE(view, nullptr);
    for (int id = 1; id <= 4; ++id) {
        SCOPED_TRACE(id);
        const bool won = id <= 2;
        EXPECT_EQ(part(view, "jiangbei", id)->isVisible(), won);
        EXPECT_EQ(part(view, "jiangbeihui", id)->isVisible(), !won);
        const qe::Vec2 file = placeInSceneFile(id);
        EXPECT_EQ(part(view, "jiangbei", id)->getPosition(), file);
        const qe::Vec2 saved = won ? qe::Vec2{float(int(file.x)), float(int(file.y))} : qe::Vec2{};
        EXPECT_EQ(savedPlace(id), saved);
    }
    // Trophy 1 has never been placed, so the hand shows how to drag it.
    EXPECT_NE(EffectLayer::getInstance()->getChildByName("move_head"), nullptr);
}

TEST_F(TrophyTest, ADraggedTrophyKeepsItsPlaceAcrossARestart) {
    win({1, 3});
    showScene(SCENE_TROPHY);
    qe::Node* cup = part(room(), "jiangbei", 3);
    ASSERT_NE(cup, nullptr);
    const qe::Vec2 start = cup->getPosition();
    drag(cup->getWorldBoundingBox().center(), {-120, 90});
    EXPECT_EQ(cup->getPosition(), (start + qe::Vec2{-120, 90}));
    EXPECT_EQ(savedPlace(3), (qe::Vec2{float(int(start.x - 120)), float(int(start.y + 90))}));
    // Touching a trophy ends the drag hint.
    EXPECT_EQ(EffectLayer::getInstance()->getChildByName("move_head"), nullptr);

    // Trophy 1 as if it had been dragged to the left edge: one coordinate 0 is still a place.
    qe::Preferences::getInstance().setInt("trophy1_x", 0);
    qe::Preferences::getInstance().setInt("trophy1_y", 300);
    game.restart();
    showScene(SCENE_TROPHY);
    ASSERT_NE(room(), nullptr);
    EXPECT_EQ(part(room(), "jiangbei", 3)->getPosition(),
              (qe::Vec2{float(int(start.x - 120)), float(int(start.y + 90))}));
    EXPECT_EQ(part(room(), "jiangbei", 1)->getPosition(), (qe::Vec2{0, 300}));
    // Trophy 1 has a place: no hand any more.
    EXPECT_EQ(EffectLayer::getInstance()->getChildByName("move_head"), nullptr);
}

TEST_F(TrophyTest, ADropIsSavedInOneCommitAndATouchThatMovesNothingInNone) {
    win({1, 2, 3});
    showScene(SCENE_TROPHY);
    CommitCounter log(game.data().storePath());
    qe::Node* cup = part(room(), "jiangbei", 2);
    ASSERT_NE(cup, nullptr);
    const qe::Vec2 start = cup->getPosition();
    drag(cup->getWorldBoundingBox().center(), {-60, 40});
    EXPECT_EQ(log.take(), 1);
    EXPECT_EQ(savedPlace(2), (qe::Vec2{float(int(start.x - 60)), float(int(start.y + 40))}));
    drag(cup->getWorldBoundingBox().center(), {0, 0});
    EXPECT_EQ(log.take(), 0);
}

// A trophy put down on another draws over it, so the next touch there takes the one on top,
// whichever of the two comes first in the scene file.
TEST_F(TrophyTest, ATouchTakesTheTrophyDrawnInFront) {
    struct Case {
        int dropped, under;
    };
    for (const Case& c : {Case{1, 3}, Case{3, 1}}) {
        SCOPED_TRACE(std::to_string(c.dropped) + " onto " + std::to_string(c.under));
        trophies->onLoadTrophies([](int) { return SavedTrophy{}; });
        win({1, 3});
        showScene(SCENE_MAP);
        showScene(SCENE_TROPHY);
        qe::Node* top = part(room(), "jiangbei", c.dropped);
        qe::Node* below = part(room(), "jiangbei", c.under);
        ASSERT_NE(top, nullptr);
        ASSERT_NE(below, nullptr);
        const qe::Vec2 spot = below->getWorldBoundingBox().center();
        drag(top->getWorldBoundingBox().center(), spot - top->getWorldBoundingBox().center());
        const qe::Vec2 topPlace = top->getPosition();
        const qe::Vec2 belowPlace = below->getPosition();

        drag(spot, {100, -50});
        EXPECT_EQ(below->getPosition(), belowPlace);
        EXPECT_EQ(top->getPosition(), (topPlace + qe::Vec2{100, -50}));
    }
}

// Two hands in the room drag one trophy: a second finger, on another trophy or on the wall,
// takes nothing and drops nothing, and the trophy under the first finger is saved where it lands.
TEST_F(TrophyTest, ASecondFingerNeitherTakesATrophyNorDropsTheDraggedOne) {
    struct Case {
        const char* what;
        bool onTrophy;
        bool secondLiftsFirst;
    };
    const Case cases[] = {
        {"on another trophy, lifted first", true, true},
        {"on another trophy, lifted last", true, false},
        {"on the wall, lifted first", false, true},
    };
    qe::EventDispatcher& touches = qe::Director::getInstance().getEventDispatcher();
    auto step = [&](int finger, qe::Vec2 to, bool lift = false) {
        if (lift) {
            touches.touchEnded(finger, to);
        } else {
            touches.touchMoved(finger, to);
        }
        game.advance(kFrame);
    };
    win({1, 3});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showScene(SCENE_MAP);
        showScene(SCENE_TROPHY);
        qe::Node* cup = part(room(), "jiangbei", 3);
        qe::Node* other = part(room(), "jiangbei", 1);
        ASSERT_NE(cup, nullptr);
        ASSERT_NE(other, nullptr);
        const qe::Vec2 cupStart = cup->getPosition();
        const qe::Vec2 otherStart = other->getPosition();
        const qe::Vec2 first = cup->getWorldBoundingBox().center();
        const qe::Vec2 second =
            c.onTrophy ? other->getWorldBoundingBox().center() : qe::Vec2{30, 30};
        ASSERT_FALSE(cup->getWorldBoundingBox().containsPoint(second));

        touches.touchBegan(0, first);
        game.advance(kFrame);
        step(0, first + qe::Vec2{-30, 20});
        touches.touchBegan(1, second);
        game.advance(kFrame);
        step(1, second + qe::Vec2{80, -60});
        step(0, first + qe::Vec2{-60, 40});
        EXPECT_EQ(cup->getPosition(), (cupStart + qe::Vec2{-60, 40}));
        EXPECT_EQ(other->getPosition(), otherStart);
        if (c.secondLiftsFirst) {
            step(1, second + qe::Vec2{80, -60}, true);
            step(0, first + qe::Vec2{-100, 40});
            step(0, first + qe::Vec2{-100, 40}, true);
        } else {
            step(0, first + qe::Vec2{-100, 40});
            step(0, first + qe::Vec2{-100, 40}, true);
            step(1, second + qe::Vec2{120, -60});
            step(1, second + qe::Vec2{120, -60}, true);
        }
        const qe::Vec2 landed = cupStart + qe::Vec2{-100, 40};
        EXPECT_EQ(cup->getPosition(), landed);
        EXPECT_EQ(cup->getLocalZOrder(), 1);  // put down, no longer held up in front (100)
        EXPECT_EQ(savedPlace(3), (qe::Vec2{float(int(landed.x)), float(int(landed.y))}));
        EXPECT_EQ(other->getPosition(), otherStart);
        EXPECT_EQ(savedPlace(1), (qe::Vec2{float(int(otherStart.x)), float(int(otherStart.y))}));
    }
}

TEST_F(TrophyTest, PlaceholdersDoNotMoveAndATrophyLeftAtTheOriginReturnsToItsShelf) {
    win({1});
    showScene(SCENE_TROPHY);
    qe::Node* grey = part(room(), "jiangbeihui", 2);
    const qe::Vec2 greyStart = grey->getPosition();
    drag(grey->getWorldBoundingBox().center(), {100, 100});
    EXPECT_EQ(grey->getPosition(), greyStart);
    EXPECT_EQ(savedPlace(2), qe::Vec2{});

    // (0.4, 0.7) truncates to (0, 0), the mark of a trophy never placed.
    qe::Node* cup = part(room(), "jiangbei", 1);
    const qe::Vec2 shelf = cup->getPosition();
    const qe::Vec2 nearOrigin = cup->getParent()->convertToWorldSpace({0.4f, 0.7f});
    const qe::Vec2 grab = cup->getWorldBoundingBox().center();
    drag(grab, nearOrigin - cup->getParent()->convertToWorldSpace(shelf));
    EXPECT_EQ(savedPlace(1), qe::Vec2{});
    showScene(SCENE_MAP);
    showScene(SCENE_TROPHY);
    EXPECT_EQ(part(room(), "jiangbei", 1)->getPosition(), placeInSceneFile(1));
}

TEST_F(TrophyTest, GoingStraightToTheRoomSparklesTheWaitingTrophyAndKeepsItWaiting) {
    trophies->onOpenTrophy(4);
    showScene(SCENE_KAFEI);  // arrives with nothing pending, then the trophy waits again
    screens->changeScene(SCENE_TROPHY, true);
    game.audio().clear();
    game.advance(kUntilBuilt);
    ASSERT_NE(room(), nullptr);
    EXPECT_TRUE(part(room(), "jiangbei", 4)->isVisible());
    EXPECT_TRUE(game.audio().wasEffectPlayed("lingling.mp3"));
    EXPECT_EQ(trophies->getNewOpenTrophy(), 4);
    trophies->setNewOpenTrophy(0);
}

}  // namespace
