/*
 * Builds a show-case scene from textures painted in code. init lays the sky and the title and
 * calls one add method for each part; after that, actions, a scheduled repaint and touch callbacks
 * keep the scene moving. The scene is also the data source of its own table, which asks it for the
 * row count, sizes and cells. Parts meet again by node name, as when the end of a touch looks up a
 * ball to make it jump. A sprite that cannot be made is left out.
 */
#include "app/DemoScene.h"

#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"
#include "engine/effects/NodeGrid.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Director.h"
#include "engine/render/Image.h"
#include "engine/scene/Label.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

using namespace qe;

namespace quillora {

namespace {

// A soft round blob drawn in code, so the demo needs no data files.
Texture* discTexture(int size, Color4B color) {
    Image* image = Image::createBlank(size, size);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance from the pixel's centre, hence the 0.5, to the disc's centre. With size 64,
            // r is 32: pixel (0, 31) lies about 31.5 away and gets roughly half the alpha, while
            // the corner pixel lies about 44.5 away and gets none.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            float edge = std::clamp(r - d, 0.0f, 1.0f);  // one pixel of antialiasing
            image->setPixel(x, y,
                            {color.r, color.g, color.b, static_cast<uint8_t>(color.a * edge)});
        }
    }
    return Texture::createWithImage(image);
}

Texture* panelTexture(int w, int h, Color4B top, Color4B bottom) {
    Image* image = Image::createBlank(w, h);
    for (int y = 0; y < h; ++y) {
        // Runs from 0 in the first row to 1 in the last, so h must be at least 2. For the sky,
        // green goes from 214 to 244 and is 229 at row 128 of 256. The alpha of top and bottom is
        // not used; the panel is opaque.
        float t = static_cast<float>(y) / static_cast<float>(h - 1);
        Color4B c{static_cast<uint8_t>(top.r + (bottom.r - top.r) * t),
                  static_cast<uint8_t>(top.g + (bottom.g - top.g) * t),
                  static_cast<uint8_t>(top.b + (bottom.b - top.b) * t), 255};
        for (int x = 0; x < w; ++x) image->setPixel(x, y, c);
    }
    return Texture::createWithImage(image);
}

}  // namespace

bool DemoScene::init() {
    // The base class goes first, as the content size read next and by the add methods belongs to
    // it.
    if (!Scene::init()) return false;
    Size size = getContentSize();
    Sprite* sky =
        Sprite::createWithTexture(panelTexture(8, 256, {255, 214, 165, 255}, {255, 244, 226, 255}));
    if (sky) {
        sky->setAnchorPoint({0, 0});
        // Stretches the 8 by 256 texture over the scene; at 1024 by 680 the factors are 128 and
        // about 2.66. The anchor in the corner makes the sprite grow from the origin, so it covers
        // the scene without being moved.
        sky->setScale(size.width / 8, size.height / 256);
        addChild(sky, -10, "sky");
    }
    Label* title = Label::create("Quillora engine demo — tap anywhere", "", 30);
    if (title) {
        title->setPosition(size.width / 2, size.height - 50);
        title->setTextColor({120, 60, 40, 255});
        addChild(title, 5, "title");
    }
    addMovers();
    addMirror();
    addFountain();
    addTable();
    addTouchFeedback();
    addCurtain();
    return true;
}

void DemoScene::addMovers() {
    const Color4B colours[] = {{236, 94, 94, 255},
                               {250, 176, 60, 255},
                               {94, 176, 236, 255},
                               {120, 200, 120, 255},
                               {190, 120, 220, 255}};
    Size size = getContentSize();
    // The balls start 60 apart, from 140 to 380. Each one swings further and more slowly than the
    // one before, so they drift out of step.
    for (int i = 0; i < 5; ++i) {
        Sprite* ball = Sprite::createWithTexture(discTexture(64, colours[i]));
        if (!ball) continue;
        ball->setPosition(140 + i * 60.0f, size.height * 0.55f);
        ball->setName("ball" + std::to_string(i + 1));
        addChild(ball);
        float reach = 320 + 30.0f * i;
        // The way back is the exact opposite of the way out, so a ball ends each round where it
        // began and does not wander as the action repeats.
        auto* swing =
            Sequence::create(EaseSineInOut::create(MoveBy::create(1.6f + 0.2f * i, {reach, 0})),
                             EaseSineInOut::create(MoveBy::create(1.6f + 0.2f * i, {-reach, 0})));
        ball->runAction(RepeatForever::create(swing));
        ball->setScale(0);
        // Runs beside the swing as an action of its own. Starting from scale 0, the balls pop up
        // one after another: the first at once, the fifth after 0.6 s.
        ball->runAction(Sequence::create(DelayTime::create(0.15f * i),
                                         EaseBackOut::create(ScaleTo::create(0.5f, 1))));
    }
}

void DemoScene::addMirror() {
    // A render target repainted every frame with a spinning flower, shown as a sprite.
    RenderTexture* mirror = RenderTexture::create(160, 160);
    if (!mirror) return;
    mirror->setPosition(getContentSize().width - 220, 60);
    mirror->setName("mirror");
    addChild(mirror, 1);
    Node* flower = Node::create();
    // The centre of the 160 by 160 target, so that the petals turn about its middle.
    flower->setPosition(80, 80);
    mirror->addChild(flower);  // kept with the target; drawn only into it
    flower->setVisible(false);
    for (int i = 0; i < 6; ++i) {
        Sprite* petal = Sprite::createWithTexture(discTexture(48, {255, 140, 170, 230}));
        if (!petal) continue;
        // Sixty degrees a petal, on a circle of radius 38: petal 1 sits at about (19, 33) from the
        // flower's centre.
        float a = i * 3.14159265f / 3;
        petal->setPosition(std::cos(a) * 38, std::sin(a) * 38);
        flower->addChild(petal);
    }
    if (Sprite* heart = Sprite::createWithTexture(discTexture(44, {255, 220, 90, 255})))
        flower->addChild(heart);
    flower->runAction(RepeatForever::create(RotateBy::create(4, 360)));
    // The flower is visible only between these calls, so the ordinary pass over the scene does not
    // draw it a second time on top of the target. The raw pointers rely on ownership: the callback
    // is scheduled on mirror, and flower is mirror's child.
    mirror->schedule(
        [mirror, flower](float) {
            flower->setVisible(true);
            mirror->beginWithClear({255, 255, 255, 90});
            mirror->drawNode(flower);
            mirror->end();
            flower->setVisible(false);
        },
        "repaint");
}

void DemoScene::addFountain() {
    qe::ParticleConfig config;
    // At 90 particles a second living about 1.6 s, some 144 are alive at a time, which leaves room
    // below this cap. Raising the rate or the lifespan means checking the cap again.
    config.maxParticles = 300;
    config.emissionRate = 90;
    config.lifespan = 1.6f;
    config.lifespanVariance = 0.4f;
    config.angle = 90;
    config.angleVariance = 18;
    config.speed = 260;
    config.speedVariance = 40;
    // Pulls against the upward speed of 260: a particle comes to rest after about a second, some
    // 130 units up, and then falls.
    config.gravity = {0, -260};
    config.startSize = 18;
    config.endSize = 6;
    config.startColor = {0.95f, 0.35f, 0.55f, 1};
    // Alpha ends at 0, so particles fade away instead of vanishing at full strength.
    config.endColor = {0.95f, 0.7f, 0.2f, 0};
    config.additive = false;
    qe::ParticleSystem* fountain = qe::ParticleSystem::createWithConfig(config);
    if (!fountain) return;
    fountain->setPosition(getContentSize().width * 0.5f, 40);
    fountain->setName("fountain");
    addChild(fountain, 2);
}

void DemoScene::addTable() {
    // The view is as wide as a row and 260 high, which shows five rows of 52 at a time out of 40.
    qe::TableView* table = qe::TableView::create(this, {150, 260});
    if (!table) return;
    table->setPosition(24, 40);
    table->setName("table");
    addChild(table, 3);
}

std::size_t DemoScene::numberOfCellsInTableView(qe::TableView*) {
    return 40;
}

qe::Size DemoScene::tableCellSizeForIndex(qe::TableView*, std::size_t) {
    return {150, 52};
}

// Cells are recycled: the chip and the label are built only when the table has no spare cell. A
// reused cell still shows its former row, so everything that depends on idx must be set below,
// outside the branch.
qe::TableViewCell* DemoScene::tableCellAtIndex(qe::TableView* table, std::size_t idx) {
    qe::TableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = qe::TableViewCell::create();
        Sprite* chip = Sprite::createWithTexture(
            panelTexture(8, 8, {255, 255, 255, 255}, {255, 255, 255, 255}));
        if (chip) {
            chip->setAnchorPoint({0, 0});
            // A chip of 146 by 46 at (2, 3) leaves an even margin inside the 150 by 52 cell. Its
            // texture is white so that setColor gives the row's colour unaltered.
            chip->setScale(146.0f / 8, 46.0f / 8);
            chip->setPosition(2, 3);
            cell->addChild(chip, 0, "chip");
        }
        if (Label* label = Label::create("", "", 20)) {
            label->setPosition(75, 26);
            cell->addChild(label, 1, "label");
        }
    }
    // Stays between 150 and 249, which keeps 300 - shade between 51 and 150, so both fit a byte.
    // Row index 5 gives 185 % 100 = 85, thus 235 and 65.
    const uint8_t shade = static_cast<uint8_t>(150 + (idx * 37) % 100);
    if (Node* chip = cell->getChildByName("chip"))
        chip->setColor({255, shade, static_cast<uint8_t>(300 - shade)});
    if (auto* label = dynamic_cast<Label*>(cell->getChildByName("label"))) {
        label->setString("row " + std::to_string(idx + 1));
        label->setTextColor({90, 50, 40, 255});
    }
    return cell;
}

void DemoScene::addCurtain() {
    // A full-window cover that dissolves in tiles from the lower-left corner, as a scene change
    // does.
    NodeGrid* curtain = NodeGrid::create();
    Sprite* cover =
        Sprite::createWithTexture(panelTexture(8, 256, {190, 110, 150, 255}, {120, 70, 120, 255}));
    if (!curtain || !cover) return;
    Size size = getContentSize();
    curtain->setContentSize(size);
    cover->setAnchorPoint({0, 0});
    cover->setScale(size.width / 8, size.height / 256);
    curtain->addChild(cover);
    curtain->setName("curtain");
    addChild(curtain, 20);
    // The second delay has to match the 1.5 s of the fade, since the fade is only started by the
    // call and the sequence goes on; a shorter delay would remove the curtain half dissolved. The
    // order 20 keeps it above the scene's other parts.
    curtain->runAction(Sequence::create(DelayTime::create(0.6f), CallFunc::create([curtain] {
                                            curtain->runTiledFadeOut(8, 8, 1.5f);
                                        }),
                                        DelayTime::create(1.5f), RemoveSelf::create()));
}

void DemoScene::addTouchFeedback() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        showRipple(touch->getLocation());
        // Claims the touch, so that its moves and its end are reported here too.
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        // Measured from where the touch began, not from the last ripple: small jitters draw
        // nothing, but once the finger is over 40 units away each move adds a ripple.
        if (touch->getLocation().distance(touch->getStartLocation()) > 40) {
            showRipple(touch->getLocation());
        }
    };
    listener->onTouchEnded = [this](Touch*, Event*) {
        if (Node* ball = getChildByName("ball3")) {
            // No net displacement, so the ball comes down at the height it left. The tint ends in
            // white, which gives the texture its own colour back.
            ball->runAction(JumpBy::create(0.6f, {0, 0}, 120, 1));
            ball->runAction(Sequence::create(TintTo::create(0.3f, {255, 230, 80}),
                                             TintTo::create(0.3f, {255, 255, 255})));
        }
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                        this);
}

// Grows a 96-pixel disc from about 19 to 134 across while it fades. Both take 0.45 s, and the ring
// then removes itself, so repeated taps do not pile up nodes.
void DemoScene::showRipple(Vec2 at) {
    Sprite* ring = Sprite::createWithTexture(discTexture(96, {255, 255, 255, 200}));
    if (!ring) return;
    ring->setPosition(at);
    ring->setScale(0.2f);
    addChild(ring, 10);
    ring->runAction(Sequence::create(
        Spawn::create(ScaleTo::create(0.45f, 1.4f), FadeOut::create(0.45f)), RemoveSelf::create()));
}

}  // namespace quillora
