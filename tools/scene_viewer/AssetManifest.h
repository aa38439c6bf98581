#pragma once
// The data set's manifest.json: its search folders and the files it lists, by kind.

#include <optional>
#include <string>
#include <vector>

namespace qe::tools {

class AssetManifest {
public:
    struct File {
        std::string path;  // under the assets root
        std::string kind;  // "png", "csb", …
    };

    // DIR/manifest.json; nullopt (logged) when it is missing or unusable. Entries without a
    // "path" string are skipped with a warning.
    static std::optional<AssetManifest> read(const std::string& assetsRoot);

    const std::vector<std::string>& getSearchFolders() const { return searchFolders_; }
    // The paths of every file of the kind, in manifest order.
    std::vector<std::string> pathsOfKind(const std::string& kind) const;

private:
    std::vector<std::string> searchFolders_;
    std::vector<File> files_;
};

}  // namespace qe::tools
