/*
 * Checks how FileUtils finds files by name, chooses and creates its writable folder, and replaces
 * files atomically. The fixture points the shared FileUtils at a temporary folder with two search
 * folders, and each test fills that folder with what it needs. Settings and environment variables
 * outlive a test, so whatever is changed has to be put back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/files/FileUtils.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace qe {
namespace {

// Saves and restores the shared FileUtils settings around each test.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot = files.getAssetsRoot();
        savedPaths = files.getSearchPaths();
        files.setAssetsRoot(folder.root());
        files.setSearchPaths({"common", "sound"});
    }
    void TearDown() override {
        files.setAssetsRoot(savedRoot);
        files.setSearchPaths(savedPaths);
        files.setWritablePath("");
    }
    // A reference to the one shared object, so a change made through it reaches later tests unless
    // TearDown() undoes it.
    FileUtils& files = FileUtils::getInstance();
    test::TempFolder folder;
    std::string savedRoot;
    std::vector<std::string> savedPaths;
};

TEST_F(FileUtilsTest, NamesAreFoundInTheRootThenInEachSearchFolderInOrder) {
    folder.write("common/a.png", "common a");
    folder.write("sound/a.png", "sound a");
    folder.write("sound/b.mp3", "sound b");
    folder.write("c.txt", "root c");
    folder.write("common/c.txt", "common c");
    struct Case {
        const char* name;
        const char* content;  // nullptr: not found
    };
    // The root wins over the search folders, and "common" wins over "sound", so each content names
    // the place it came from.
    const Case cases[] = {{"a.png", "common a"},    {"b.mp3", "sound b"},
                          {"c.txt", "root c"},      {"common/c.txt", "common c"},
                          {"missing.png", nullptr}, {"", nullptr},
                          {"sound", nullptr}};  // a folder is no file
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture per case keeps the count to this name: the read and the existence check
        // together log one line.
        test::LogCapture log;
        auto text = files.getStringFromFile(c.name);
        EXPECT_EQ(files.isFileExist(c.name), c.content != nullptr);
        if (c.content) {
            ASSERT_TRUE(text);
            EXPECT_EQ(*text, c.content);
        } else {
            EXPECT_FALSE(text);
            EXPECT_EQ(log.count("not found"), 1);
        }
    }
    // An absolute name is taken as it is.
    EXPECT_EQ(files.fullPathForFilename(folder.path("sound/b.mp3")), folder.path("sound/b.mp3"));
    files.addSearchPath(folder.path("sound"));
    EXPECT_EQ(files.fullPathForFilename("b.mp3"), folder.path("sound/b.mp3"));
}

TEST_F(FileUtilsTest, TheWritableFolderIsMadeOnDemandUnderTheDataHomeOrTheGivenFolder) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // The text is copied because setenv may invalidate the pointer from getenv; afterwards old
    // only tells whether the variable was set.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", folder.path("xdg").c_str(), 1);
    EXPECT_EQ(files.getWritablePath(), folder.path("xdg") + "/quillora/");
    EXPECT_TRUE(std::filesystem::is_directory(folder.path("xdg/quillora")));
    // A given folder takes precedence over the data home and gets no subfolder of its own.
    files.setWritablePath(folder.path("given"));
    EXPECT_EQ(files.getWritablePath(), folder.path("given") + "/");
    EXPECT_TRUE(std::filesystem::is_directory(folder.path("given")));
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST_F(FileUtilsTest, AtomicWritesReplaceWholeFilesAndLeaveNothingBehindOnFailure) {
    const std::string path = folder.path("state.bin");
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "first", 5));
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "second!", 7));
    auto bytes = FileUtils::readFile(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "second!");
    // The temporary file beside the target must be gone once the write has succeeded.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    test::LogCapture log;
    // Missing parent folders are not created, so the write returns false and logs the reason.
    EXPECT_FALSE(FileUtils::writeFileAtomically(folder.path("no/such/folder/x"), "x", 1));
    EXPECT_GE(log.count("cannot write"), 1);
}

}  // namespace
}  // namespace qe
