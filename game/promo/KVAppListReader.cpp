/*
 * Parses the reply, walks its data.apps array and makes one record per entry, cutting names by
 * characters and leaving the other texts whole. An unparsable body gives nullopt, so the caller
 * can tell it from a reply that has no apps.
 */
#include "game/promo/KVAppListReader.h"

#include "engine/json/JsonDocument.h"

namespace {

// The first count characters of UTF-8 text (the parser has checked the encoding).
std::string firstCharacters(const std::string& text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size(); ++end) {
        // Bytes of the form 10xxxxxx continue a character. The loop stops at the start of the
        // character after the last one wanted, so none is split: one character of "éa" ends at
        // byte 2.
        const bool starts = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
        if (starts && seen++ == count) break;
    }
    return text.substr(0, end);
}

}  // namespace

std::optional<std::vector<KVAPP_TYPE>> KVAppListReader::read(const std::string& body,
                                                             const std::string& ownPackage,
                                                             std::string& why) {
    qe::JsonDocument::ParseError error;
    std::optional<qe::JsonDocument> document = qe::JsonDocument::parse(body, &error);
    if (!document) {
        why = error.message();
        return std::nullopt;
    }
    const qe::JsonValue apps = document->root()["data"]["apps"];
    std::vector<KVAPP_TYPE> list;
    if (!apps.isArray()) return list;
    for (std::size_t i = 0; i < apps.size(); ++i) {
        const qe::JsonValue entry = apps[i];
        KVAPP_TYPE app;
        app.package = entry["app_bag"].asString();
        if (app.package == ownPackage) continue;
        // Ids start at 1, which leaves 0 to mean that no app was found.
        app.id = static_cast<int>(i + 1);
        app.name = firstCharacters(entry["app_name"].asString(), MAX_NAME_LENGTH);
        app.url = entry["app_url"].asString();
        app.imageUrl = entry["app_image"].asString();
        list.push_back(std::move(app));
    }
    return list;
}
