#pragma once
// The game on a screen of known colours for the photo's tests: the main layer, a popup, the
// global buttons and the effect layer each drawn in a colour of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "game/frame/MainLayer.h"
#include "game/frame/ScreenManager.h"
#include "game/frame/UiLayer.h"
#include "game/fx/EffectLayer.h"
#include "tests/support/game/GameHarness.h"

namespace qe::test {

inline constexpr Color4B kScreenColour{40, 90, 200, 255};
inline constexpr Color4B kPopupColour{30, 200, 60, 255};
inline constexpr Color4B kEffectColour{230, 30, 30, 255};

// A sprite of one colour, anchored at its bottom-left corner.
inline Sprite* solidSprite(Size size, Color4B colour) {
    Image* image = Image::createBlank(static_cast<int>(size.width), static_cast<int>(size.height));
    for (int y = 0; y < image->getHeight(); ++y)
        for (int x = 0; x < image->getWidth(); ++x) image->setPixel(x, y, colour);
    Sprite* sprite = Sprite::createWithTexture(Texture::createWithImage(image));
    sprite->setAnchorPoint({0, 0});
    return sprite;
}

// The pixel at a window point (origin bottom-left) of a picture of the window (rows top first).
inline Color4B pixelAt(const Image* picture, Vec2 point) {
    return picture->getPixel(static_cast<int>(point.x),
                             picture->getHeight() - 1 - static_cast<int>(point.y));
}

class PrintScreenFixture : public ::testing::Test {
protected:
    // The map behind the known colours, so the global buttons are up.
    void SetUp() override {
        game.advance(3.5f);
        ScreenManager::getInstance()->changeScene(SCENE_MAP, false);
        game.advance(0.5f);
        const Size win = Director::getInstance().getWinSize();
        MainLayer::getInstance()->removeAllChildren();
        MainLayer::getInstance()->addChild(solidSprite(win, kScreenColour));
        Sprite* popup = solidSprite({200, 100}, kPopupColour);
        popup->setPosition(popupCorner);
        UiLayer::getInstance()->addChild(popup);
        Sprite* effect = solidSprite(win, kEffectColour);
        effect->setOpacity(128);
        EffectLayer::getInstance()->addChild(effect);
        photoPath = game.data().path("pictures/photo_1.png");
        std::filesystem::create_directories(game.data().path("pictures"));
        game.host().setSDPictures(photoPath);
    }

    const Vec2 popupCorner{600, 300};
    std::string photoPath;
    GameHarness game;
};

}  // namespace qe::test
