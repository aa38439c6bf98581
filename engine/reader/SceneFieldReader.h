#pragma once
// Reads the fields of one scene-file element with their types checked, logging what it cannot use.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/Geometry.h"
#include "engine/json/JsonValue.h"

namespace qe {

// Every reader returns nullopt quietly when the field is missing, and nullopt with a warning
// naming the element when it holds a value of another kind or a number beyond what a float
// holds (the caller then keeps its default). Numbers out of their range are clamped into it,
// with a warning.
class SceneFieldReader {
public:
    // where names the element in log lines ("scene file \"a.csb\", root/panel/start");
    // onWrongType says what happens to a field of the wrong kind.
    SceneFieldReader(const JsonValue& element, std::string where,
                     const char* onWrongType = "the default is kept")
        : element_(element), where_(std::move(where)), onWrongType_(onWrongType) {}

    const JsonValue& element() const { return element_; }
    const std::string& where() const { return where_; }
    bool has(std::string_view key) const { return element_[key].exists(); }

    std::optional<std::string> string(std::string_view key) const;
    std::optional<bool> boolean(std::string_view key) const;
    // A whole number that fits an int.
    std::optional<int> integer(std::string_view key) const;
    std::optional<float> number(std::string_view key) const;
    std::optional<float> number(std::string_view key, float min, float max) const;
    // [x, y].
    std::optional<Vec2> pair(std::string_view key) const;
    // [width, height], neither negative.
    std::optional<Size> size(std::string_view key) const;
    // [sx, sy], or one number for both.
    std::optional<Vec2> scale(std::string_view key) const;
    // 0–255, rounded.
    std::optional<uint8_t> opacity(std::string_view key) const;
    // [r, g, b], each 0–255.
    std::optional<Color3B> color(std::string_view key) const;

    void warn(const std::string& message) const;
    void error(const std::string& message) const;

private:
    void wrongType(std::string_view key, const char* wanted) const;
    // The number a number value holds, clamped to min..max with a warning; nullopt (with a
    // warning) when no float holds it.
    std::optional<float> clampedNumber(std::string_view key, const JsonValue& value, float min,
                                       float max) const;

    JsonValue element_;
    std::string where_;
    const char* onWrongType_;
};

}  // namespace qe
