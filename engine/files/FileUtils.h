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

    // Scene, particle and JSON files are read whole. None the game uses comes near this size,
    // so a bigger one is refused from its size alone, before any of it is read.
    static constexpr std::uintmax_t MAX_DATA_FILE_BYTES = 16 * 1024 * 1024;

    // The full path of the first match, or "" when no search folder has the file.
    // An absolute name is taken as it is.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
    // Like fullPathForFilename, but a missing file is logged: once per name for the whole run,
    // so a picture asked for on every frame cannot flood the log.
    std::string findFile(const std::string& name) const;
    // The file's bytes; nullopt when it is missing, unreadable or bigger than
    // MAX_DATA_FILE_BYTES, with a log line naming the file (once per name and fault).
    std::optional<std::vector<uint8_t>> getDataFromFile(const std::string& name) const;
    std::optional<std::string> getStringFromFile(const std::string& name) const;

    // The per-user data folder (preferences, pictures), with a trailing '/'; created on demand.
    // Default: $XDG_DATA_HOME/quillora or ~/.local/share/quillora.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // Reads a whole file by path (no search). nullopt when it cannot be read or holds more than
    // maxBytes (known from its size before anything is read); error, when given, then says why
    // in words that follow the file's name: "cannot be read", "is 20000000 bytes, over …".
    static std::optional<std::vector<uint8_t>> readFile(
        const std::string& path, std::uintmax_t maxBytes = MAX_DATA_FILE_BYTES,
        std::string* error = nullptr);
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
