#pragma once
// Builds node trees and timelines from scene files (".csb": JSON documents described in
// docs/scene-files.md).

#include <optional>
#include <string>

#include "engine/json/JsonDocument.h"

namespace qe {

class Node;
class Timeline;

class SceneReader {
public:
    // The root node of the file (autoreleased), found through the file search paths and
    // remembering the name it was loaded by (Node::getSourceFile). Null, with a log line, when
    // the file is missing or is not a scene document at all; a broken element inside a good
    // document is logged and left out.
    static Node* createNode(const std::string& file);

    // The file's timeline, to run on the node createNode made from the same file (autoreleased,
    // not playing until told). A document without a timeline gives an empty one. Null, with a
    // log line, when the file is missing or is not a scene document at all.
    static Timeline* createTimeline(const std::string& file);

    // The parsed document, checked to be an object of a version this reader knows. nullopt,
    // with a log line, otherwise. fullPath (when given) receives where the file was found.
    static std::optional<JsonDocument> readDocument(const std::string& file, std::string* fullPath);

    // The one version of the format there is.
    static constexpr int VERSION = 1;
};

}  // namespace qe
