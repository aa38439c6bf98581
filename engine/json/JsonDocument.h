#pragma once
// A parsed JSON text that owns its values; read it through JsonValue views from root().

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <rapidjson/fwd.h>

#include "engine/json/JsonValue.h"

namespace qe {

class JsonDocument {
public:
    // Deeper nesting is rejected, so hostile text cannot exhaust memory or stack.
    static constexpr int MAX_DEPTH = 256;

    struct ParseError {
        std::size_t offset = 0;  // bytes from the start of the text
        int line = 0;            // 1-based line and column (in bytes) of offset
        int column = 0;
        std::string reason;  // what is wrong, e.g. "Missing a comma or ']' after an array element."
        std::string message() const;  // "line 3, column 7: <reason>"
    };

    // Strict JSON (no comments, no trailing commas, no NaN), UTF-8 checked, one root value and
    // nothing after it but whitespace. A number beyond what a double holds is an error (so is
    // one with an exponent over 308, even when its digits are all 0); one too small for a
    // double reads as 0. nullopt on failure, with the error filled in when given.
    // Does not log: the caller knows what the text was and says so.
    static std::optional<JsonDocument> parse(std::string_view text, ParseError* error = nullptr);

    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    ~JsonDocument();

    JsonValue root() const;

private:
    explicit JsonDocument(std::unique_ptr<rapidjson::Document> document);

    // Held by pointer so that moving the document leaves the views into it valid.
    std::unique_ptr<rapidjson::Document> document_;
};

}  // namespace qe
