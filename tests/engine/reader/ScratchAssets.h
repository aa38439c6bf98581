#pragma once
// A temporary assets root for scene-file tests, searched before the committed fixtures.

#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "tests/support/TempFolder.h"

namespace qe::test {

// While it lives, FileUtils finds names in the scratch folder first, then in tests/data/scenes;
// the previous root and search paths come back when it goes.
class ScratchAssets : public TempFolder {
public:
    ScratchAssets()
        : previousRoot_(FileUtils::getInstance().getAssetsRoot()),
          previousSearchPaths_(FileUtils::getInstance().getSearchPaths()) {
        FileUtils::getInstance().setAssetsRoot(root());
        FileUtils::getInstance().setSearchPaths({QUILLORA_TEST_DATA_DIR "/scenes"});
    }
    ~ScratchAssets() {
        FileUtils::getInstance().setAssetsRoot(previousRoot_);
        FileUtils::getInstance().setSearchPaths(previousSearchPaths_);
    }

private:
    std::string previousRoot_;
    std::vector<std::string> previousSearchPaths_;
};

}  // namespace qe::test
