#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempFolder.h"

namespace qe {
namespace {

using Bytes = std::vector<uint8_t>;

void putBigEndian(Bytes& out, uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t crc32(const uint8_t* data, std::size_t size) {
    uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

void putPngChunk(Bytes& out, const char* type, const Bytes& data) {
    putBigEndian(out, static_cast<uint32_t>(data.size()), 4);
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, crc32(out.data() + start, out.size() - start), 4);
}

// A well-formed PNG header (8-bit RGBA) claiming the size, with an empty compressed stream for
// its pixels: a decoder allocates the whole picture before it finds them missing.
Bytes pngClaiming(uint32_t width, uint32_t height) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    putBigEndian(header, width, 4);
    putBigEndian(header, height, 4);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    putPngChunk(png, "IHDR", header);
    putPngChunk(png, "IDAT", {0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    putPngChunk(png, "IEND", {});
    return png;
}

// A PNG of the given depth and colour type whose pixels are the given filtered rows (each after
// its filter byte), stored uncompressed in a zlib stream split over two IDAT chunks, after the
// extra chunks (a palette, a transparency key).
Bytes pngOf(uint32_t width, uint32_t height, uint8_t depth, uint8_t colorType, const Bytes& rows,
            const std::vector<std::pair<const char*, Bytes>>& extra = {}) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    putBigEndian(header, width, 4);
    putBigEndian(header, height, 4);
    header.insert(header.end(), {depth, colorType, 0, 0, 0});
    putPngChunk(png, "IHDR", header);
    for (const auto& [type, data] : extra) putPngChunk(png, type, data);
    Bytes stream = {0x78, 0x01, 0x01};
    const auto length = static_cast<uint16_t>(rows.size());
    stream.insert(stream.end(),
                  {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                   static_cast<uint8_t>(~length), static_cast<uint8_t>(~length >> 8)});
    stream.insert(stream.end(), rows.begin(), rows.end());
    uint32_t a = 1, b = 0;
    for (uint8_t byte : rows) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(stream, b << 16 | a, 4);
    const auto half = stream.begin() + static_cast<std::ptrdiff_t>(stream.size() / 2);
    putPngChunk(png, "IDAT", Bytes(stream.begin(), half));
    putPngChunk(png, "IDAT", Bytes(half, stream.end()));
    putPngChunk(png, "IEND", {});
    return png;
}

// A JPEG's start, a metadata segment and a baseline frame header claiming the size.
Bytes jpegClaiming(uint16_t width, uint16_t height) {
    Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    jpeg.insert(jpeg.end(), {0xFF, 0xFF, 0xC0, 0, 17, 8});  // a padding 0xFF before the marker
    putBigEndian(jpeg, height, 2);
    putBigEndian(jpeg, width, 2);
    jpeg.insert(jpeg.end(), {3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1, 0xFF, 0xD9});
    return jpeg;
}

long peakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class ImageLoadingTest : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        savedRoot_ = files_.getAssetsRoot();
        files_.setAssetsRoot(folder_.root());
    }
    void TearDown() override {
        files_.setAssetsRoot(savedRoot_);
        SceneTest::TearDown();
    }
    void write(const std::string& name, const Bytes& bytes) {
        folder_.write(name, std::string(bytes.begin(), bytes.end()));
    }

    FileUtils& files_ = FileUtils::getInstance();
    test::TempFolder folder_;
    std::string savedRoot_;
};

TEST_F(ImageLoadingTest, PicturesOverTheSideLimitAreRefusedFromTheirHeader) {
    ASSERT_EQ(Image::getMaxSide(), Image::MAX_SIDE);  // the software renderer sets no limit
    Image* small = Image::createBlank(4, 3);
    small->setPixel(1, 1, {9, 8, 7, 255});
    ASSERT_TRUE(small->saveToPNG(folder_.path("small.png")));
    const Bytes smallPng = *FileUtils::readFile(folder_.path("small.png"));
    struct Case {
        const char* name;
        Bytes bytes;
        const char* log;  // words the refusal has; nullptr when the picture loads
    };
    const std::vector<Case> cases = {
        {"png-20000.png", pngClaiming(20000, 20000),
         "is 20000x20000 pixels, over the limit of 8192 per side"},
        {"png-wide.png", pngClaiming(8193, 1), "is 8193x1 pixels, over the limit of 8192"},
        {"png-tall.png", pngClaiming(1, 8193), "is 1x8193 pixels, over the limit of 8192"},
        {"png-beyond-31-bits.png", pngClaiming(0x80000000u, 1),
         "a PNG picture with a broken header"},
        {"png-empty.png", pngClaiming(0, 0), "a PNG picture with a broken header"},
        {"png-cut.png", Bytes(smallPng.begin(), smallPng.begin() + 20), "cut short in its header"},
        {"jpeg-20000.jpg", jpegClaiming(20000, 20000),
         "is 20000x20000 pixels, over the limit of 8192"},
        {"jpeg-no-height.jpg", jpegClaiming(100, 0), "a JPEG picture without a width and height"},
        {"gif.gif",
         {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B},
         "is not a PNG or JPEG picture"},
        {"small.png", smallPng, nullptr},
    };
    const long peakBefore = peakResidentKilobytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.name, c.bytes);
        test::LogCapture log;
        Image* fromFile = Image::createWithFile(c.name);
        Image* fromBytes = Image::createWithBytes(c.bytes);
        if (!c.log) {
            ASSERT_NE(fromFile, nullptr);
            ASSERT_NE(fromBytes, nullptr);
            EXPECT_EQ(fromFile->getPixel(1, 1), (Color4B{9, 8, 7, 255}));
            EXPECT_EQ(fromBytes->getWidth(), 4);
            EXPECT_TRUE(log.lines().empty());
            continue;
        }
        EXPECT_EQ(fromFile, nullptr);
        EXPECT_EQ(fromBytes, nullptr);
        EXPECT_EQ(log.count("image \"" + std::string(c.name) + "\""), 1);
        EXPECT_EQ(log.count("image from bytes"), 1);
        EXPECT_EQ(log.count(c.log), 2);
    }
    // Decoding any of the claimed sizes would take hundreds of megabytes at least.
    EXPECT_LT(peakResidentKilobytes() - peakBefore, 64 * 1024);
}

TEST_F(ImageLoadingTest, EveryKindOfPngBecomesTheSameRgba) {
    struct Case {
        const char* name;
        Bytes png;
        std::vector<Color4B> pixels;  // row by row
    };
    const std::vector<Case> cases = {
        // Two pixels a row, a row for each filter: none, sub, up, average, Paeth.
        {"rgba, every filter",
         pngOf(2, 5, 8, 6, {0,  10, 20, 30, 40, 15,  25, 35, 45,  1,   12,  22,  32,  42,  8,
                            8,  8,  8,  2,  88, 78,  68, 58, 236, 226, 216, 205, 3,   50,  50,
                            50, 50, 6,  6,  6,  212, 4,  1,  2,   3,   4,   200, 210, 220, 154}),
         {{10, 20, 30, 40},
          {15, 25, 35, 45},
          {12, 22, 32, 42},
          {20, 30, 40, 50},
          {100, 100, 100, 100},
          {0, 0, 0, 255},
          {100, 100, 100, 100},
          {56, 56, 56, 133},
          {101, 102, 103, 104},
          {0, 10, 20, 31}}},
        {"rgb", pngOf(2, 1, 8, 2, {0, 1, 2, 3, 4, 5, 6}), {{1, 2, 3, 255}, {4, 5, 6, 255}}},
        {"rgb, a transparency key",
         pngOf(2, 1, 8, 2, {0, 1, 2, 3, 4, 5, 6}, {{"tRNS", {0, 4, 0, 5, 0, 6}}}),
         {{1, 2, 3, 255}, {4, 5, 6, 0}}},
        {"palette, half transparent",
         pngOf(2, 1, 8, 3, {0, 1, 0}, {{"PLTE", {9, 8, 7, 6, 5, 4}}, {"tRNS", {255, 128}}}),
         {{6, 5, 4, 128}, {9, 8, 7, 255}}},
        {"grey, a transparency key",
         pngOf(3, 1, 8, 0, {0, 7, 9, 7}, {{"tRNS", {0, 7}}}),
         {{7, 7, 7, 0}, {9, 9, 9, 255}, {7, 7, 7, 0}}},
        {"grey and alpha", pngOf(1, 1, 8, 4, {0, 200, 100}), {{200, 200, 200, 100}}},
        {"16-bit rgba", pngOf(1, 1, 16, 6, {0, 1, 99, 2, 99, 3, 99, 4, 99}), {{1, 2, 3, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::LogCapture log;
        Image* image = Image::createWithBytes(c.png);
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(log.lines().empty());
        ASSERT_EQ(static_cast<std::size_t>(image->getWidth()) * image->getHeight(),
                  c.pixels.size());
        for (std::size_t i = 0; i < c.pixels.size(); ++i) {
            const int x = static_cast<int>(i) % image->getWidth();
            const int y = static_cast<int>(i) / image->getWidth();
            EXPECT_EQ(image->getPixel(x, y), c.pixels[i]) << "at " << x << "," << y;
        }
    }
}

TEST_F(ImageLoadingTest, APngWhosePixelsAreDamagedIsRefused) {
    const Bytes whole = pngOf(2, 1, 8, 6, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    // The last IDAT chunk: after the signature, IHDR (25 bytes) and the first IDAT.
    const std::size_t last =
        33 + 12 + (static_cast<std::size_t>(whole[33 + 2]) << 8 | whole[33 + 3]);
    const std::size_t length = static_cast<std::size_t>(whole[last + 2]) << 8 | whole[last + 3];
    Bytes staleSum = whole;  // a pixel byte flipped, the chunk's check sum left as it was
    staleSum[last + 8] ^= 0x01;
    Bytes refitted = staleSum;  // the same with the chunk's check sum made to fit
    const uint32_t crc = crc32(refitted.data() + last + 4, 4 + length);
    for (int i = 0; i < 4; ++i)
        refitted[last + 8 + length + static_cast<std::size_t>(i)] =
            static_cast<uint8_t>(crc >> (24 - 8 * i));
    for (const Bytes& bytes : {staleSum, refitted}) {
        test::LogCapture log;
        EXPECT_EQ(Image::createWithBytes(bytes), nullptr);
        EXPECT_EQ(log.count("cannot decode image from bytes"), 1);
    }
}

TEST_F(ImageLoadingTest, APictureAtTheLimitReachesTheDecoder) {
    // The largest side there is, on a picture of one row, reaches the decoder: the missing
    // pixels are what stop it.
    write("edge.png", pngClaiming(Image::MAX_SIDE, 1));
    test::LogCapture log;
    EXPECT_EQ(Image::createWithFile("edge.png"), nullptr);
    EXPECT_EQ(log.count("over the limit"), 0);
    EXPECT_EQ(log.count("cannot decode image \"edge.png\""), 1);
}

TEST_F(ImageLoadingTest, APngCutShortIsRefusedBeforeTheDecoderSeesIt) {
    // The decoder reads stale bytes past a cut and may loop on them for ever, as it did on the
    // first of these (a text chunk running past the end).
    Bytes textPastEnd = pngClaiming(8, 6);
    textPastEnd.resize(33);
    putBigEndian(textPastEnd, 18, 4);
    const std::string text = "tEXtcomment";
    textPastEnd.insert(textPastEnd.end(), text.begin(), text.end());
    const Bytes whole = pngClaiming(8, 6);
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"a chunk running past the end", textPastEnd},
        {"no end chunk", Bytes(whole.begin(), whole.end() - 12)},
        {"cut inside the pixels", Bytes(whole.begin(), whole.begin() + 50)},
        {"cut inside a chunk's header", Bytes(whole.begin(), whole.begin() + 36)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        test::LogCapture log;
        EXPECT_EQ(Image::createWithBytes(bytes), nullptr);
        EXPECT_EQ(log.count("is a PNG picture cut short before its end"), 1);
    }
}

TEST_F(ImageLoadingTest, BytesThatBeginAsAJpegGoToTheJpegDecoderAlone) {
    // A JPEG's start and a frame header (257 × 257) whose length runs past the end, then a
    // picture of another format where the rest should be, with no NUL byte before it: the JPEG
    // decoder refuses it, and no other decoder may take it instead.
    Bytes bytes = {0xFF, 0xD8, 0xFF, 0xC0, 1, 17, 8, 1, 1, 1, 1, 3};
    const std::string svg =
        R"(<svg width="4" height="4"><rect width="4" height="4" fill="red"/></svg>)";
    bytes.insert(bytes.end(), svg.begin(), svg.end());
    write("jpeg-then-svg.jpg", bytes);
    test::LogCapture log;
    EXPECT_EQ(Image::createWithFile("jpeg-then-svg.jpg"), nullptr);
    EXPECT_EQ(Image::createWithBytes(bytes), nullptr);
    EXPECT_EQ(log.count("cannot decode image \"jpeg-then-svg.jpg\""), 1);
    EXPECT_EQ(log.count("cannot decode image from bytes"), 1);
}

TEST_F(ImageLoadingTest, APictureThatDoesNotLoadIsLoggedOnceHoweverOftenItIsAsked) {
    write("flood-huge.png", pngClaiming(20000, 20000));
    RefPtr<Sprite> shown = Sprite::createWithTexture(solidTexture(2, 2, kRed));
    scene->addChild(shown.get());
    for (const char* name : {"flood-missing.png", "flood-huge.png"}) {
        SCOPED_TRACE(name);
        test::LogCapture log;
        // Every frame a new sprite asks for the picture, and a shown one is told to take it.
        scene->schedule(
            [&](float) {
                EXPECT_EQ(Sprite::create(name), nullptr);
                EXPECT_FALSE(shown->setTexture(std::string(name)));
            },
            "ask");
        frames(60);
        EXPECT_EQ(log.count(name), 1);
        // A scene change's purge lets the cache try again, and the log still has said it all.
        Director::getInstance().getRenderer()->getTextureCache().removeUnusedTextures();
        frames(60);
        EXPECT_EQ(log.count(name), 1);
        scene->unschedule("ask");
    }
    EXPECT_EQ(shown->getContentSize(), (Size{2, 2}));  // it kept its texture
}

}  // namespace
}  // namespace qe
