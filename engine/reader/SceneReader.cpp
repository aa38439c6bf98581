/*
 * Turns the name of a scene file into a node tree or a timeline. For a timeline, readDocument
 * finds, reads, parses and checks the file, giving up at the first failure with one log line, and
 * the "timeline" member is then parsed and wrapped in an action. Node trees are left to a loader
 * made for that one call.
 */
#include "engine/reader/SceneReader.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/reader/SceneLoader.h"
#include "engine/reader/Timeline.h"
#include "engine/reader/TimelineData.h"

namespace qe {

Node* SceneReader::createNode(const std::string& file) {
    // A new loader for each call starts with its node count at zero and its list of open files
    // empty, so one load cannot use up the limits of the next.
    SceneLoader loader;
    return loader.load(file);
}

Timeline* SceneReader::createTimeline(const std::string& file) {
    std::optional<JsonDocument> document = readDocument(file, nullptr);
    // Null comes only from a bad document; a missing "timeline" member still reaches parse, which
    // gives empty data for it.
    if (!document) return nullptr;
    return Timeline::create(TimelineData::parse(document->root()["timeline"], file), file);
}

std::optional<JsonDocument> SceneReader::readDocument(const std::string& file,
                                                      std::string* fullPath) {
    const std::string what = "scene file \"" + file + "\"";
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        logError(what + " not found");
        return std::nullopt;
    }
    std::string readError;
    std::optional<std::vector<uint8_t>> bytes =
        FileUtils::readFile(path, FileUtils::MAX_DATA_FILE_BYTES, &readError);
    if (!bytes) {
        logError(what + " " + readError + " (" + path + ")");
        return std::nullopt;
    }
    JsonDocument::ParseError parseError;
    std::optional<JsonDocument> document = JsonDocument::parse(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &parseError);
    if (!document) {
        logError(what + " is not JSON: " + parseError.message());
        return std::nullopt;
    }
    JsonValue top = document->root();
    if (!top.isObject()) {
        logError(what + " is not a scene document: its top level is not an object");
        return std::nullopt;
    }
    // A missing version is read as this one; any other is a format this reader cannot know.
    JsonValue version = top["version"];
    // The fallback, 2, differs from VERSION, so a version that cannot be read as an integer is
    // refused just like a wrong number.
    if (version.exists() && version.asInt(VERSION + 1) != VERSION) {
        logError(what + " has a version other than " + std::to_string(VERSION) +
                 "; it is not read");
        return std::nullopt;
    }
    // Written only after the checks have passed; on failure the caller's string keeps its old
    // content.
    if (fullPath) *fullPath = path;
    return document;
}

}  // namespace qe
