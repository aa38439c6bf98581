/*
 * Turns loosely typed JSON fields into checked C++ values. A reader looks its key up, returns
 * nullopt for a missing field, tests the type, and logs a mismatch through wrongType. Numeric
 * fields other than integers pass through clampedNumber, which refuses what a float cannot hold
 * and clamps the rest, so the casts to uint8_t that follow cannot overflow. No call changes the
 * reader, so a caller can read fields in any order.
 */
#include "engine/reader/SceneFieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/base/Log.h"

namespace qe {

namespace {

// Stream formatting keeps six significant digits and drops trailing zeros: 0.5 prints as 0.5,
// where std::to_string gives 0.500000.
std::string show(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The value as a log line shows it: numbers and short strings as they are, the rest by kind.
std::string describe(const JsonValue& value) {
    // Counted in bytes: 40 are still quoted, 41 are not, so a huge string cannot flood the log.
    constexpr std::size_t kLongest = 40;
    if (value.isNumber()) return show(value.asDouble());
    if (value.isString()) {
        const std::string text = value.asString();
        return text.size() <= kLongest ? "\"" + text + "\"" : "a long string";
    }
    if (value.isNull()) return "null";
    if (value.isBool()) return value.asBool() ? "true" : "false";
    if (value.isArray()) return "an array of " + std::to_string(value.size());
    return "an object";
}

constexpr float kFloatMax = std::numeric_limits<float>::max();

}  // namespace

void SceneFieldReader::warn(const std::string& message) const {
    logWarning(where_ + ": " + message);
}

void SceneFieldReader::error(const std::string& message) const {
    logError(where_ + ": " + message);
}

// Looks the field up again by key, so for a bad item inside an array the message describes the
// whole array: [1, "a"] is shown as "an array of 2".
void SceneFieldReader::wrongType(std::string_view key, const char* wanted) const {
    warn("\"" + std::string(key) + "\" should be " + wanted + ", not " + describe(element_[key]) +
         "; " + onWrongType_);
}

std::optional<std::string> SceneFieldReader::string(std::string_view key) const {
    JsonValue value = element_[key];
    if (!value.exists()) return std::nullopt;
    if (!value.isString()) {
        wrongType(key, "a string");
        return std::nullopt;
    }
    return value.asString();
}

std::optional<bool> SceneFieldReader::boolean(std::string_view key) const {
    JsonValue value = element_[key];
    if (!value.exists()) return std::nullopt;
    if (!value.isBool()) {
        wrongType(key, "true or false");
        return std::nullopt;
    }
    return value.asBool();
}

std::optional<int> SceneFieldReader::integer(std::string_view key) const {
    JsonValue value = element_[key];
    if (!value.exists()) return std::nullopt;
    // asInt takes only whole numbers in range; two fallbacks tell a real value from a refusal.
    const int a = value.asInt(0), b = value.asInt(1);
    // A 7 reads as 7 both times and is accepted; a string reads as 0 and then 1, so it is refused.
    // One fallback could not tell a real 0 from a refusal.
    if (a != b) {
        wrongType(key, "a whole number");
        return std::nullopt;
    }
    return a;
}

std::optional<float> SceneFieldReader::clampedNumber(std::string_view key, const JsonValue& value,
                                                     float min, float max) const {
    const double raw = value.asDouble();
    // No float holds it: clamping would give a node at ±3.4e38, which breaks the next sum.
    if (std::fabs(raw) > kFloatMax) {
        warn("\"" + std::string(key) + "\" is " + show(raw) + ", beyond what a float holds; " +
             onWrongType_);
        return std::nullopt;
    }
    // The size was checked in double first, since converting a double beyond float's range is
    // undefined in C++.
    const float number = static_cast<float>(raw);
    // With a range of 0 to 255, 300 becomes 255 with a warning, while 12.5 passes unchanged and
    // silent.
    const float clamped = std::clamp(number, min, max);
    if (number != clamped) {
        warn("\"" + std::string(key) + "\" is " + show(number) + ", out of " + show(min) + " to " +
             show(max) + "; using " + show(clamped));
    }
    return clamped;
}

std::optional<float> SceneFieldReader::number(std::string_view key) const {
    return number(key, -kFloatMax, kFloatMax);
}

std::optional<float> SceneFieldReader::number(std::string_view key, float min, float max) const {
    JsonValue value = element_[key];
    if (!value.exists()) return std::nullopt;
    if (!value.isNumber()) {
        wrongType(key, "a number");
        return std::nullopt;
    }
    return clampedNumber(key, value, min, max);
}

std::optional<Vec2> SceneFieldReader::pair(std::string_view key) const {
    JsonValue value = element_[key];
    if (!value.exists()) return std::nullopt;
    if (!value.isArray() || value.size() != 2 || !value[0].isNumber() || !value[1].isNumber()) {
        wrongType(key, "[x, y] (two numbers)");
        return std::nullopt;
    }
    std::optional<float> x = clampedNumber(key, value[0], -kFloatMax, kFloatMax);
    std::optional<float> y = clampedNumber(key, value[1], -kFloatMax, kFloatMax);
    // Both are read before this test, so each unusable coordinate gets its own warning.
    if (!x || !y) return std::nullopt;
    return Vec2{*x, *y};
}

std::optional<Size> SceneFieldReader::size(std::string_view key) const {
    JsonValue value = element_[key];
    if (!value.exists()) return std::nullopt;
    if (!value.isArray() || value.size() != 2 || !value[0].isNumber() || !value[1].isNumber()) {
        wrongType(key, "[width, height] (two numbers)");
        return std::nullopt;
    }
    // The lower bound 0 turns [-5, 20] into 0 by 20 with a warning, rather than refusing the
    // field.
    std::optional<float> width = clampedNumber(key, value[0], 0, kFloatMax);
    std::optional<float> height = clampedNumber(key, value[1], 0, kFloatMax);
    if (!width || !height) return std::nullopt;
    return Size{*width, *height};
}

std::optional<Vec2> SceneFieldReader::scale(std::string_view key) const {
    JsonValue value = element_[key];
    if (value.isNumber()) {
        std::optional<float> s = clampedNumber(key, value, -kFloatMax, kFloatMax);
        if (!s) return std::nullopt;
        return Vec2{*s, *s};
    }
    // pair returns quietly for a missing field and checks the array's shape, so only other kinds
    // reach the warning below.
    if (value.isArray() || !value.exists()) return pair(key);
    wrongType(key, "[sx, sy] or one number");
    return std::nullopt;
}

std::optional<uint8_t> SceneFieldReader::opacity(std::string_view key) const {
    std::optional<float> n = number(key, 0, 255);
    if (!n) return std::nullopt;
    // number has clamped to 0 to 255, so the rounded value fits the byte: 127.5 becomes 128.
    return static_cast<uint8_t>(std::lround(*n));
}

std::optional<Color3B> SceneFieldReader::color(std::string_view key) const {
    JsonValue value = element_[key];
    if (!value.exists()) return std::nullopt;
    if (!value.isArray() || value.size() != 3 || !value[0].isNumber() || !value[1].isNumber() ||
        !value[2].isNumber()) {
        wrongType(key, "[r, g, b] (three numbers)");
        return std::nullopt;
    }
    std::optional<float> channels[3];
    for (std::size_t i = 0; i < 3; ++i) {
        channels[i] = clampedNumber(key, value[i], 0, 255);
        // One unusable channel drops the whole colour, and the later channels are not read.
        if (!channels[i]) return std::nullopt;
    }
    auto channel = [&](std::size_t i) { return static_cast<uint8_t>(std::lround(*channels[i])); };
    return Color3B{channel(0), channel(1), channel(2)};
}

}  // namespace qe
