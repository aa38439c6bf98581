/*
 * Checks that a TableView builds cells only for the rows in view, places them for each layout,
 * reports taps and highlights, and copes with reloads and faulty data. Rows plays both data source
 * and delegate: the table asks it for counts, sizes and cells, and its counters and lists record
 * the traffic for the tests to compare. A test changes Rows first and then calls makeTable, or
 * reloadData if the table already exists. Positions are compared in world points; in the top-down
 * layout the view's top edge is at y = 300 and a 50-point row 0 has its origin at 250.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "tests/engine/ui/Finger.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/LogCapture.h"

namespace qe {
namespace {

using test::Finger;
using Direction = ScrollView::Direction;
using FillOrder = TableView::VerticalFillOrder;

// Rows of a given length; counts what the table asks for and reports.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    std::size_t numberOfCellsInTableView(TableView*) override { return count; }
    // Square cells let the same length serve as height in vertical tables and as width in
    // horizontal ones.
    Size tableCellSizeForIndex(TableView*, std::size_t idx) override {
        float l = length(idx);
        return {l, l};
    }
    // Tries a used cell first and creates one only when there is none, so `created` counts how
    // often reuse fell short. The index is not set here, and the handlers below read getIdx(), so
    // the table has to assign it.
    TableViewCell* tableCellAtIndex(TableView* table, std::size_t idx) override {
        askedFor.push_back(idx);
        TableViewCell* cell = reuse ? table->dequeueCell() : nullptr;
        if (!cell) {
            cell = TableViewCell::create();
            ++created;
        }
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        touched.push_back(cell->getIdx());
    }
    void tableCellHighlight(TableView*, TableViewCell* cell) override {
        // Both handlers write to one list, so a test can compare the order of the events as well
        // as their number.
        events.push_back("highlight " + std::to_string(cell->getIdx()));
    }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override {
        events.push_back("unhighlight " + std::to_string(cell->getIdx()));
    }
    void scrollViewDidScroll(ScrollView*) override { ++scrolled; }

    std::size_t count = 1000;
    // Replaceable per test, and to be set before makeTable, as the table asks for sizes through
    // it.
    std::function<float(std::size_t)> length = [](std::size_t) { return 50.0f; };
    bool reuse = true;
    int created = 0;
    int scrolled = 0;
    std::vector<std::size_t> askedFor;
    std::vector<std::size_t> touched;
    std::vector<std::string> events;
};

struct Layout {
    const char* name;
    Direction direction;
    FillOrder fillOrder;
    // From the view's start (where cell 0 is) towards later cells, in world points.
    Vec2 startCorner, towardsLater;
};

// A 200 × 200 table at (100, 100); rows of 50 unless a test says otherwise.
const Layout kLayouts[] = {
    {"top-down", Direction::Vertical, FillOrder::TopDown, {100, 300}, {0, -1}},
    {"bottom-up", Direction::Vertical, FillOrder::BottomUp, {100, 100}, {0, 1}},
    {"horizontal", Direction::Horizontal, FillOrder::TopDown, {100, 100}, {1, 0}},
};

class TableViewTest : public ::testing::Test {
protected:
    // Makes no table, so that each test can first change what `rows` answers.
    void SetUp() override {
        scene = test::freshScene();
        Director::getInstance().setDrawEveryFrame(false);
    }
    void TearDown() override {
        // Fixed-priority listeners outlive the scene; theirs point into this test.
        Director::getInstance().getEventDispatcher().removeAllListeners();
        Director::getInstance().setDrawEveryFrame(true);
        Director::getInstance().reset();
    }
    TableView* makeTable(const Layout& layout = kLayouts[0]) {
        // Lets a test loop over the layouts with one table in the scene at a time, so an earlier
        // table cannot take the touches meant for the new one.
        if (table) table->removeFromParent();
        table = TableView::create(&rows, {200, 200});
        table->setDirection(layout.direction);
        table->setVerticalFillOrder(layout.fillOrder);
        table->setPosition(100, 100);
        table->setDelegate(&rows);
        scene->addChild(table);
        return table;
    }
    // A world point `along` points into the view from its start edge, in the middle across.
    static Vec2 pointInView(const Layout& layout, float along) {
        // Half of the 200-point view, on the axis that does not scroll. Top-down with `along` 10
        // gives (100, 300) + (100, 0) + (0, -10) = (200, 290).
        Vec2 across = layout.towardsLater.x != 0 ? Vec2{0, 100} : Vec2{100, 0};
        return layout.startCorner + across + layout.towardsLater * along;
    }
    // The cell's lower left corner in the world. Without a cell for the index it gives (-1, -1),
    // which none of the tests expects as a position.
    Vec2 worldOrigin(std::size_t idx) const {
        TableViewCell* cell = table->cellAtIndex(idx);
        return cell ? cell->convertToWorldSpace({0, 0}) : Vec2{-1, -1};
    }

    Scene* scene = nullptr;
    TableView* table = nullptr;
    Rows rows;
};

TEST_F(TableViewTest, OnlyCellsInViewExistAndCellsThatScrolledAwayAreReused) {
    makeTable();
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 4u);  // rows 0–3 fill the 200 points
    EXPECT_NE(table->cellAtIndex(3), nullptr);
    EXPECT_EQ(table->cellAtIndex(4), nullptr);
    std::size_t mostChildren = 0;
    // 200 - 50000 = -49800: a top-down table shows row 0 at its lowest offset, and adding to y
    // brings in later rows.
    const float top = table->getMinContainerOffset().y;
    // Steps of 7 do not line up with rows of 50, so the view often cuts a row at both ends. That
    // is when a fifth cell is needed; 200 / 50 = 4 are enough when the rows fit exactly.
    for (float d = 0; d <= 49800; d += 7) {
        table->setContentOffset({0, top + d});
        mostChildren = std::max(mostChildren, table->getContainer()->getChildrenCount());
    }
    EXPECT_LE(mostChildren, 5u);
    EXPECT_LE(rows.created, 5);
    // The loop's last step is 49798, two points before the end, so the last row is checked from
    // the exact limit.
    table->setContentOffset(table->getMaxContainerOffset());
    EXPECT_NE(table->cellAtIndex(999), nullptr);
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 4u);
}

TEST_F(TableViewTest, ADataSourceThatNeverReusesStillHoldsOnlyAFewCells) {
    rows.reuse = false;
    makeTable();
    const float top = table->getMinContainerOffset().y;
    for (float d = 0; d <= 10000; d += 13) table->setContentOffset({0, top + d});
    EXPECT_LE(table->getContainer()->getChildrenCount(), 5u);
    // The cells kept for reuse are no more than were ever in view at once.
    int spare = 0;
    while (table->dequeueCell() && spare < 100) ++spare;
    // The loop's own limit of 100 ends the test with a failure here, not a hang, if the table kept
    // handing out cells.
    EXPECT_LE(spare, 5);
}

TEST_F(TableViewTest, CellZeroStartsAtTheFillEdgeAndCellsFollowInOrder) {
    rows.length = [](std::size_t i) {
        return 30.0f * static_cast<float>(i % 3 + 1);
    };  // 30, 60, 90, …
    struct Expected {
        Vec2 cell0, cell2;
    };
    // In the order of kLayouts. Cell 2 is 90 long and lies behind 30 + 60 = 90 points: bottom-up
    // it starts at 100 + 90 = 190, top-down its lower edge is at 300 - 90 - 90 = 120.
    const Expected expected[] = {
        {{100, 270}, {100, 120}},  // top-down: cell 0 under the top edge at 300
        {{100, 100}, {100, 190}},
        {{100, 100}, {190, 100}},
    };
    for (std::size_t i = 0; i < std::size(kLayouts); ++i) {
        SCOPED_TRACE(kLayouts[i].name);
        makeTable(kLayouts[i]);
        EXPECT_EQ(worldOrigin(0), expected[i].cell0);
        EXPECT_EQ(worldOrigin(2), expected[i].cell2);
        // 1000 is the row count and so one past the last index, which must give an empty
        // rectangle.
        EXPECT_EQ(table->getCellRect(1000), Rect{});
    }
}

TEST_F(TableViewTest, ATapReportsTheCellUnderTheFingerAfterScrolling) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        makeTable(layout);
        // Cleared after makeTable, so scroll reports from building the table do not count.
        rows.touched.clear();
        rows.scrolled = 0;
        // The finger pulls later cells in: against the direction they lie in.
        Finger finger;
        // Starts 190 points in, so that after the 175-point pull the finger is still 15 points
        // inside the view.
        Vec2 from = pointInView(layout, 190);
        finger.down(from).moveTo(from - layout.towardsLater * 175, 10).hold(0.3f).up();
        Director::getInstance().advance(1);
        EXPECT_GT(rows.scrolled, 0);
        EXPECT_TRUE(rows.touched.empty());
        // 175 points scrolled: 10 points in is row (175 + 10) / 50, 110 points in is row 5.
        finger.tap(pointInView(layout, 10));
        finger.tap(pointInView(layout, 110));
        // Row 3 because 185 / 50 is 3.7, and row 5 because 285 / 50 is 5.7.
        EXPECT_EQ(rows.touched, (std::vector<std::size_t>{3, 5}));
    }
}

TEST_F(TableViewTest, OnlyATapWithoutADragTouchesTheCell) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // moves after going down at (200, 275), in row 0
        bool touched;
    };
    // The sideways drag cannot scroll a vertical table, yet it must cancel the tap, as must a drag
    // that returns to where it began.
    const Case cases[] = {
        {"still", {}, true},
        {"a wobble under the threshold", {{203, 279}, {198, 273}}, true},
        {"a drag", {{200, 245}}, false},
        {"a drag and back", {{200, 245}, {200, 275}}, false},
        {"a sideways drag", {{230, 275}}, false},
    };
    makeTable();
    for (const Case& c : cases) {
        rows.touched.clear();
        rows.events.clear();
        // All cases share one table, so row 0 has to be brought back under (200, 275) before each.
        table->setContentOffset(table->getMinContainerOffset());
        Finger finger;
        finger.down({200, 275});
        for (Vec2 p : c.path) finger.moveTo(p, 3);
        finger.hold(0.3f).up();
        Director::getInstance().advance(1);
        EXPECT_EQ(rows.touched.size(), c.touched ? 1u : 0u) << c.name;
        // The same pair is expected whether or not the tap counts: a drag must take the highlight
        // away too, and only once.
        EXPECT_EQ(rows.events, (std::vector<std::string>{"highlight 0", "unhighlight 0"}))
            << c.name;
    }
}

TEST_F(TableViewTest, AParentCanTakeTheFingerOverToDragACellOut) {
    // The parent owns the touch: it feeds the table until the finger goes sideways, then keeps it.
    makeTable();
    table->setTouchEnabled(false);
    TableViewCell* picked = nullptr;
    bool draggingOut = false;
    Vec2 atHandOver;
    auto* parent = EventListenerTouchOneByOne::create();
    parent->setSwallowTouches(true);
    parent->onTouchBegan = [&](Touch* t, Event*) {
        // Refusing when the table refuses leaves touches outside it to other listeners.
        if (!table->onTouchBegan(t)) return false;
        // Noted at the start of the touch, because the table has forgotten its touched cell once
        // the touch is cancelled, as the last check shows.
        picked = table->getTouchedCell();
        return true;
    };
    parent->onTouchMoved = [&](Touch* t, Event*) {
        if (!draggingOut && std::abs(t->getLocation().x - t->getStartLocation().x) > 60) {
            // Cancelled before the flag is set, and the flag then keeps this move, the later ones
            // and the lift from the table. The offset is noted after the cancel, so any later
            // scrolling would show against it.
            table->cancelTouch();
            draggingOut = true;
            atHandOver = table->getContentOffset();
        }
        if (!draggingOut) table->onTouchMoved(t);
    };
    parent->onTouchEnded = [&](Touch* t, Event*) {
        if (!draggingOut) table->onTouchEnded(t);
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(parent, -1);

    Finger finger;
    // 75 points below the top edge at 300, so in row 1.
    finger.down({200, 225});
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->getIdx(), 1u);
    finger.moveTo({205, 228}).moveTo({300, 240}, 5);  // the table scrolls a little first
    EXPECT_TRUE(draggingOut);
    // After the hand-over the table neither scrolls nor reports a tap.
    table->onTouchMoved(nullptr);
    finger.moveTo({300, 100}, 5).up();
    Director::getInstance().advance(1);
    EXPECT_EQ(table->getContentOffset(), atHandOver);
    EXPECT_TRUE(rows.touched.empty());
    EXPECT_EQ(rows.events, (std::vector<std::string>{"highlight 1", "unhighlight 1"}));
    EXPECT_EQ(table->getTouchedCell(), nullptr);
}

TEST_F(TableViewTest, ReloadKeepsTheFirstRowInViewAndFollowsTheNewCount) {
    makeTable();
    // 25000 / 50 = 500 rows are scrolled past, which puts the top of row 500 at 300 and its origin
    // at 250.
    table->setContentOffset({0, table->getMinContainerOffset().y + 25000});  // row 500 at the top
    Vec2 row500 = worldOrigin(500);
    ASSERT_EQ(row500, (Vec2{100, 250}));
    table->reloadData();
    EXPECT_EQ(worldOrigin(500), row500);

    rows.count = 10;  // fewer rows than the old offset: the last ones end at the bottom
    table->reloadData();
    // Ten rows allow offsets from -300 to 0. Clamping the old -24800 as it stood would give -300
    // and show row 0 at the top; row 9 at the bottom means that the distance from the start was
    // kept and cut to 300.
    EXPECT_EQ(worldOrigin(9), (Vec2{100, 100}));
    EXPECT_EQ(table->getNumberOfCells(), 10u);

    rows.count = 2;  // shorter than the view: hangs from the top
    table->reloadData();
    EXPECT_EQ(worldOrigin(0), (Vec2{100, 250}));
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 2u);

    rows.count = 0;
    table->reloadData();
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 0u);
    Finger finger;
    // With no rows there is no cell to find, so neither the drag nor the tap may report one.
    finger.down({200, 250}).moveTo({200, 150}, 5).up();
    finger.tap({200, 250});
    Director::getInstance().advance(1);
    EXPECT_TRUE(rows.touched.empty());
}

TEST_F(TableViewTest, UpdateCellAtIndexAsksAgainOnlyForACellInView) {
    makeTable();
    // Building the table has already asked for the rows in view; only the requests made by the
    // updates should count.
    rows.askedFor.clear();
    table->updateCellAtIndex(1);
    table->updateCellAtIndex(500);
    table->updateCellAtIndex(5000);
    // Row 500 exists but is out of view and 5000 lies beyond the count, so neither leads to a
    // request.
    EXPECT_EQ(rows.askedFor, (std::vector<std::size_t>{1}));
    EXPECT_EQ(worldOrigin(1), (Vec2{100, 200}));
}

// Hands out no cell for odd rows and a broken size for row 2.
class BrokenRows : public Rows {
public:
    Size tableCellSizeForIndex(TableView* table, std::size_t idx) override {
        return idx == 2 ? Size{-5, NAN} : Rows::tableCellSizeForIndex(table, idx);
    }
    // An odd index does not reach the base class, so it is missing from `askedFor` as well.
    TableViewCell* tableCellAtIndex(TableView* table, std::size_t idx) override {
        return idx % 2 ? nullptr : Rows::tableCellAtIndex(table, idx);
    }
};

TEST_F(TableViewTest, ABrokenDataSourceIsLoggedAndTheTableKeepsWorking) {
    test::LogCapture logs;
    BrokenRows broken;
    broken.count = 20;
    // Built by hand because makeTable would connect `rows`. The log capture is already running, so
    // complaints made during creation are caught.
    table = TableView::create(&broken, {200, 200});
    table->setPosition(100, 100);
    table->setDelegate(&broken);
    scene->addChild(table);
    EXPECT_EQ(logs.count("cell 2 has no valid size"), 1);
    // At least one, not exactly one, because the table may ask for the missing cell again.
    EXPECT_GE(logs.count("no cell for index 1"), 1);
    EXPECT_EQ(table->cellAtIndex(1), nullptr);
    // Row 2 takes no room, so row 3 (missing) follows row 1 and row 4 sits at 150 from the top.
    EXPECT_EQ(worldOrigin(4), (Vec2{100, 100}));
    Finger finger;
    finger.tap({200, 225});  // on missing row 1
    finger.tap({200, 275});  // on row 0
    // The tap at 225 is 75 points from the top, where row 1 has its room but no cell, so only row
    // 0 is reported.
    EXPECT_EQ(broken.touched, (std::vector<std::size_t>{0}));
    // Taking the data source away must also remove the cells already in view.
    table->setDataSource(nullptr);
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace qe
