#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "engine/files/FileUtils.h"
#include "engine/particles/ParticleFile.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace qe {
namespace {

// A particle file around the given <dict> entries, with the header lines editors write.
std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Example//DTD PLIST 1.0//EN\" \"PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n" +
           entries + "\n</dict>\n</plist>\n";
}

TEST(ParticleFileTest, ReadsEveryKeyOfTheSet) {
    const std::string entries = R"(
        <key>maxParticles</key><integer>77</integer>
        <key>duration</key><real>2.5</real>
        <key>emissionRate</key><real>40</real>
        <key>lifespan</key><real>1.5</real>
        <key>lifespanVariance</key><real>0.25</real>
        <key>angle</key><real>45</real>
        <key>angleVariance</key><real>10</real>
        <key>speed</key><real>120</real>
        <key>speedVariance</key><real>15</real>
        <key>gravityX</key><real>5</real>
        <key>gravityY</key><real>-300</real>
        <key>radialAccel</key><real>7</real>
        <key>tangentialAccel</key><real>-8</real>
        <key>positionVarianceX</key><real>11</real>
        <key>positionVarianceY</key><real>12</real>
        <key>startSize</key><real>30</real>
        <key>startSizeVariance</key><real>4</real>
        <key>endSize</key><real>6</real>
        <key>startSpin</key><real>13</real>
        <key>endSpin</key><real>540</real>
        <key>startColorRed</key><real>0.1</real>
        <key>startColorGreen</key><real>0.2</real>
        <key>startColorBlue</key><real>0.3</real>
        <key>startColorAlpha</key><real>0.4</real>
        <key>endColorRed</key><real>0.5</real>
        <key>endColorGreen</key><real>0.6</real>
        <key>endColorBlue</key><real>0.7</real>
        <key>endColorAlpha</key><real>0.8</real>
        <key>texture</key><string>par_star.png</string>
        <key>additive</key><true/>)";
    ParticleConfig want;
    want.maxParticles = 77;
    want.duration = 2.5f;
    want.emissionRate = 40;
    want.lifespan = 1.5f;
    want.lifespanVariance = 0.25f;
    want.angle = 45;
    want.angleVariance = 10;
    want.speed = 120;
    want.speedVariance = 15;
    want.gravity = {5, -300};
    want.radialAccel = 7;
    want.tangentialAccel = -8;
    want.positionVariance = {11, 12};
    want.startSize = 30;
    want.startSizeVariance = 4;
    want.endSize = 6;
    want.startSpin = 13;
    want.endSpin = 540;
    want.startColor = {0.1f, 0.2f, 0.3f, 0.4f};
    want.endColor = {0.5f, 0.6f, 0.7f, 0.8f};
    want.texture = "par_star.png";
    want.additive = true;

    test::LogCapture log;
    std::optional<ParticleConfig> got = ParticleFile::parse(plist(entries), "all.plist");
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, want);
    EXPECT_TRUE(log.lines().empty());
}

TEST(ParticleFileTest, MissingAndUnfitValuesTakeTheDefaults) {
    struct Case {
        const char* what;
        std::string entries;
        std::function<void(ParticleConfig&)> change;  // what differs from the defaults
        const char* logged;                           // null: nothing may be logged
    };
    const auto same = [](ParticleConfig&) {};
    const Case cases[] = {
        {"no keys at all", "", same, nullptr},
        {"some keys only", "<key>speed</key><real>5</real>", [](ParticleConfig& c) { c.speed = 5; },
         nullptr},
        {"an integer for a real", "<key>lifespan</key><integer>3</integer>",
         [](ParticleConfig& c) { c.lifespan = 3; }, nullptr},
        {"a real for the count", "<key>maxParticles</key><real>50.0</real>",
         [](ParticleConfig& c) { c.maxParticles = 50; }, nullptr},
        {"the flag off", "<key>additive</key><false/>", same, nullptr},
        {"other tools' keys", "<key>emitterType</key><integer>0</integer><key>x</key><dict/>", same,
         nullptr},
        {"the later of two", "<key>speed</key><real>1</real><key>speed</key><real>2</real>",
         [](ParticleConfig& c) { c.speed = 2; }, nullptr},
        {"a string for a number", "<key>speed</key><string>fast</string>", same, "\"speed\""},
        {"not a number inside <real>", "<key>startColorRed</key><real>abc</real>", same,
         "\"startColorRed\""},
        {"an empty <real>", "<key>angle</key><real/>", same, "\"angle\""},
        {"not finite", "<key>gravityY</key><real>nan</real>", same, "\"gravityY\""},
        {"a dict for a number", "<key>speed</key><dict/>", same, "\"speed\""},
        {"a flag for the count", "<key>maxParticles</key><true/>", same, "\"maxParticles\""},
        {"a string for the flag", "<key>additive</key><string>yes</string>", same, "\"additive\""},
        {"a number for the texture", "<key>texture</key><integer>3</integer>", same, "\"texture\""},
        {"a bad key spoils nothing else",
         "<key>speed</key><string>x</string><key>endSize</key><real>2</real>",
         [](ParticleConfig& c) { c.endSize = 2; }, "\"speed\""},
        {"a colour above one", "<key>startColorAlpha</key><real>2</real>", same,
         "\"startColorAlpha\""},
        {"a negative lifespan", "<key>lifespan</key><real>-1</real>",
         [](ParticleConfig& c) { c.lifespan = 0; }, "\"lifespan\""},
        {"too many particles", "<key>maxParticles</key><integer>5000000</integer>",
         [](ParticleConfig& c) { c.maxParticles = ParticleConfig::kParticleLimit; },
         "\"maxParticles\""},
        {"beyond a float", "<key>speed</key><real>1e300</real>",
         [](ParticleConfig& c) { c.speed = std::numeric_limits<float>::max(); }, "\"speed\""},
        {"a key without a value", "<key>speed</key><key>endSize</key><real>2</real>",
         [](ParticleConfig& c) { c.endSize = 2; }, "\"speed\""},
        {"a value without a key", "<real>3</real><key>endSize</key><real>2</real>",
         [](ParticleConfig& c) { c.endSize = 2; }, "<real>3</real>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleConfig want;
        c.change(want);
        test::LogCapture log;
        std::optional<ParticleConfig> got = ParticleFile::parse(plist(c.entries), "keys.plist");
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, want);
        if (c.logged) {
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.count(c.logged), 1) << log.lines()[0];
            EXPECT_EQ(log.count("keys.plist"), 1) << log.lines()[0];
        } else {
            EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
        }
    }
}

TEST(ParticleFileTest, BrokenFilesMakeNoSystem) {
    struct Case {
        const char* what;
        const char* text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"blank", " \n\t\n"},
        {"not XML", "maxParticles = 10"},
        {"cut short", "<plist version=\"1.0\"><dict><key>speed</key><real>1"},
        {"XML but not a property list", "<html><body><p>hello</p></body></html>"},
        {"a property list without a dict", "<plist version=\"1.0\"><array/></plist>"},
    };
    test::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = folder.write("broken.plist", c.text);
        test::LogCapture log;
        EXPECT_EQ(ParticleSystem::create(path), nullptr);
        EXPECT_GE(log.count(path), 1);
    }
    test::LogCapture log;
    EXPECT_EQ(ParticleSystem::create(folder.path("missing.plist")), nullptr);
    EXPECT_GE(log.count("missing.plist"), 1);
}

TEST(ParticleFileTest, AFileOverTheSizeLimitIsRefusedBeforeItIsRead) {
    test::TempFolder folder;
    // Sparse: a reader that looked inside would find only zeros, and say it is not XML.
    const std::string path = folder.write("huge.plist", "");
    std::filesystem::resize_file(path, FileUtils::MAX_DATA_FILE_BYTES + 1);
    test::LogCapture log;
    EXPECT_FALSE(ParticleFile::load(path));
    EXPECT_EQ(log.count("\"" + path + "\" is 16777217 bytes, over the limit of 16777216"), 1);
    EXPECT_EQ(log.count("not XML"), 0);
}

TEST(ParticleFileTest, FindsTheTextureBesideTheFile) {
    test::TempFolder folder;
    folder.write("fx/dot.png", "a picture");
    struct Case {
        const char* texture;
        std::string want;
    };
    const Case cases[] = {
        {"dot.png", folder.path("fx/dot.png")},
        {"elsewhere.png", "elsewhere.png"},  // left as it is, for the system to report
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texture);
        std::string path = folder.write(
            "fx/effect.plist",
            plist(std::string("<key>texture</key><string>") + c.texture + "</string>"));
        std::optional<ParticleConfig> config = ParticleFile::load(path);
        ASSERT_TRUE(config);
        EXPECT_EQ(config->texture, c.want);
    }
}

}  // namespace
}  // namespace qe
