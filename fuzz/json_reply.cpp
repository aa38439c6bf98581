// JSON text as the app-list reply reader takes it: parsed as a document, the list of apps read
// from "data"/"apps" member by member, then every value of the document walked with each reader.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonDocument.h"
#include "engine/json/JsonValue.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/QuietLog.h"

namespace {

using qe::fuzz::check;

// The reply's entries: the strings of an array of objects, the app's own package left out.
void readAppList(const qe::JsonValue& root) {
    const qe::JsonValue apps = root["data"]["apps"];
    for (std::size_t i = 0; i < apps.size(); ++i) {
        const qe::JsonValue app = apps[i];
        if (app["app_bag"].asString() == "com.grumkin.Quillora") continue;
        for (const char* field : {"app_name", "app_url", "app_image"}) {
            const qe::JsonValue member = app[field];
            check(member.isString() || member.asString().empty(),
                  "a member that is no string reads as the empty string");
        }
    }
    check(!apps[apps.size()].exists(), "an index past the end reads as missing");
}

// Every reader on every value, and every lookup by the names an object lists.
void walk(const qe::JsonValue& value, int depth) {
    check(depth <= qe::JsonDocument::MAX_DEPTH + 1, "nesting stays within the parser's limit");
    const int kinds = value.isNull() + value.isBool() + value.isNumber() + value.isString() +
                      value.isArray() + value.isObject();
    check(kinds == 1, "a value that exists is of exactly one kind");
    value.asString("-");
    value.asInt(-1);
    value.asDouble(-1);
    value.asFloat(-1);
    value.asBool(false);
    check(!value["missing\x01member"].exists(), "a missing member reads as missing");
    if (value.isArray()) {
        for (std::size_t i = 0; i < value.size(); ++i) walk(value[i], depth + 1);
    } else if (value.isObject()) {
        const auto members = value.members();
        check(members.size() == value.size(), "members() lists every member");
        check(value.memberNames().size() == members.size(), "memberNames() names every member");
        for (const auto& [name, member] : members) {
            check(value[name].exists(), "a listed member is found by its name");
            walk(member, depth + 1);
        }
    } else {
        check(value.size() == 0, "a value that holds none has size 0");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qe::fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    qe::JsonDocument::ParseError error;
    std::optional<qe::JsonDocument> document = qe::JsonDocument::parse(text, &error);
    if (!document) {
        check(error.offset <= size, "a parse error lies inside the text");
        check(!error.message().empty(), "a parse error says why");
        return 0;
    }
    readAppList(document->root());
    walk(document->root(), 0);
    return 0;
}
