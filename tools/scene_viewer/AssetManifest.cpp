/*
 * Turns the data set's manifest.json into a list of search folders and a list of files, which
 * callers then filter by kind. An unreadable file, broken JSON or a missing "files" list ends the
 * reading with a logged error and no manifest, while a single bad entry costs just that entry.
 */
#include "tools/scene_viewer/AssetManifest.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/json/JsonDocument.h"

namespace qe::tools {

std::optional<AssetManifest> AssetManifest::read(const std::string& assetsRoot) {
    const std::string path = assetsRoot + "/manifest.json";
    std::optional<std::vector<uint8_t>> bytes = FileUtils::readFile(path);
    if (!bytes) {
        logError("manifest \"" + path + "\" cannot be read");
        return std::nullopt;
    }
    JsonDocument::ParseError error;
    std::optional<JsonDocument> document = JsonDocument::parse(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &error);
    if (!document) {
        logError("manifest \"" + path + "\" is not JSON: " + error.message());
        return std::nullopt;
    }
    const JsonValue files = document->root()["files"];
    if (!files.isArray()) {
        logError("manifest \"" + path + "\" has no \"files\" list");
        return std::nullopt;
    }
    AssetManifest manifest;
    const JsonValue folders = document->root()["searchFolders"];
    for (std::size_t i = 0; i < folders.size(); ++i) {
        // Entries that are not strings are dropped without a message; the files below get a
        // warning.
        if (folders[i].isString()) manifest.searchFolders_.push_back(folders[i].asString());
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const JsonValue file = files[i];
        if (!file["path"].isString()) {
            logWarning("manifest \"" + path + "\": entry " + std::to_string(i) +
                       " has no \"path\"; skipped");
            continue;
        }
        // The kind is not checked, so an entry without one stays in the list.
        manifest.files_.push_back({file["path"].asString(), file["kind"].asString()});
    }
    return manifest;
}

std::vector<std::string> AssetManifest::pathsOfKind(const std::string& kind) const {
    std::vector<std::string> paths;
    for (const File& file : files_) {
        // The comparison is exact: "CSB" does not match "csb". A path listed twice is returned
        // twice.
        if (file.kind == kind) paths.push_back(file.path);
    }
    return paths;
}

}  // namespace qe::tools
