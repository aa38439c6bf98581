#pragma once
// The engine's show-case scene: eased movers, a label, a render target, particles, a tiled fade,
// a scrolling table and touch feedback.

#include "engine/scene/Scene.h"
#include "engine/ui/TableViewDataSource.h"

namespace quillora {

class DemoScene : public qe::Scene, private qe::TableViewDataSource {
public:
    static DemoScene* create() { return qe::createAutoreleased<DemoScene>(); }
    bool init() override;

private:
    void addMovers();
    void addMirror();
    void addFountain();
    void addTable();
    void addCurtain();
    void addTouchFeedback();
    void showRipple(qe::Vec2 at);

    std::size_t numberOfCellsInTableView(qe::TableView* table) override;
    qe::Size tableCellSizeForIndex(qe::TableView* table, std::size_t idx) override;
    qe::TableViewCell* tableCellAtIndex(qe::TableView* table, std::size_t idx) override;
};

}  // namespace quillora
