/*
 * Reads typed values out of a RapidJSON tree through one nullable pointer. The kind tests check
 * that pointer before following it, and the lookups and readers start with a kind test, so an
 * empty value falls through to an empty result or the fallback. Lookups hand back pointers into
 * the tree, while asString and memberNames copy their text out.
 */
#include "engine/json/JsonValue.h"

#include <cmath>
#include <cstring>
#include <limits>

#include <rapidjson/document.h>

namespace qe {

JsonValue JsonValue::operator[](std::string_view key) const {
    if (!isObject()) return {};
    // Compared by length and bytes, so keys holding "\u0000" match exactly.
    for (auto it = value_->MemberBegin(); it != value_->MemberEnd(); ++it) {
        const rapidjson::Value& name = it->name;
        // The lengths are compared first because memcmp reads key.size() bytes from the name,
        // which may be shorter.
        if (name.GetStringLength() == key.size() &&
            std::memcmp(name.GetString(), key.data(), key.size()) == 0) {
            return JsonValue(&it->value);
        }
    }
    return {};
}

JsonValue JsonValue::operator[](std::size_t index) const {
    // The index is checked at its full width, so narrowing it to SizeType below cannot turn a huge
    // index into a valid one.
    if (!isArray() || index >= value_->Size()) return {};
    return JsonValue(&(*value_)[static_cast<rapidjson::SizeType>(index)]);
}

bool JsonValue::isNull() const {
    return value_ && value_->IsNull();
}
bool JsonValue::isBool() const {
    return value_ && value_->IsBool();
}
bool JsonValue::isNumber() const {
    return value_ && value_->IsNumber();
}
bool JsonValue::isString() const {
    return value_ && value_->IsString();
}
bool JsonValue::isArray() const {
    return value_ && value_->IsArray();
}
bool JsonValue::isObject() const {
    return value_ && value_->IsObject();
}

std::size_t JsonValue::size() const {
    if (isArray()) return value_->Size();
    if (isObject()) return value_->MemberCount();
    return 0;
}

std::string JsonValue::asString(std::string_view fallback) const {
    if (!isString()) return std::string(fallback);
    // Passing the length keeps text that follows an embedded null character.
    return std::string(value_->GetString(), value_->GetStringLength());
}

int JsonValue::asInt(int fallback) const {
    if (!isNumber()) return fallback;
    if (value_->IsInt()) return value_->GetInt();
    if (!value_->IsDouble()) return fallback;  // a 64-bit integer beyond int
    double number = value_->GetDouble();
    // The range test comes first: converting an out-of-range double to int is undefined.
    if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()))
        return fallback;
    // 3.0 goes on to become 3, while 2.5 truncates to 2, differs and gives the fallback. A NaN has
    // already failed the range test, since its comparisons are false.
    if (std::trunc(number) != number) return fallback;
    return static_cast<int>(number);
}

double JsonValue::asDouble(double fallback) const {
    // Integers are accepted too, but one beyond 2^53 may come back as the nearest double.
    return isNumber() ? value_->GetDouble() : fallback;
}

float JsonValue::asFloat(float fallback) const {
    if (!isNumber()) return fallback;
    double number = value_->GetDouble();
    // 1e39 lies beyond float's maximum of about 3.4e38 and gives the fallback; a tiny number such
    // as 1e-60 passes and rounds to 0.
    if (std::fabs(number) > std::numeric_limits<float>::max()) return fallback;
    return static_cast<float>(number);
}

bool JsonValue::asBool(bool fallback) const {
    return isBool() ? value_->GetBool() : fallback;
}

std::vector<std::pair<std::string_view, JsonValue>> JsonValue::members() const {
    std::vector<std::pair<std::string_view, JsonValue>> result;
    if (!isObject()) return result;
    result.reserve(value_->MemberCount());
    for (auto it = value_->MemberBegin(); it != value_->MemberEnd(); ++it) {
        result.emplace_back(std::string_view(it->name.GetString(), it->name.GetStringLength()),
                            JsonValue(&it->value));
    }
    return result;
}

std::vector<std::string> JsonValue::memberNames() const {
    std::vector<std::string> names;
    // Each view is copied into a string of its own, so these names outlive the document; repeated
    // names stay repeated.
    for (const auto& [name, value] : members()) names.emplace_back(name);
    return names;
}

}  // namespace qe
