/*
 * Creates the folder on construction and deletes it on destruction, so paths from write are good
 * only while the object lives.
 */
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace qe::test {

TempFolder::TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quillora-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so pattern holds the real name only after
    // this call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    root_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error code, remove_all reports filesystem errors without throwing from the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::string TempFolder::write(const std::string& name, const std::string& text) const {
    std::string full = path(name);
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    std::ofstream(full, std::ios::binary) << text;
    return full;
}

}  // namespace qe::test
