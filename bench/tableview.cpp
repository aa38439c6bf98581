// Scrolling a 1,000-cell table: the cost of moving the offset every frame with cell reuse, alone
// and with drawing, against drawing the same table standing still.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewDataSource.h"
#include "tests/support/FinishFrame.h"
#include "tests/support/HeadlessApp.h"

using namespace qe;

namespace {

constexpr std::size_t kCells = 1000;
constexpr float kRowHeight = 60;
constexpr Size kView{300, 600};
// How far the list moves per frame: a brisk scroll that brings in a new row every few frames.
constexpr float kStep = 13;

// Rows of one tinted picture each, reusing the cells that scrolled away.
class PictureRows : public TableViewDataSource {
public:
    explicit PictureRows(Texture* picture) : picture_(picture) {}
    std::size_t numberOfCellsInTableView(TableView*) override { return kCells; }
    Size tableCellSizeForIndex(TableView*, std::size_t) override {
        return {kView.width, kRowHeight};
    }
    TableViewCell* tableCellAtIndex(TableView* table, std::size_t idx) override {
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            Sprite* sprite = Sprite::createWithTexture(picture_);
            sprite->setPosition(kView.width / 2, kRowHeight / 2);
            cell->addChild(sprite, 0, "picture");
            ++created;
        }
        auto shade = static_cast<uint8_t>(idx * 37 % 256);
        cell->getChildByName("picture")->setColor({shade, 200, static_cast<uint8_t>(255 - shade)});
        return cell;
    }
    int created = 0;

private:
    Texture* picture_;
};

struct Table {
    TableView* view = nullptr;
    RefPtr<Texture> picture;
    std::unique_ptr<PictureRows> rows;
};

Table makeTable() {
    Table t;
    Scene* scene = test::freshScene();
    Image* image = Image::createBlank(280, 50);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 280; ++x)
            image->setPixel(x, y, {255, 255, 255, static_cast<uint8_t>(155 + x % 100)});
    t.picture = Texture::createWithImage(image);
    t.rows = std::make_unique<PictureRows>(t.picture.get());
    t.view = TableView::create(t.rows.get(), kView);
    t.view->setPosition(100, 40);
    scene->addChild(t.view);
    AutoreleasePool::getInstance().drain();
    return t;
}

// The next offset of a scroll that runs down the list and starts again at the top.
void scrollOneFrame(TableView* view) {
    Vec2 offset = view->getContentOffset();
    offset.y += kStep;
    if (offset.y > view->getMaxContainerOffset().y) offset.y = view->getMinContainerOffset().y;
    view->setContentOffset(offset);
}

void drawFrame(Renderer& renderer) {
    renderer.clear({0, 0, 0, 255});
    Director::getInstance().getRunningScene()->visit(renderer, AffineTransform{});
    test::finishFrame(renderer);
}

void finish(benchmark::State& state, Table& t) {
    state.counters["cellsCreated"] = t.rows->created;
    state.counters["cellsInView"] = static_cast<double>(t.view->getContainer()->getChildrenCount());
    Director::getInstance().reset();
}

// The offset moves every frame; cells leave and come back through the reuse list. No drawing.
void BM_TableScrollReuseOnly(benchmark::State& state) {
    Table t = makeTable();
    for (auto _ : state) scrollOneFrame(t.view);
    finish(state, t);
}
BENCHMARK(BM_TableScrollReuseOnly)->Unit(benchmark::kMicrosecond);

// A whole scrolling frame: offset, reuse and drawing the clipped table.
void BM_TableScrollFrame(benchmark::State& state) {
    Table t = makeTable();
    Renderer& renderer = *Director::getInstance().getRenderer();
    for (auto _ : state) {
        scrollOneFrame(t.view);
        drawFrame(renderer);
    }
    finish(state, t);
}
BENCHMARK(BM_TableScrollFrame)->Unit(benchmark::kMicrosecond);

// The floor: the same table drawn standing still.
void BM_TableStillFrame(benchmark::State& state) {
    Table t = makeTable();
    Renderer& renderer = *Director::getInstance().getRenderer();
    for (auto _ : state) drawFrame(renderer);
    finish(state, t);
}
BENCHMARK(BM_TableStillFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
