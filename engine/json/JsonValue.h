#pragma once
// Read-only view of one value in a parsed JSON document, where anything missing reads as empty.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <rapidjson/fwd.h>

namespace qe {

// A JsonValue points into its JsonDocument: copying it is cheap, and it stays valid as long as
// the document lives (moving the document keeps it valid). Lookups never fail: a missing member,
// an index out of range or a lookup on the wrong kind of value gives an empty JsonValue, and
// every lookup on an empty one is empty again, so chains like doc.root()["a"]["b"][2] need no
// checks in between. The readers are strict about types and return the fallback when the value
// is missing or of another kind; no reader converts between strings, numbers and booleans.
class JsonValue {
public:
    JsonValue() = default;  // empty: stands for a missing value

    JsonValue operator[](std::string_view key) const;  // member of an object
    JsonValue operator[](std::size_t index) const;     // element of an array

    bool exists() const { return value_ != nullptr; }
    bool isNull() const;  // a JSON null; a missing value is not null
    bool isBool() const;
    bool isNumber() const;
    bool isString() const;
    bool isArray() const;
    bool isObject() const;

    // Array length or member count; 0 for anything else.
    std::size_t size() const;

    std::string asString(std::string_view fallback = {}) const;
    // A number with a whole value that fits an int (so 3 and 3.0 read as 3); a fraction or a
    // number out of range gives the fallback rather than a rounded or wrapped value.
    int asInt(int fallback = 0) const;
    double asDouble(double fallback = 0) const;
    // Like asDouble, but a number beyond float's range gives the fallback.
    float asFloat(float fallback = 0) const;
    bool asBool(bool fallback = false) const;

    // An object's members in document order (empty for anything else). The names point into
    // the document; a name that occurs twice is listed twice, and operator[] finds the first.
    std::vector<std::pair<std::string_view, JsonValue>> members() const;
    std::vector<std::string> memberNames() const;

private:
    friend class JsonDocument;
    explicit JsonValue(const rapidjson::Value* value) : value_(value) {}

    const rapidjson::Value* value_ = nullptr;
};

}  // namespace qe
