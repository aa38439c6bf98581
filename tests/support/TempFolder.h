#pragma once
// A scratch folder for a test's files, removed with everything in it afterwards.

#include <string>

namespace qe::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Writes text to name inside the folder (making sub-folders) and gives the full path.
    std::string write(const std::string& name, const std::string& text) const;
    std::string path(const std::string& name) const { return root_ + "/" + name; }
    const std::string& root() const { return root_; }

private:
    std::string root_;
};

}  // namespace qe::test
