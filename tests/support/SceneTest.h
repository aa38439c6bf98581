#pragma once
// Fixture for tests that draw: a fresh running scene in the headless app, made-up textures and
// checks on the window's pixels.

#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessApp.h"

namespace qe::test {

class SceneTest : public ::testing::Test {
protected:
    static constexpr Color4B kBlack{0, 0, 0, 255};
    static constexpr Color4B kRed{255, 0, 0, 255};
    static constexpr Color4B kGreen{0, 255, 0, 255};
    static constexpr Color4B kBlue{0, 0, 255, 255};

    void SetUp() override { scene = freshScene(); }
    void TearDown() override { Director::getInstance().reset(); }

    // A w × h texture whose pixel (x, y from the top) is paint(x, y).
    static Texture* paintedTexture(int w, int h, const std::function<Color4B(int, int)>& paint) {
        Image* image = Image::createBlank(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) image->setPixel(x, y, paint(x, y));
        return Texture::createWithImage(image);
    }
    static Texture* solidTexture(int w, int h, Color4B c) {
        return paintedTexture(w, h, [c](int, int) { return c; });
    }
    // The running scene drawn into the window, read back.
    static Image* drawFrame() {
        Director::getInstance().drawScene();
        return Director::getInstance().getRenderer()->readPixels();
    }
    // The window pixel at world point (x, y), counted from the bottom-left.
    static Color4B pixelAt(const Image* frame, int x, int y) {
        return frame->getPixel(x, frame->getHeight() - 1 - y);
    }
    static ::testing::AssertionResult near(Color4B got, Color4B want) {
        auto close = [](uint8_t a, uint8_t b) { return a > b ? a - b <= 2 : b - a <= 2; };
        if (close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b) &&
            close(got.a, want.a)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "got (" << +got.r << "," << +got.g << "," << +got.b << "," << +got.a << ") want ("
               << +want.r << "," << +want.g << "," << +want.b << "," << +want.a << ")";
    }
    // Simulated frames of 1/60 s.
    static void frames(int count) { Director::getInstance().advance(count / 60.0f); }

    Scene* scene = nullptr;
};

}  // namespace qe::test
