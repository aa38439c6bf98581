/*
 * Draws known solid shapes, reads the pixels back and compares them with colours worked out by
 * hand, then checks the texture cache, image decoding and label sizes. Pixel checks count y from
 * the bottom, as node positions do, whereas an Image stores its top row first. The cache and the
 * assets root are shared by the whole process, so cache tests point the root at a temporary
 * folder, empty or drain what they are about to count, and put the old root back at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempFolder.h"

namespace qe {
namespace {

class RenderTest : public test::SceneTest {
protected:
    // Compares with a tolerance through near, since blending and rasterising may round a channel
    // differently. The position goes into the failure message because one test checks many points.
    static void expectPixel(const Image* image, int x, int yFromBottom, Color4B want) {
        EXPECT_TRUE(near(pixelAt(image, x, yFromBottom), want)) << "at " << x << "," << yFromBottom;
    }
};

TEST_F(RenderTest, RenderTargetRoundTripThroughPixelsAndPNG) {
    RefPtr<RenderTexture> target = RenderTexture::create(64, 32);
    ASSERT_TRUE(target);
    Node* content = Node::create();
    // Red square bottom-left, a half-transparent green one on top of it, blue rotated square right.
    Sprite* red = Sprite::createWithTexture(solidTexture(16, 16, {255, 0, 0, 255}));
    red->setAnchorPoint({0, 0});
    content->addChild(red);
    Sprite* green = Sprite::createWithTexture(solidTexture(8, 8, {0, 255, 0, 255}));
    green->setAnchorPoint({0, 0});
    green->setPosition(4, 4);
    green->setOpacity(128);
    // The z of 1 puts green over red whatever the order of adding. It covers 4 to 12 on both axes,
    // which leaves (1, 1) and (14, 14) pure red.
    content->addChild(green, 1);
    Sprite* blue = Sprite::createWithTexture(solidTexture(10, 10, {0, 0, 255, 255}));
    blue->setPosition(48, 16);
    blue->setRotation(45);
    content->addChild(blue);
    target->beginWithClear({0, 0, 0, 0});
    target->drawNode(content);
    target->end();

    Image* pixels = target->newImage();
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(pixels->getWidth(), 64);
    ASSERT_EQ(pixels->getHeight(), 32);
    expectPixel(pixels, 1, 1, {255, 0, 0, 255});
    expectPixel(pixels, 14, 14, {255, 0, 0, 255});
    // An opacity of 128 weighs green by 128/255 and the red beneath by 127/255, which gives 128
    // and 127.
    expectPixel(pixels, 7, 7, {127, 128, 0, 255});  // green over red, half blended
    expectPixel(pixels, 48, 16, {0, 0, 255, 255});  // centre of the diamond
    expectPixel(pixels, 48, 22, {0, 0, 255, 255});  // its top corner reaches ~7 px up
    // The square's half side is 5, so its half diagonal is about 7.07. This point is about 4.5 off
    // the centre on each axis, and 4.5 + 4.5 is beyond 7.07, though it would touch the unrotated
    // square's corner.
    expectPixel(pixels, 43, 11, {0, 0, 0, 0});      // outside the diamond's edge
    expectPixel(pixels, 30, 28, {0, 0, 0, 0});

    test::TempFolder folder;
    std::string png = folder.path("round.png");
    ASSERT_TRUE(target->saveToPNG(png));
    auto bytes = FileUtils::readFile(png);
    ASSERT_TRUE(bytes);
    Image* decoded = Image::createWithBytes(*bytes);
    ASSERT_NE(decoded, nullptr);
    for (auto [x, y] : {std::pair{1, 1}, {7, 7}, {48, 16}, {30, 28}}) {
        // Turns y from the bottom into a row from the top in a 32-row image: y = 7 is row 24. The
        // wanted colour comes from the pixels read back earlier, so this compares the file with
        // the target and not with the ideal colours.
        Color4B want = pixels->getPixel(x, 31 - y);
        expectPixel(decoded, x, y, want);  // alpha survives the file
    }
}

TEST_F(RenderTest, SceneDrawsToTheWindowInZOrderWithFlipAndTint) {
    Image* halves = Image::createBlank(20, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x)
            halves->setPixel(x, y, x < 10 ? Color4B{255, 0, 0, 255} : Color4B{0, 0, 255, 255});
    }
    Sprite* s = Sprite::createWithTexture(Texture::createWithImage(halves));
    s->setAnchorPoint({0, 0});
    // The 20 by 10 picture becomes 200 by 100 units from the window's corner, with its colour
    // boundary at x = 100.
    s->setScale(10, 10);
    s->setFlippedX(true);
    scene->addChild(s);
    Sprite* cover = Sprite::createWithTexture(solidTexture(20, 20, {255, 255, 255, 255}));
    cover->setPosition(150, 50);
    // Tint multiplies the texture's colour, so a white texture shows the tint itself.
    cover->setColor({0, 255, 0});
    scene->addChild(cover, -1);  // drawn first, so the flipped sprite hides it
    Sprite* top = Sprite::createWithTexture(solidTexture(20, 20, {255, 255, 255, 255}));
    top->setPosition(300, 300);
    top->setColor({255, 255, 0});
    scene->addChild(top, 1);
    Image* frame = drawFrame();
    ASSERT_NE(frame, nullptr);
    expectPixel(frame, 20, 50, {0, 0, 255, 255});   // flipped: blue on the left
    expectPixel(frame, 150, 50, {255, 0, 0, 255});  // red on the right, over the green square
    expectPixel(frame, 300, 300, {255, 255, 0, 255});
    // No sprite reaches this point, so it shows the frame's opaque black background.
    expectPixel(frame, 500, 500, {0, 0, 0, 255});
}

TEST_F(RenderTest, TextureCacheLoadsOnceAndPurgesOnlyUnreferencedTextures) {
    test::TempFolder folder;
    Image* image = Image::createBlank(4, 4);
    image->setPixel(0, 0, {1, 2, 3, 4});
    ASSERT_TRUE(image->saveToPNG(folder.path("a.png")));
    ASSERT_TRUE(image->saveToPNG(folder.path("b.png")));
    FileUtils& files = FileUtils::getInstance();
    std::string oldRoot = files.getAssetsRoot();
    files.setAssetsRoot(folder.root());
    TextureCache& cache = Director::getInstance().getRenderer()->getTextureCache();
    // Starts from an empty cache, so that textures loaded by earlier tests cannot answer for these
    // keys.
    cache.removeAllTextures();
    RefPtr<Sprite> held = Sprite::create("a.png");
    ASSERT_TRUE(held);
    Sprite* again = Sprite::create("a.png");
    // The same pointer, not just equal pixels, shows that the second sprite reused the loaded
    // texture.
    EXPECT_EQ(again->getTexture(), held->getTexture());
    EXPECT_EQ(held->getContentSize(), (Size{4, 4}));
    ASSERT_NE(cache.addImage("b.png"), nullptr);
    EXPECT_EQ(Sprite::create("missing-from-the-cache.png"), nullptr);
    // The pool still holds references to what was just loaded. Without this drain b.png would
    // count as in use and survive the purge, while a.png stays because the held sprite uses it.
    AutoreleasePool::getInstance().drain();
    cache.removeUnusedTextures();
    EXPECT_NE(cache.getTextureForKey("a.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("b.png"), nullptr);
    files.setAssetsRoot(oldRoot);
}

TEST_F(RenderTest, TheTextureCacheKeepsNoDecodedPictureUntilTheFrameEnds) {
    // A scene's build loads dozens of pictures in one frame: each one's decoded pixels must go
    // once its texture holds them, not pile up in the frame's pool with all the others.
    test::TempFolder folder;
    ASSERT_TRUE(Image::createBlank(64, 64)->saveToPNG(folder.path("c.png")));
    FileUtils& files = FileUtils::getInstance();
    const std::string oldRoot = files.getAssetsRoot();
    files.setAssetsRoot(folder.root());
    TextureCache& cache = Director::getInstance().getRenderer()->getTextureCache();
    AutoreleasePool& pool = AutoreleasePool::getInstance();
    // Empties the pool of the blank image and other leftovers, so the size read below counts what
    // addImage alone put there.
    pool.drain();
    EXPECT_NE(cache.addImage("c.png"), nullptr);
    EXPECT_EQ(pool.size(), 1u);  // the texture itself, which the cache holds as well
    cache.removeTextureForKey("c.png");
    files.setAssetsRoot(oldRoot);
}

TEST_F(RenderTest, TheTextureCacheLoadsAListAsItLoadsEachFile) {
    // Decoded side by side, handed over in order: every picture its own texture, each failure
    // logged once and remembered until the purge, as one by one.
    test::TempFolder folder;
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) {
        // A different width for each file, from 3 to 14, lets the checks below tell whether a
        // texture ended up under the wrong name.
        Image* image = Image::createBlank(3 + i, 2);
        image->setPixel(0, 0, {static_cast<uint8_t>(i), 2, 3, 255});
        names.push_back("list" + std::to_string(i) + ".png");
        ASSERT_TRUE(image->saveToPNG(folder.path(names.back())));
    }
    // Begins with the PNG signature but has no valid data after it, so the file is found and read,
    // and then fails in decoding.
    folder.write("broken.png", "\x89PNG\r\n\x1a\n broken");
    FileUtils& files = FileUtils::getInstance();
    const std::string oldRoot = files.getAssetsRoot();
    files.setAssetsRoot(folder.root());
    TextureCache& cache = Director::getInstance().getRenderer()->getTextureCache();
    cache.removeAllTextures();
    // Loaded before the list, so the list must keep this texture and not replace it under the same
    // key.
    Texture* first = cache.addImage(names[0]);
    std::vector<std::string> asked = names;
    // The bad names and a repeat of names[5] go in at index 4, so good files follow them and a
    // failure must not stop or shift the rest.
    asked.insert(asked.begin() + 4, {"broken.png", "not-there.png", names[5], ""});
    test::LogCapture log;
    cache.addImages(asked);
    // The second pass finds the twelve textures present and the failures remembered, so it must
    // add neither textures nor log lines.
    cache.addImages(asked);
    EXPECT_EQ(cache.getTextureForKey(names[0]), first);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(names[static_cast<std::size_t>(i)]);
        Texture* texture = cache.getTextureForKey(names[static_cast<std::size_t>(i)]);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getPixelsWide(), 3 + i);
        EXPECT_EQ(texture->getFileName(), names[static_cast<std::size_t>(i)]);
    }
    // Failed names take no place in the count, and the repeated name shares one entry.
    EXPECT_EQ(cache.size(), 12u);
    EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    // Asked for three times by now, twice in lists and once alone, yet logged once.
    EXPECT_EQ(log.count("cannot decode image \"broken.png\""), 1);
    EXPECT_EQ(log.count("not-there.png"), 1);
    EXPECT_EQ(log.lines().size(), 2u);
    cache.removeAllTextures();
    files.setAssetsRoot(oldRoot);
}

TEST_F(RenderTest, BrokenImageBytesGiveNullNotACrash) {
    const std::vector<std::vector<uint8_t>> inputs = {
        {},
        {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0},  // a PNG cut after its signature
        std::vector<uint8_t>(1000, 0xAB),
    };
    for (const auto& bytes : inputs) EXPECT_EQ(Image::createWithBytes(bytes), nullptr);
    EXPECT_EQ(Image::createBlank(0, 10), nullptr);
    // Reading outside the image gives transparent black and does not touch memory out of bounds.
    EXPECT_EQ(Image::createBlank(10, 10)->getPixel(-1, 3), (Color4B{0, 0, 0, 0}));
}

TEST_F(RenderTest, LabelRendersTextAndResizesWithIt) {
    Label* label = Label::create("Hi", "", 20);
    ASSERT_NE(label, nullptr);
    Size small = label->getContentSize();
    EXPECT_GT(small.width, 5);
    EXPECT_GT(small.height, 10);
    label->setString("Hello, carousel");
    EXPECT_GT(label->getContentSize().width, small.width * 3);
    label->setString("");
    // Empty text takes no room at all, not even the height of one line.
    EXPECT_EQ(label->getContentSize(), (Size{0, 0}));
    Label* wrapped = Label::create("one two three four five six", "", 20, 60);
    EXPECT_LE(wrapped->getContentSize().width, 60);
    // More than twice the height of one line means the text was broken into at least three lines
    // to fit the width of 60.
    EXPECT_GT(wrapped->getContentSize().height, small.height * 2);
}

}  // namespace
}  // namespace qe
