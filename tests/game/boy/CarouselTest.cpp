/*
 * Drives the carousel scene through real input and game time: touches go into the Director's
 * dispatcher, and game.advance lets the animations between them run. Views and nodes are looked up
 * by type or by path on each call, so a helper reflects what is on the stage now and gives null
 * for a popup that isn't open. Drags are built in layers: pickUp starts a hold, fingerFor aims the
 * floating copy, and flick or rub moves it. playTo chains these into whole steps of the scene.
 */
#include "tests/game/boy/CarouselTest.h"

#include <sstream>

#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Director.h"
#include "game/boy/NanXuanZhuanMuMaXiuLiToolView.h"
#include "game/frame/MainLayer.h"
#include "game/frame/ScreenManager.h"
#include "game/fx/EffectLayer.h"

namespace qe::test {

namespace {
EventDispatcher& touches() {
    return Director::getInstance().getEventDispatcher();
}
}  // namespace

void CarouselTest::SetUp() {
    game.advance(4);  // past the logo, the home screen settled
    openCarousel();
}

void CarouselTest::openCarousel() {
    ScreenManager::getInstance()->changeScene(SCENE_MUMA, true);
    // The stage is built at 1.3 s; the loading cover takes every touch until 3 s.
    game.advance(3 + kFrame);
    stage = dynamic_cast<NanXuanZhuanMuMaView*>(MainLayer::getInstance()->getUINode());
    ASSERT_NE(stage, nullptr);
}

void CarouselTest::restartCarousel() {
    game.restart();
    game.advance(4);
    openCarousel();
}

// Goes down one level per path part and stops at the first missing child, so a null root or a gap
// gives null, and an empty path gives root itself. "kuang/chilun#2" looks for the child "kuang",
// then for its child "chilun" with tag 2. What follows '#' must be a number, or std::stoi throws.
Node* CarouselTest::at(Node* root, const std::string& path) {
    std::istringstream parts(path);
    std::string part;
    Node* node = root;
    while (node && std::getline(parts, part, '/')) {
        const std::size_t hash = part.find('#');
        node = hash == std::string::npos ? BaseView::childOf(node, part)
                                         : BaseView::childOf(node, part.substr(0, hash),
                                                             std::stoi(part.substr(hash + 1)));
    }
    return node;
}

Node* CarouselTest::ui(const std::string& path) const {
    return at(stage->getUINode(), path);
}

Node* CarouselTest::xiuli(const std::string& path) const {
    return repair() ? at(repair()->getUINode(), path) : nullptr;
}

// Searches only the stage's direct children and returns the first of the type. Nothing is cached,
// so no pointer is kept past the popup's closing.
NanXuanZhuanMuMaXiuLiView* CarouselTest::repair() const {
    for (Node* child : stage->getChildren()) {
        if (auto* view = dynamic_cast<NanXuanZhuanMuMaXiuLiView*>(child)) return view;
    }
    return nullptr;
}

NanXuanZhuanMuMaMaAnView* CarouselTest::chooser() const {
    for (Node* child : stage->getChildren()) {
        if (auto* view = dynamic_cast<NanXuanZhuanMuMaMaAnView*>(child)) return view;
    }
    return nullptr;
}

Node* CarouselTest::maan(const std::string& tool) const {
    NanXuanZhuanMuMaMaAnView* view = chooser();
    return view ? at(view->getUINode(), "tool/tool1/" + tool) : nullptr;
}

NanXuanZhuanMuMaYouXiView* CarouselTest::ride() const {
    for (Node* child : stage->getChildren()) {
        if (auto* view = dynamic_cast<NanXuanZhuanMuMaYouXiView*>(child)) return view;
    }
    return nullptr;
}

void CarouselTest::press(Vec2 at, int id) {
    touches().touchBegan(id, at);
}
void CarouselTest::moveTo(Vec2 at, int id) {
    touches().touchMoved(id, at);
}
void CarouselTest::release(Vec2 at, int id) {
    touches().touchEnded(id, at);
}

Vec2 CarouselTest::centre(const Node* node) {
    return node->getWorldBoundingBox().center();
}

// Calls the stage's own handler and bypasses the dispatcher, so listeners that would get the touch
// first have no say in the answer.
bool CarouselTest::takes(const Node* node) const {
    Touch touch(0, centre(node));
    return stage->onTouchBegan(&touch, nullptr);
}

Sprite* CarouselTest::copy() {
    return EffectLayer::getInstance()->getChildByName<Sprite>("drop_view");
}

// The share is the work point's offset from the finger, measured in the copy's scaled size. For a
// copy of 100 by 200 at scale 1, a share of (-0.3, 0.3) and a tip at (500, 400), the finger goes
// to (530, 340). It reads the floating copy, so an item must already be held.
Vec2 CarouselTest::fingerFor(Vec2 tip, Vec2 share) {
    Sprite* floating = copy();
    const Size size = floating->getContentSize();
    return {tip.x - share.x * size.width * floating->getScaleX(),
            tip.y - share.y * size.height * floating->getScaleY()};
}

// The wait matters to whatever aims next, because fingerFor uses the copy's current scale. Touch 0
// stays down afterwards, and the caller has to release it.
void CarouselTest::pickUp(Node* item) {
    ASSERT_NE(item, nullptr);
    press(centre(item));
    game.advance(0.55f);
    ASSERT_NE(copy(), nullptr) << item->getName() << " was not picked up";
}

void CarouselTest::flick(Node* item, Node* target, Vec2 share) {
    ASSERT_NE(target, nullptr);
    pickUp(item);
    const Vec2 to = fingerFor(centre(target), share);
    moveTo(to);
    // Puts the move and the lift in different frames.
    game.advance(kFrame);
    release(to);
    game.advance(0.35f);
}

// The finger position is worked out once, then offset by 1 to the left on even moves and to the
// right on odd ones. Each move therefore differs from the one before, while the work point stays
// within 1 of the spot's centre. No game time passes between moves.
void CarouselTest::rub(Node* spot, int moves) {
    const Vec2 finger = fingerFor(centre(spot), kTowel);
    for (int i = 0; i < moves; ++i) moveTo(finger + Vec2{i % 2 ? 1.0f : -1.0f, 0});
}

// Returns its own list, so a loop over it isn't disturbed when the dirt node's children change. It
// is empty if there is no dirt node.
std::vector<Node*> CarouselTest::spots() const {
    Node* dirt = ui("muma/zangwu");
    return dirt ? dirt->getChildren() : std::vector<Node*>{};
}

std::vector<int> CarouselTest::markerTags() const {
    std::vector<int> tags;
    for (Node* child : EffectLayer::getInstance()->getChildren()) {
        if (child->getName() == "tishiquan_head") tags.push_back(child->getTag());
    }
    return tags;
}

int CarouselTest::markers() const {
    return static_cast<int>(markerTags().size());
}

int CarouselTest::effectPlays(const std::string& file) {
    int n = 0;
    for (const auto& c : game.audio().calls()) n += c.method == "playEffect" && c.file == file;
    return n;
}

int CarouselTest::particlesOnEffectLayer() const {
    int n = 0;
    for (Node* child : EffectLayer::getInstance()->getChildren())
        n += dynamic_cast<ParticleSystem*>(child) != nullptr;
    return n;
}

// Each block runs only if the stage is in that step at that moment and the target lies beyond it,
// so the blocks must stand in step order, each leading into the next. From the start,
// playTo(XUANZHUANMUMA_STEP_XIULI) plays the couple's talk and the towel, then leaves the repair
// untouched.
void CarouselTest::playTo(int step) {
    auto due = [&](int now) { return step > now && stage->getStep() == now; };
    if (due(XUANZHUANMUMA_STEP_START)) {
        game.advance(0.9f);  // the couple in, the first bubble popped
        game.tap(ui("duihua1"));
        game.advance(1.1f);
        game.tap(ui("duihua2"));
        game.advance(1.6f);  // the bubble out, the couple out, the towel in
    }
    if (due(XUANZHUANMUMA_STEP_MAOJIN)) {
        pickUp(ui("maojin"));
        // One hold covers all the spots; the towel is let go only after the last.
        for (Node* spot : spots()) rub(spot, 51);
        release(centre(ui("maojin")));
        game.advance(0.5f + 1.1f);  // the popup built and popped open
    }
    if (due(XUANZHUANMUMA_STEP_XIULI)) {
        // The frame holds children of more than one kind, so the loops over it pick theirs by
        // name.
        for (Node* slot : xiuli("kuang")->getChildren()) {
            if (slot->getName() == "chilun") game.tap(at(slot, "huai"));
        }
        game.advance(0.6f);  // the tray in
        Node* gears = at(repair()->getToolView()->getUINode(), "tool/tool1");
        // A gear's tag names its slot: the gear tagged 2 goes to "kuang/chilun#2", whatever its
        // place in the tray.
        for (Node* gear : gears->getChildren())
            flick(gear, xiuli("kuang/chilun#" + std::to_string(gear->getTag())), kGear);
        game.advance(1.1f);  // the tray out, the can in
        pickUp(xiuli("you"));
        // The can is carried from point to point in a single hold, its spout aimed anew at each.
        for (Node* point : xiuli("kuang")->getChildren()) {
            if (point->getName() == "quan") moveTo(fingerFor(centre(point), kSpout));
        }
        release(centre(xiuli("you")));
        game.advance(0.6f);  // the popup closed
    }
    // Both saddles are played alike, and due is asked again for the second, so a target beyond
    // both gets them in one call.
    for (int saddle : {XUANZHUANMUMA_STEP_MAAN1, XUANZHUANMUMA_STEP_MAAN2}) {
        if (!due(saddle)) continue;
        game.tap(ui(saddle == XUANZHUANMUMA_STEP_MAAN1 ? "muma/muma1/maan" : "muma/muma2/maan"));
        ASSERT_NE(chooser(), nullptr);
        game.tap(maan("maan#1"));
        game.tap(maan("sure"));
    }
    // Catches a step that didn't complete, and also a target already behind the stage, for which
    // no block runs.
    ASSERT_EQ(stage->getStep(), step);
}

}  // namespace qe::test
