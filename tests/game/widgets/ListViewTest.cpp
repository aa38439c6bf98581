/*
 * Plays whole gestures on a list of icons in a studio panel: taps, scrolls, drags out to a target,
 * cancelled touches, a rewarded unlock and the panel's slide in and out. makeList puts the list on
 * the main layer before it hands over the icons, and each icon records what it was told, so the
 * tests can see which gesture chose it. The table shows the icons through a few reused cells, so
 * state such as the padlock and highlight is checked on the icons, not the cells. Panels other
 * than list.csb are written to a temporary folder as they are needed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableViewCell.h"
#include "game/frame/ButtonLayer.h"
#include "game/frame/MainLayer.h"
#include "game/frame/UiLayer.h"
#include "game/fx/EffectLayer.h"
#include "game/host/SDKManager.h"
#include "game/locks/LockManager.h"
#include "game/locks/VideoFailView.h"
#include "game/widgets/ListIconView.h"
#include "game/widgets/ListView.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/Finger.h"
#include "tests/support/game/GameHarness.h"

namespace {

// An item that remembers being chosen, and whether it was dropped on the target.
class ItemIcon : public ListIconView {
public:
    static ItemIcon* create() { return qe::createAutoreleased<ItemIcon>(); }
    // The location is compared with the target's world box, so it has to be in world coordinates.
    // Without a target the drop still counts as a choice and onTarget is false.
    void onClick(qe::Vec2 location) override {
        ++chosen;
        chosenAt = location;
        onTarget = target && target->getWorldBoundingBox().containsPoint(location);
    }
    void onClick() override { ++confirmed; }

    // Not owned: the target must still exist when its icon is chosen.
    qe::Node* target = nullptr;
    int chosen = 0;
    int confirmed = 0;
    qe::Vec2 chosenAt;
    bool onTarget = false;
};

class ItemList : public ListView {
public:
    static ItemList* create() { return qe::createAutoreleased<ItemList>(); }
};

// The girl's dresses: the even numbers are locked.
const std::string kDresses = "icon_girl_lianyiqun";

class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.advance(3.5f);
        MainLayer::getInstance()->removeAllChildren();
        EffectLayer::getInstance()->removeAllChildren();
        game.audio().clear();
        // The tests count requests to the host, so those made during the start must not be in the
        // total.
        game.host().clear();
    }

    // A panel on the 1024 × 680 design, with room to be scaled up by 1.5: a vertical one on the
    // left, a horizontal one along the bottom.
    std::string panel(LIST_DIRECTION direction, bool bg = true, bool area = true) const {
        // Scaled by 1.5 from the origin, the vertical background reaches up to (230 + 210) × 1.5 =
        // 660, within 680, and the horizontal one across to (340 + 320) × 1.5 = 990, within 1024.
        const bool vertical = direction == LIST_VERTICAL;
        std::string nodes;
        if (bg) {
            nodes += vertical ? R"({"type": "node", "name": "bg", "position": [172, 230],
                                    "anchor": [0.5, 0.5], "size": [160, 420]})"
                              : R"({"type": "node", "name": "bg", "position": [340, 100],
                                    "anchor": [0.5, 0.5], "size": [640, 160]})";
        }
        if (area) {
            // With the background left out, a leading comma would break the JSON.
            if (bg) nodes += ",";
            nodes += vertical ? R"({"type": "node", "name": "quyu", "position": [100, 40],
                                    "anchor": [0, 0], "size": [144, 380]})"
                              : R"({"type": "node", "name": "quyu", "position": [40, 40],
                                    "anchor": [0, 0], "size": [600, 120]})";
        }
        // Each combination gets a file name of its own, which also lets a test look for the
        // panel's name in the log.
        const std::string name = std::string(vertical ? "vertical" : "horizontal") +
                                 (bg ? "" : "_nobg") + (area ? "" : "_noarea") + ".csb";
        return files.write(name, R"({"version": 1, "size": [1024, 680], "root": {"type": "node",
            "name": "root", "children": [)" +
                                     nodes + "]}}");
    }

    // A list on the main layer with one icon per number, each the picture of a dress.
    ItemList* makeList(const std::string& file, LIST_DIRECTION direction,
                       const std::vector<int>& numbers, float scale = 1) {
        ItemList* list = ItemList::create();
        // The panel has to be loaded before addIconView: without its "quyu" area no table is made.
        list->addUINodeFromStudio(file, ALIGN_RIGHT);
        if (scale != 1 && list->getUINode()) list->getUINode()->setScale(scale);
        MainLayer::getInstance()->addChild(list);
        std::vector<ListIconView*> set;
        for (int n : numbers) {
            ItemIcon* icon = ItemIcon::create();
            // Number and name go in before the picture, as the padlock is decided from them.
            icon->setIconNum(n);
            icon->setIconName(kDresses);
            icon->setIsClickEffect(true);
            icon->setListView(list);
            // Numbers below 1 have no picture to match, so −1 borrows the first one.
            icon->addFile("zq_nv3/zq_ui/zq_yifu_ui" + std::to_string(n < 1 ? 1 : n) + ".png", 1);
            set.push_back(icon);
        }
        list->addIconView(set, direction);
        return list;
    }
    static std::vector<int> numbersTo(int last) {
        std::vector<int> numbers;
        for (int n = 1; n <= last; ++n) numbers.push_back(n);
        return numbers;
    }
    // The cast holds as long as the list was filled with ItemIcon objects, as makeList does.
    static ItemIcon* icon(const ListView* list, std::size_t i) {
        return static_cast<ItemIcon*>(list->getIcons().at(i).get());
    }
    static qe::Vec2 centre(const qe::Node* node) { return node->getWorldBoundingBox().center(); }
    // Needs an icon without a background, whose picture is the child named "icon"; the grey is the
    // colour of a chosen one.
    static bool highlighted(const ListIconView* icon) {
        return icon->getChildByName("icon")->getColor() == qe::Color3B{166, 166, 166};
    }
    static bool badged(const ListIconView* icon) {
        return icon->getChildByName("lock_ad_buy") != nullptr;
    }

    static qe::EventDispatcher& dispatcher() {
        return qe::Director::getInstance().getEventDispatcher();
    }
    static qe::Sprite* copy() {
        return EffectLayer::getInstance()->getChildByName<qe::Sprite>("drop_view");
    }

    qe::test::GameHarness game;
    qe::test::Finger finger{game};
    qe::test::TempFolder files;
};

TEST_F(ListViewTest, APressIsATapADragOutOrAScrollByHowFarAndWhichWayTheFingerGoes) {
    // The panel at scale 1.5: an icon is dragged out past 60 × 1.5 = 90 points across the list;
    // any other move over 8 points is the table's (a scroll along it), and no longer a tap.
    struct Case {
        LIST_DIRECTION direction;
        int number;  // of the pressed icon: 2 is locked, −1 cannot leave the list
        qe::Vec2 move;
        bool drags, chosen, scrolls;
    };
    // With the limit at 90, a move of 90 to the side is neither tap nor drag nor scroll, and 91 is
    // a drag. For icon −1 the same 91 goes to the table, where the 40 along the list makes it
    // scroll; the locked icon answers a sideways move with nothing at all.
    const Case cases[] = {
        {LIST_VERTICAL, 1, {0, 0}, false, true, false},
        {LIST_VERTICAL, 1, {5, 5}, false, true, false},
        {LIST_VERTICAL, 1, {-90, 0}, false, false, false},
        {LIST_VERTICAL, 1, {-91, 0}, true, true, false},
        {LIST_VERTICAL, 1, {91, 0}, true, true, false},
        {LIST_VERTICAL, 1, {0, 91}, false, false, true},
        {LIST_VERTICAL, -1, {91, 40}, false, false, true},
        {LIST_VERTICAL, 2, {-91, 0}, false, false, false},
        {LIST_HORIZONTAL, 1, {0, 0}, false, true, false},
        {LIST_HORIZONTAL, 1, {0, 90}, false, false, false},
        {LIST_HORIZONTAL, 1, {0, 91}, true, true, false},
        {LIST_HORIZONTAL, 1, {0, -91}, true, true, false},
        {LIST_HORIZONTAL, 1, {-91, 0}, false, false, true},
        {LIST_HORIZONTAL, -1, {-40, 91}, false, false, true},
        {LIST_HORIZONTAL, 2, {0, 91}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << ", icon " << c.number
                                        << ", move " << c.move.x << "," << c.move.y);
        ItemList* list =
            makeList(panel(c.direction), c.direction, {c.number, 3, 5, 7, 9, 11}, 1.5f);
        ItemIcon* pressed = icon(list, 0);
        const qe::Vec2 start = centre(pressed);
        const qe::Vec2 offset = list->getTableView()->getContentOffset();
        finger.press(start);
        finger.moveTo(start + c.move);
        EXPECT_EQ(copy() != nullptr, c.drags);
        EXPECT_EQ(list->getTableView()->getContentOffset() != offset, c.scrolls);
        finger.release(start + c.move);
        game.advance(0.4f);
        // A drag out chooses the icon wherever it is let go; whether it met a target is for the
        // icon to find out.
        EXPECT_EQ(pressed->chosen, c.chosen ? 1 : 0);
        EXPECT_EQ(pressed->confirmed, pressed->chosen);
        EXPECT_EQ(copy(), nullptr);
        EXPECT_TRUE(pressed->isVisible());
        list->removeFromParent();
    }
}

TEST_F(ListViewTest, ReusedCellsKeepEachBadgeAndTheHighlightOnTheirOwnIcons) {
    ItemList* list = makeList("list.csb", LIST_VERTICAL, numbersTo(16));
    qe::TableView* table = list->getTableView();
    ASSERT_NE(table, nullptr);
    game.tap(icon(list, 2));  // dress 3
    ASSERT_EQ(icon(list, 2)->chosen, 1);
    EXPECT_TRUE(game.audio().wasEffectPlayed("doudou.mp3"));

    std::set<const qe::TableViewCell*> cells;
    // Icons out of view have no cell and are skipped. A failed ASSERT leaves the lambda, not the
    // test, so the scrolling around it goes on.
    auto checkCellsInView = [&] {
        for (std::size_t i = 0; i < list->getIcons().size(); ++i) {
            const qe::TableViewCell* cell = table->cellAtIndex(i);
            if (!cell) continue;
            cells.insert(cell);
            ASSERT_EQ(cell->getChildrenCount(), 1u) << "cell of icon " << i;
            const ItemIcon* shown = icon(list, i);
            EXPECT_EQ(cell->getChildren()[0], shown) << "cell of icon " << i;
            EXPECT_EQ(badged(shown), shown->getIconNum() % 2 == 0) << "dress " << i + 1;
            // Numbers, not indexes: dress 3 sits at index 2, and with sixteen icons in a few cells
            // a highlight kept on a cell would show up on some other dress.
            EXPECT_EQ(highlighted(shown), shown->getIconNum() == 3) << "dress " << i + 1;
        }
    };
    // A top-down list starts at its lowest offset and ends at 0; out to the far end and back in
    // steps shorter than a cell.
    const float first = table->getMinContainerOffset().y;
    auto scrollThereAndBack = [&] {
        for (float y = first; y < 0; y += 23) {
            table->setContentOffset({0, y});
            checkCellsInView();
        }
        for (float y = 0; y > first; y -= 23) {
            table->setContentOffset({0, y});
            checkCellsInView();
        }
        table->setContentOffset({0, first});
        checkCellsInView();
    };
    // The first round trip lets the table make the cells it needs, so that the listener count
    // taken next is the settled one to compare with.
    scrollThereAndBack();
    // Icons and their badges move from cell to cell: their touch listeners must not pile up.
    const std::size_t listeners = dispatcher().listenerCount();
    scrollThereAndBack();
    scrollThereAndBack();
    EXPECT_EQ(dispatcher().listenerCount(), listeners);
    EXPECT_LE(cells.size(), 6u);  // 16 icons shown by the few cells that fit in view, reused

    game.tap(icon(list, 0));  // dress 1: the highlight moves
    EXPECT_TRUE(highlighted(icon(list, 0)));
    EXPECT_FALSE(highlighted(icon(list, 2)));

    // The same icons handed over again, each time in a new table.
    std::vector<ListIconView*> same;
    // Raw pointers to icons that the list itself is holding: given back its own set, it has to
    // keep the icons alive while it replaces the table.
    for (const auto& held : list->getIcons()) same.push_back(held.get());
    list->addIconView(same, LIST_VERTICAL);
    const std::size_t refilled = dispatcher().listenerCount();
    list->addIconView(same, LIST_VERTICAL);
    list->addIconView(same, LIST_VERTICAL);
    EXPECT_EQ(dispatcher().listenerCount(), refilled);
    EXPECT_EQ(list->getTableView()->cellAtIndex(0)->getChildren().at(0), same[0]);
}

TEST_F(ListViewTest, ALockedIconIsNeverDraggedAndItsUnlockLastsThroughScrolling) {
    ItemList* list = makeList("list.csb", LIST_VERTICAL, numbersTo(16));
    qe::TableView* table = list->getTableView();
    ItemIcon* locked = icon(list, 1);  // dress 2
    ASSERT_TRUE(badged(locked));
    UiLayer* ui = UiLayer::getInstance();

    // No video ready yet: the host is asked for one and the prompt says so.
    game.tap(locked);
    EXPECT_EQ(game.host().count("addRewardVideo"), 1);
    VideoFailView* fail = nullptr;
    for (qe::Node* child : ui->getChildren()) {
        if (auto* prompt = dynamic_cast<VideoFailView*>(child)) fail = prompt;
    }
    ASSERT_NE(fail, nullptr);
    // The prompt is dealt with before the drag, so that a missing copy is down to the lock and not
    // to a window over the list.
    game.tap(fail->findUI("ok"));
    game.advance(0.1f);

    finger.press(centre(locked));
    finger.moveTo(centre(locked) - qe::Vec2{150, 0});
    EXPECT_EQ(copy(), nullptr);
    EXPECT_TRUE(locked->isVisible());
    finger.release(centre(locked) - qe::Vec2{150, 0});
    game.advance(0.4f);

    // The test speaks for the host here: this call reports a video ready, and
    // onRewardVideoClose(true) further down is what opens the lock.
    SDKManager::onRewardVideoSuccess();
    game.advance(1.0f / 60);
    game.tap(locked);
    EXPECT_NE(ui->getChildByName("video_loading"), nullptr);
    EXPECT_EQ(game.host().count("showRewardVideo"), 1);
    // The tap on a locked icon is spent on the video: the icon is not chosen and the sound of a
    // choice is not played.
    EXPECT_EQ(locked->chosen, 0);
    EXPECT_FALSE(game.audio().wasEffectPlayed("doudou.mp3"));

    SDKManager::onRewardVideoClose(true);
    game.advance(0.3f);
    EXPECT_EQ(ui->getChildByName("video_loading"), nullptr);
    EXPECT_FALSE(badged(locked));
    EXPECT_FALSE(LockManager::getInstance()->getIconIsLock(locked));
    EXPECT_TRUE(game.audio().wasEffectPlayed("lingling.mp3"));

    // Out of view and back, in whichever cell it lands.
    const qe::Vec2 start = table->getContentOffset();
    // Offset 0 is the far end of a top-down list, so the second icon loses its cell; the null
    // check proves that it really left the view.
    table->setContentOffset({0, 0});
    EXPECT_EQ(table->cellAtIndex(1), nullptr);
    table->setContentOffset(start);
    ASSERT_NE(table->cellAtIndex(1), nullptr);
    EXPECT_FALSE(badged(locked));
    EXPECT_TRUE(badged(icon(list, 3)));  // dress 4 is still locked

    finger.drag(centre(locked), centre(locked) - qe::Vec2{150, 0}, 4);
    EXPECT_NE(copy(), nullptr);
    finger.release(centre(locked) - qe::Vec2{150, 0});
    // One in total: neither the taps nor the drag made while it was locked has counted.
    EXPECT_EQ(locked->chosen, 1);
}

TEST_F(ListViewTest, AnIconDraggedOutLandsOnTheTargetThroughTheFloatingCopy) {
    struct Case {
        LIST_DIRECTION direction;
        qe::Vec2 target;  // centre of the target, beside or above the list
    };
    // The targets are clear of the list's own area: a vertical one ends at x = 244 and a target
    // 150 wide around 600 starts at 525.
    for (const Case& c : {Case{LIST_VERTICAL, {600, 300}}, Case{LIST_HORIZONTAL, {500, 480}}}) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction);
        ItemList* list = makeList(panel(c.direction), c.direction, {1, 3, 5, 7});
        qe::Node* target = qe::Node::create();
        target->setContentSize({150, 150});
        target->setAnchorPoint({0.5f, 0.5f});
        target->setPosition(c.target);
        MainLayer::getInstance()->addChild(target);
        ItemIcon* dragged = icon(list, 1);
        dragged->target = target;

        // drag leaves the finger down, so the copy can be examined before the release.
        finger.drag(centre(dragged), c.target);
        qe::Sprite* floating = copy();
        ASSERT_NE(floating, nullptr);
        EXPECT_EQ(floating->getTexture()->getFileName(), dragged->getFileName());
        EXPECT_FALSE(dragged->isVisible());
        EXPECT_EQ(list->getDropNode(), dragged);
        EXPECT_TRUE(game.audio().wasEffectPlayed("drop_music.mp3"));

        finger.release(c.target);
        EXPECT_EQ(dragged->chosen, 1);
        EXPECT_EQ(dragged->confirmed, 1);
        EXPECT_TRUE(dragged->onTarget);
        EXPECT_FALSE(floating->isVisible());  // its flight home is not seen
        EXPECT_TRUE(highlighted(dragged));
        EXPECT_FALSE(highlighted(icon(list, 0)));

        game.advance(0.35f);
        EXPECT_EQ(copy(), nullptr);
        EXPECT_TRUE(dragged->isVisible());
        EXPECT_EQ(list->getDropNode(), nullptr);
        const qe::Vec2 buttons =
            ButtonLayer::getInstance()->getNextButton()->getParent()->getPosition();
        EXPECT_NEAR(buttons.x, 0, 0.01f);  // back in place
        EXPECT_NEAR(buttons.y, 0, 0.01f);
        // The list goes first, as its icon still holds a bare pointer to the target.
        list->removeFromParent();
        target->removeFromParent();
    }
}

TEST_F(ListViewTest, ATouchCancelledByTheSystemChoosesNothing) {
    for (const float out : {0.0f, 150.0f}) {  // a press; a drag out of the list
        SCOPED_TRACE(out);
        ItemList* list = makeList("list.csb", LIST_VERTICAL, {1, 3, 5});
        ItemIcon* pressed = icon(list, 0);
        // With a distance of 0 this is a plain press that is held; 150 to the left takes the icon
        // out of the list.
        finger.drag(centre(pressed), centre(pressed) - qe::Vec2{out, 0}, 4);
        EXPECT_EQ(copy() != nullptr, out > 0);
        dispatcher().cancelAllTouches();  // the app goes to the background
        if (out > 0) {
            ASSERT_NE(copy(), nullptr);
            EXPECT_TRUE(copy()->isVisible());  // it is seen flying home
        }
        game.advance(0.35f);
        EXPECT_EQ(pressed->chosen, 0);
        EXPECT_FALSE(highlighted(pressed));
        EXPECT_EQ(copy(), nullptr);
        EXPECT_TRUE(pressed->isVisible());
        // Shows that the cancelled touch left nothing behind that would block the list.
        game.tap(pressed);  // the list answers the next touch
        EXPECT_EQ(pressed->chosen, 1);
        list->removeFromParent();
    }
}

TEST_F(ListViewTest, ThePanelSlidesOutByItsBackgroundAndHome) {
    struct Case {
        LIST_DIRECTION direction;
        qe::Vec2 hidden;  // the bg is 160 across the list; the panel is at scale 1.5
    };
    // 160 × 1.5 = 240: the vertical panel goes off to the right, the horizontal one downwards.
    for (const Case& c : {Case{LIST_VERTICAL, {240, 0}}, Case{LIST_HORIZONTAL, {0, -240}}}) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction);
        ItemList* list = makeList(panel(c.direction), c.direction, {1, 3, 5}, 1.5f);
        qe::Node* ui = list->getUINode();
        list->onListVisible(true);
        EXPECT_EQ(ui->getPosition(), c.hidden);  // the first showing starts out of sight
        game.advance(0.5f);
        EXPECT_EQ(ui->getPosition(), (qe::Vec2{0, 0}));

        list->onListVisible(false);
        EXPECT_TRUE(list->getIsClose());
        // getIsClose is true from the call on, while the panel has yet to slide out, so a tap
        // could otherwise still reach an icon.
        game.tap(icon(list, 0));  // a hiding list takes no taps
        EXPECT_EQ(icon(list, 0)->chosen, 0);
        game.advance(0.6f);
        EXPECT_EQ(ui->getPosition(), c.hidden);
        EXPECT_FALSE(list->isVisible());

        list->onListVisible(true);
        EXPECT_TRUE(list->isVisible());
        game.advance(0.5f);
        EXPECT_EQ(ui->getPosition(), (qe::Vec2{0, 0}));

        // Hidden and at once shown again: the hide stops and the panel comes back home.
        list->onListVisible(false);
        game.advance(0.3f);
        const qe::Vec2 midway = ui->getPosition();
        EXPECT_NE(midway, (qe::Vec2{0, 0}));
        // Stops the hide in progress. Had it run on, its end would have made the list invisible
        // again, which the isVisible check below would catch.
        list->onListVisible(true);
        game.advance(0.5f);
        EXPECT_EQ(ui->getPosition(), (qe::Vec2{0, 0}));
        EXPECT_TRUE(list->isVisible());
        game.tap(icon(list, 0));
        EXPECT_EQ(icon(list, 0)->chosen, 1);
        list->removeFromParent();
    }
}

TEST_F(ListViewTest, TheListRunsPastFromItsFarEndToItsFirstIcon) {
    struct Case {
        LIST_DIRECTION direction;
        std::string file;
    };
    for (const Case& c :
         {Case{LIST_VERTICAL, "list.csb"}, Case{LIST_HORIZONTAL, panel(LIST_HORIZONTAL)}}) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction);
        ItemList* list = makeList(c.file, c.direction, numbersTo(12));
        qe::TableView* table = list->getTableView();
        const qe::Vec2 firstIcons = table->getContentOffset();
        list->onRunEndSlideStart();
        // No time has passed yet: the jump to the far end happens within the call, and the run
        // back is what the 0.55 seconds are for.
        EXPECT_EQ(table->cellAtIndex(0), nullptr);
        EXPECT_NE(table->cellAtIndex(11), nullptr);
        game.advance(0.55f);
        EXPECT_EQ(table->getContentOffset(), firstIcons);
        EXPECT_NE(table->cellAtIndex(0), nullptr);
        list->removeFromParent();
    }
}

TEST_F(ListViewTest, APanelWithoutItsAreaOrBackgroundIsReportedOnceAndTheScreenGoesOn) {
    struct Case {
        bool bg, area;
        std::string missing;
    };
    for (const Case& c : {Case{false, true, "bg"}, Case{true, false, "quyu"}}) {
        SCOPED_TRACE(c.missing);
        // Capturing starts before the panel is loaded, as the report may come as early as that.
        qe::test::LogCapture log;
        const std::string file = panel(LIST_VERTICAL, c.bg, c.area);
        ItemList* list = makeList(file, LIST_VERTICAL, {1, 3, 5});
        list->onListVisible(true);
        game.advance(0.6f);
        list->onListVisible(false);
        game.advance(0.6f);
        // This is after a hide. The list that lacks its background still goes invisible; the one
        // that lacks its area stays as it was.
        EXPECT_EQ(list->isVisible(), !c.area);  // without an area there is no table to show
        list->onListVisible(true);
        game.advance(0.6f);
        // Showing, hiding and refilling again each give the list a chance to repeat its complaint;
        // one line is allowed for all of it.
        list->addIconView({ItemIcon::create()}, LIST_VERTICAL);
        // The panel is at scale 1 here, and 172 is the middle of the area, 100 + 144 / 2.
        game.tapAt({172, 366});  // where the first icon would be
        EXPECT_EQ(log.count("has no \"" + c.missing + "\""), 1);
        EXPECT_EQ(log.count(file), 1);  // the line names the panel's file
        EXPECT_EQ(list->getTableView() != nullptr, c.area);
        EXPECT_EQ(list->getUINode()->getPosition(), (qe::Vec2{0, 0}));
        list->removeFromParent();
    }
}

}  // namespace
