#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace qe {
namespace {

namespace fs = std::filesystem;

// A path handed in from outside (a host's picture path) may have links planted at it or beside
// it: the PNG goes to a regular file at the path and nowhere else.
class ImageSaveTest : public ::testing::Test {
protected:
    Image* picture() {
        Image* image = Image::createBlank(3, 2);
        image->setPixel(2, 1, {10, 20, 30, 128});
        return image;
    }
    std::string read(const std::string& path) const {
        auto bytes = FileUtils::readFile(path);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "";
    }
    void expectPngAt(const std::string& path) {
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
        Image* back = Image::createWithFile(path);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getPixel(2, 1), (Color4B{10, 20, 30, 128}));
    }
    // Nothing but the named files is left in the folder.
    void expectOnly(std::initializer_list<std::string> names) {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder_.root()))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        std::vector<std::string> wanted(names);
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(found, wanted);
    }

    test::TempFolder folder_;
};

TEST_F(ImageSaveTest, LinksAtThePathOrBesideItAreNeverFollowed) {
    struct Case {
        const char* link;  // where the link is planted, next to the target photo.png
    };
    for (const Case c : {Case{"photo.png"}, Case{"photo.png.part"}}) {
        SCOPED_TRACE(c.link);
        const std::string victim = folder_.write("victim.txt", "keep me");
        fs::remove(folder_.path(c.link));
        fs::create_symlink(victim, folder_.path(c.link));
        ASSERT_TRUE(picture()->saveToPNG(folder_.path("photo.png")));
        EXPECT_EQ(read(victim), "keep me");
        expectPngAt(folder_.path("photo.png"));
        fs::remove(folder_.path("photo.png"));
        fs::remove(folder_.path("photo.png.part"));
    }
}

TEST_F(ImageSaveTest, AFailedWriteIsLoggedAndLeavesNothingBehind) {
    test::LogCapture logged;
    fs::create_directory(folder_.path("taken.png"));
    EXPECT_FALSE(picture()->saveToPNG(folder_.path("taken.png")));
    EXPECT_FALSE(picture()->saveToPNG(folder_.path("no_folder/photo.png")));
    EXPECT_EQ(logged.count("taken.png"), 1);
    EXPECT_EQ(logged.count("no_folder/photo.png"), 1);
    EXPECT_TRUE(fs::is_directory(folder_.path("taken.png")));
    expectOnly({"taken.png"});
}

}  // namespace
}  // namespace qe
