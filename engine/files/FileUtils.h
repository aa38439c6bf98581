#pragma once
// Finds data files by name in the search folders and gives the writable data folder.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qe {

class FileUtils {
public:
    static FileUtils& getInstance();

    // The assets root: the first place names are looked up (as "<root>/<name>").
    void setAssetsRoot(const std::string& root);
    const std::string& getAssetsRoot() const { return assetsRoot_; }
    // Folders inside the root, searched after the root in the order added ("common", "sound").
    void addSearchPath(const std::string& folder);
    void setSearchPaths(const std::vector<std::string>& folders);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The full path of the first match, or "" when no search folder has the file.
    // An absolute name is taken as it is.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
    // The file's bytes; nullopt (with a log line) when it is missing or unreadable.
    std::optional<std::vector<uint8_t>> getDataFromFile(const std::string& name) const;
    std::optional<std::string> getStringFromFile(const std::string& name) const;

    // The per-user data folder (preferences, pictures), with a trailing '/'; created on demand.
    // Default: $XDG_DATA_HOME/quillora or ~/.local/share/quillora.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // Reads a whole file by path (no search).
    static std::optional<std::vector<uint8_t>> readFile(const std::string& path);
    // Writes a file by path through a temporary file and a rename, so readers never see half.
    static bool writeFileAtomically(const std::string& path, const void* data, std::size_t size);
    static bool createDirectories(const std::string& path);

private:
    FileUtils() = default;
    std::string assetsRoot_ = ".";
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace qe
